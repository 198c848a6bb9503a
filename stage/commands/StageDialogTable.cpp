// The stage dialogs of the program, by resource id.
#include <iterator>

#include "core/case/CManageCore.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/CRoundingDlg.h"
#include "stage/commands/StageDialog.h"
#include "stage/commands/StageIds.h"
#include "stage/conditions/CCmdArcAreaPolygonDlg.h"
#include "stage/conditions/CCmdArcDlg.h"
#include "stage/conditions/CCmdArcPasslineDlg.h"
#include "stage/conditions/CCmdCalcPatternDlg.h"
#include "stage/conditions/CCmdLiquidDlg.h"
#include "stage/conditions/CCmdQuakeDlg.h"
#include "stage/conditions/CCmdReferenceDlg.h"
#include "stage/conditions/CCmdSoakCoefBentoniteDlg.h"
#include "stage/conditions/CCmdSoakCoefDlg.h"
#include "stage/conditions/CCmdWaterSoakDlg.h"
#include "stage/model/CCmdBankDlg.h"
#include "stage/model/CCmdCalibrateDlg.h"
#include "stage/model/CCmdCrackLineDlg.h"
#include "stage/model/CCmdDamBodyDlg.h"
#include "stage/model/CCmdDamSelectDlg.h"
#include "stage/model/CCmdDamTypeDlg.h"
#include "stage/model/CCmdDataConvDlg.h"
#include "stage/model/CCmdEditImproveDlg.h"
#include "stage/model/CCmdEditShapeDlg.h"
#include "stage/model/CCmdEditSlopeDlg.h"
#include "stage/model/CCmdGeneralSoilDlg.h"
#include "stage/model/CCmdGroundDlg.h"
#include "stage/model/CCmdImproveSoilDlg.h"
#include "stage/model/CCmdJobsiteDlg.h"
#include "stage/model/CCmdLoadDlg.h"
#include "stage/model/CCmdSoilDlg.h"
#include "stage/print/CCadExportDlg.h"
#include "stage/print/CPrintResultEntryDlg.h"
#include "stage/reference/RefDialogTable.h"
#include "stage/results/CCmdGeotextCalcDlg.h"
#include "stage/results/CCmdGeotextHaitiDlg.h"
#include "stage/results/CCmdGeotextPropDlg.h"
#include "stage/results/CCmdResultBentoniteDlg.h"
#include "stage/results/CCmdResultDlg.h"
#include "stage/results/CDrawCondDlg.h"

namespace {

// The rounding dialog edits the document's rules in place; OK counts as a change.
class CRoundingStage : public CRoundingDlg, public IStageDialog {
public:
    // context.core is dereferenced here, so this factory needs a core. The rounding rules come
    // from the core rather than the active case, and the dialog is parented to context.parent.
    explicit CRoundingStage(const StageContext& context)
        : CRoundingDlg(context.core->GetRoundBase(), context.parent) {}
    QWidget* GetWidget() override { return this; }
    // Cancel or closing the window returns 0.
    int RunModal() override { return exec() == QDialog::Accepted ? 1 : 0; }
};

// Holds a function that makes the factory rather than the factory itself, so the list can be a
// constant array of plain function pointers, each an instance of MakeStageFactory.
struct BuiltInDialog {
    int resourceId;
    StageDialogFactory (*factory)();
};

// HOW TO ADD A STAGE DIALOG: give the dialog class IStageDialog as a second base (GetWidget
// returns this; a modal one implements RunModal, a modeless one sends its close message through
// context.stage->SendMessage) and a constructor taking const StageContext&, then add one line
//     {StageId::DLG_xxx, &MakeStageFactory<CCmdXxxDlg>},
// below. Its commands (StageCommandTable.cpp) and their menu items and flow buttons are enabled
// from then on; nothing else changes. The import work area registers with RegisterImport.
const BuiltInDialog kBuiltInDialogs[] = {
    {StageId::DLG_ROUNDING, &MakeStageFactory<CRoundingStage>},
    {StageId::DLG_RESULT, &MakeStageFactory<CCmdResultDlg>},
    {StageId::DLG_RESULT_BENTONITE, &MakeStageFactory<CCmdResultBentoniteDlg>},
    {StageId::DLG_CAD_EXPORT, &MakeStageFactory<CCadExportDlg>},
    {StageId::DLG_PRINT_RESULT_ENTRY, &MakeStageFactory<CPrintResultEntryDlg>},
    {StageId::DLG_JOBSITE, &MakeStageFactory<CCmdJobsiteDlg>},
    {StageId::DLG_DAM_SELECT, &MakeStageFactory<CCmdDamSelectDlg>},
    {StageId::DLG_GROUND, &MakeStageFactory<CCmdGroundDlg>},
    {StageId::DLG_DAM_TYPE, &MakeStageFactory<CCmdDamTypeDlg>},
    {StageId::DLG_WATER_SOAK, &MakeStageFactory<CCmdWaterSoakDlg>},
    {StageId::DLG_SOAK_COEF, &MakeStageFactory<CCmdSoakCoefDlg>},
    {StageId::DLG_SOAK_COEF_BENTONITE, &MakeStageFactory<CCmdSoakCoefBentoniteDlg>},
    {StageId::DLG_QUAKE, &MakeStageFactory<CCmdQuakeDlg>},
    {StageId::DLG_CALC_PATTERN_QUOR, &MakeStageFactory<CCmdCalcPatternQuorDlg>},
    {StageId::DLG_CALC_PATTERN_BASIN, &MakeStageFactory<CCmdCalcPatternBasinDlg>},
    {StageId::DLG_CALC_PATTERN_FILLDAM, &MakeStageFactory<CCmdCalcPatternFilldamDlg>},
    {StageId::DLG_LIQUID, &MakeStageFactory<CCmdLiquidDlg>},
    {StageId::DLG_LIQUID_GENERAL, &MakeStageFactory<CCmdLiquidGeneralDlg>},
    {StageId::DLG_REFERENCE, &MakeStageFactory<CCmdReferenceDlg>},
    {StageId::DLG_ARC, &MakeStageFactory<CCmdArcDlg>},
    {StageId::DLG_ARC_PASSLINE, &MakeStageFactory<CCmdArcPasslineDlg>},
    {StageId::DLG_ARC_PASSLINE_NOT, &MakeStageFactory<CCmdArcPasslineNotDlg>},
    {StageId::DLG_ARC_AREA_POLYGON, &MakeStageFactory<CCmdArcAreaPolygonDlg>},
    {StageId::DLG_LOAD, &MakeStageFactory<CCmdLoadDlg>},
    {StageId::DLG_GEOTEXT_CALC, &MakeStageFactory<CCmdGeotextCalcDlg>},
    {StageId::DLG_GEOTEXT_PROP, &MakeStageFactory<CCmdGeotextPropDlg>},
    {StageId::DLG_GEOTEXT_HAITI, &MakeStageFactory<CCmdGeotextHaitiDlg>},
    {StageId::DLG_EDIT_IMPROVE, &MakeStageFactory<CCmdEditImproveDlg>},
    {StageId::DLG_EDIT_SHAPE, &MakeStageFactory<CCmdEditShapeDlg>},
    {StageId::DLG_EDIT_SLOPE, &MakeStageFactory<CCmdEditSlopeDlg>},
    {StageId::DLG_CRACK_LINE, &MakeStageFactory<CCmdCrackLineDlg>},
    {StageId::DLG_DAM_BODY, &MakeStageFactory<CCmdDamBodyDlg>},
    {StageId::DLG_SOIL, &MakeStageFactory<CCmdSoilDlg>},
    {StageId::DLG_GENERAL_SOIL, &MakeStageFactory<CCmdGeneralSoilDlg>},
    {StageId::DLG_IMPROVE_SOIL, &MakeStageFactory<CCmdImproveSoilDlg>},
    {StageId::DLG_BANK, &MakeStageFactory<CCmdBankDlg>},
    {StageId::DLG_CALIBRATE, &MakeStageFactory<CCmdCalibrateDlg>},
    {StageId::DLG_DRAW_CONDITION, &MakeStageFactory<CDrawCondDlg>},
    {StageId::DLG_SLICE_INFO, &MakeStageFactory<CDrawSliceInfoDlg>},
};

}  // namespace

