#pragma once
// The reference dialogs registered in the stage dialog table under their template ids, so that
// a stage opens one by id (StageContext: the parent window, the core and the active case).
#include <vector>

class CStageDialogTable;

void RegisterReferenceDialogs(CStageDialogTable& table);
// The template ids of the whole family, in the order of the member table.
std::vector<int> ReferenceDialogIds();
