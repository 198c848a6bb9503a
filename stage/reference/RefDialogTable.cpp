/*
 * Keeps one table that pairs every reference dialog with its template id, and walks it in two
 * ways: RegisterReferenceDialogs hands each pair to the stage dialog table, and ReferenceDialogIds
 * lists the ids. Adding a dialog to the family takes a single entry in kReferenceDialogs.
 */
#include "stage/reference/RefDialogTable.h"

#include "stage/commands/StageDialog.h"
#include "stage/reference/CRefBentonite3NotLineDlg.h"
#include "stage/reference/CRefHydraulicDlg.h"
#include "stage/reference/CRefQuakeDlgs.h"
#include "stage/reference/CRefUserSoilDlg.h"
#include "stage/reference/RefExplainDlgs.h"
#include "stage/reference/RefPatternDlgs.h"
#include "stage/reference/RefValueDlgs.h"

namespace {

// The factory is stored as a function, so each StageDialogFactory is built only when registration
// calls it, not when the table is initialized.
struct ReferenceDialog {
    int templateId;
    StageDialogFactory (*factory)();
};

// The whole family by template id. A member that needs an input takes it from the context
// (StageContext::argument: the kind of CRefBentonite4Dlg and CRefSoakAllowDlg, the disable flag
// of CRefGeotext1Dlg); the opener reads the result fields of its own class.
const ReferenceDialog kReferenceDialogs[] = {
    {6064, &MakeStageFactory<CRefBentonite1Dlg>},
    {6065, &MakeStageFactory<CRefBentonite2Dlg>},
    {6067, &MakeStageFactory<CRefBentonite4Dlg>},
    {6068, &MakeStageFactory<CRefBentonite5Dlg>},
    {6069, &MakeStageFactory<CRefBentonite6Dlg>},
    {6071, &MakeStageFactory<CRefBentonite7Dlg>},
    {3045, &MakeStageFactory<CRefBentonite9Dlg>},
    {6078, &MakeStageFactory<CRefBentonite10Dlg>},
    {6074, &MakeStageFactory<CRefBentonite3NotLineDlg>},
    {7045, &MakeStageFactory<CRefCalcLowerSideDlg>},
    {6075, &MakeStageFactory<CRefDamHDlg>},
    {4001, &MakeStageFactory<CRefDamModelDlg>},
    {6045, &MakeStageFactory<CRefGeotext1Dlg>},
    {6046, &MakeStageFactory<CRefGeotext2Dlg>},
    {6048, &MakeStageFactory<CRefGeotext4Dlg>},
    {5128, &MakeStageFactory<CRefHydraulicDlg>},
    {7044, &MakeStageFactory<CRefLiquidCrackDlg>},
    {7040, &MakeStageFactory<CRefLiquidKhgDlg>},
    {7007, &MakeStageFactory<CRefLiquidRLDlg>},
    {7018, &MakeStageFactory<CRefPatternQuorDlg>},
    {7019, &MakeStageFactory<CRefPatternBasinDlg>},
    {7042, &MakeStageFactory<CRefPatternFilldamDlg>},
    {7058, &MakeStageFactory<CRefPatternLiquidDlg>},
    {4005, &MakeStageFactory<CRefQuakeQuorDlg>},
    {4006, &MakeStageFactory<CRefQuakeBasinDlg>},
    {4035, &MakeStageFactory<CRefQuakeFilldamDlg>},
    {7022, &MakeStageFactory<CRefSoakAllowDlg>},
    {4012, &MakeStageFactory<CRefStressTotalDlg>},
    {6007, &MakeStageFactory<CRefUserSoilDlg>},
    {5129, &MakeStageFactory<CRefWaterSikiiDlg>},
    {5142, &MakeStageFactory<CRefWaterSoakBentoSikiDlg>},
    {5084, &MakeStageFactory<CRefWaterSoakDlg>},
};

}  // namespace

// Each call builds a fresh factory for every entry and registers the entries in table order.
void RegisterReferenceDialogs(CStageDialogTable& table) {
    for (const ReferenceDialog& d : kReferenceDialogs)
        table.Register(d.templateId, d.factory());
}

// The ids come out in table order (6064, 6065, 6067 first), whether or not anything has been
// registered.
std::vector<int> ReferenceDialogIds() {
    std::vector<int> ids;
    for (const ReferenceDialog& d : kReferenceDialogs)
        ids.push_back(d.templateId);
    return ids;
}