// Registers the list below, then the reference dialogs, then the import factory. Register replaces
// an earlier factory under the same id, so a reference dialog registered under an id from the list
// wins.
CStageDialogTable CStageDialogTable::BuiltIn() {
    CStageDialogTable table;
    for (const BuiltInDialog& d : kBuiltInDialogs)
        table.Register(d.resourceId, d.factory());
    RegisterReferenceDialogs(table);
    table.RegisterImport([](const StageContext& context) -> std::unique_ptr<IStageImport> {
        // The import work area is given only the active case pointer, passed as it stands, null
        // included.
        return std::make_unique<CStageImportData>(context.activeCase);
    });
    return table;
}

void CStageDialogTable::Register(int resourceId, StageDialogFactory factory) {
    // An empty factory removes the id rather than storing a callable that cannot be called, which
    // keeps Has in step with Create. A second Register under an id replaces the first.
    if (factory)
        m_factories[resourceId] = std::move(factory);
    else
        m_factories.erase(resourceId);
}

void CStageDialogTable::RegisterImport(StageImportFactory factory) {
    // An empty factory clears it, after which Has(kStageImportId) is false and CreateImport gives
    // null.
    m_import = std::move(factory);
}

void CStageDialogTable::Unregister(int resourceId) {
    m_factories.erase(resourceId);
    // The import factory is kept apart from the map, so unregistering 6004 clears it too, and Has
    // and CreateImport then report it gone.
    if (resourceId == kStageImportId) m_import = nullptr;
}

bool CStageDialogTable::Has(int resourceId) const {
    // 6004 is answered from the import factory alone: a dialog registered under 6004 in the map
    // does not make this true, while an import factory does.
    if (resourceId == kStageImportId) return static_cast<bool>(m_import);
    return m_factories.count(resourceId) != 0;
}

std::unique_ptr<IStageDialog> CStageDialogTable::Create(int resourceId, const StageContext& context) const {
    const auto it = m_factories.find(resourceId);
    // Null for an unregistered id; otherwise whatever the factory returns, owned by the caller.
    if (it == m_factories.end()) return nullptr;
    return it->second(context);
}

std::unique_ptr<IStageImport> CStageDialogTable::CreateImport(const StageContext& context) const {
    // Null without an import factory.
    return m_import ? m_import(context) : nullptr;
}

void RunRegisteredDialog(int resourceId, CManageCore* core, CCase* activeCase, CManageStage* stage,
                         QWidget* parent) {
    // The dialog table is reached through the stage manager, so without one there is nothing to
    // look up.
    if (stage == nullptr) return;
    // Only core, case, stage and parent are set. caseIndex and argument stay 0, and section and
    // parentStage stay null, so the dialog sees those defaults.
    StageContext context;
    context.core = core;
    context.activeCase = activeCase;
    context.stage = stage;
    context.parent = parent;
    // Only RunModal is called and its result is dropped, so the caller learns nothing of a change.
    // ShowStage is never called, and the dialog object is destroyed when the function returns.
    if (std::unique_ptr<IStageDialog> dlg = stage->GetDialogTable().Create(resourceId, context))
        dlg->RunModal();
}
