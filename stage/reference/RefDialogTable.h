#pragma once
// The reference dialogs registered in the stage dialog table under their template ids, so that
// a stage opens one by id (StageContext: the parent window, the core and the active case).
class CStageDialogTable;

void RegisterReferenceDialogs(CStageDialogTable& table);
