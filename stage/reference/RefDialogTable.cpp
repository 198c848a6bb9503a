#include "stage/reference/RefDialogTable.h"

#include "stage/commands/StageDialog.h"
#include "stage/reference/CRefQuakeDlgs.h"

void RegisterReferenceDialogs(CStageDialogTable& table) {
    table.Register(4005, MakeStageFactory<CRefQuakeQuorDlg>());
    table.Register(4006, MakeStageFactory<CRefQuakeBasinDlg>());
    table.Register(4035, MakeStageFactory<CRefQuakeFilldamDlg>());
}
