#pragma once
// What a stage dialog is to the stage command object: how it is made, what it is handed and
// how the command runs it. Each dialog registers a factory under its resource id in the
// stage dialog table (StageDialogTable.cpp); a command whose dialog is not registered is
// reported missing, so the frame keeps its menu item and flow button disabled.
#include <functional>
#include <map>
#include <memory>

class CCase;
class CDanmenTikei;
class CManageCore;
class CManageStage;
class QWidget;

// What the command hands its dialog. The pointers are not owned.
struct StageContext {
    CManageCore* core = nullptr;
    CCase* activeCase = nullptr;
    int caseIndex = 0;
    CManageStage* stage = nullptr;
    // The frame, or the parent stage's window for a sub-stage that the parent owns.
    QWidget* parent = nullptr;
    // The open parent stage of a sub-stage (slip circles, terrain editor, liquefaction).
    class IStageDialog* parentStage = nullptr;
    // The active case's current section, for the stages that work on it.
    CDanmenTikei* section = nullptr;
    // Fill side of the fill stage (0 flow pane, 1 or 2 a double click), the results' slope-side
    // selection for the print selection.
    int argument = 0;
    // The slip-circle stage on the cover soil of a bentonite sheet.
    bool bentonite = false;
};

// A stage dialog. The object is the dialog's widget itself (GetWidget returns this), so that
// a modeless stage can be deleted later through the widget, never inside its own handler.
// A modeless stage ends by sending its close message through context.stage->SendMessage (open
// message + 1, wParam 1 for OK and 0 for Cancel, lParam 1 for a sub-stage) and does nothing
// after it. A stage that also derives from IMouseStage receives the clicks of the view while it
// is open; the command object registers it.
class IStageDialog {
public:
    virtual ~IStageDialog() = default;
    virtual QWidget* GetWidget() = 0;
    // Modal stages: runs the dialog. Nonzero when it ended with OK and changed the case (the
    // dialog compared its copy with the case, copied it back, set the record's modified flag
    // and rebuilt the case with its reason code); an unchanged OK returns 0 like Cancel.
    virtual int RunModal() { return 0; }
    // Modeless stages: shown once the command has stored the pointer and set the case's flags.
    virtual void ShowStage();
    // Calibration: the bentonite sheet was changed and applied inside the stage, so that even
    // a Cancel counts as accepted.
    virtual bool IsAppliedInside() const { return false; }
    // Slip-circle stage: works on the cover soil of a bentonite sheet.
    virtual bool IsBentoniteMode() const { return false; }
    // Slope input aid: the terrain editor has a new base point.
    virtual void ResetBasePos() {}
};

using StageDialogFactory = std::function<std::unique_ptr<IStageDialog>(const StageContext&)>;

// Runs the dialog registered under the id on the case, as a help or reference button of a dialog
// opens it: nothing without a stage manager or a registration.
void RunRegisteredDialog(int resourceId, CManageCore* core, CCase* activeCase, CManageStage* stage,
                         QWidget* parent);

// The import work area of the three readers (common terrain XML, CAD drawing, survey file).
class IStageImport {
public:
    virtual ~IStageImport() = default;
    // kind 0 survey file, 1 CAD drawing, 2 common terrain XML. Asks for the file and reports
    // its own errors; false (failure or cancel) changes nothing.
    virtual bool Read(int kind, QWidget* parent) = 0;
    // Drawing area of the imported site: x from, y from, x to, y to.
    virtual void GetRange(double& x0, double& y0, double& x1, double& y1) const = 0;
    virtual const CDanmenTikei& GetSection() const = 0;
    // Kind 2: the ten imported loads into the case's load record.
    virtual void SetLoads(CCase& target) const = 0;
};

using StageImportFactory = std::function<std::unique_ptr<IStageImport>(const StageContext&)>;

// Resource id of the data-conversion dialog, under which the import work area registers.
inline constexpr int kStageImportId = 6004;  // StageId::DLG_IMPORT_DATA

// The registered stage dialogs by resource id. The command object starts from the built-in
// table; tests register fakes in its place.
class CStageDialogTable {
public:
    // The dialogs of the program (StageDialogTable.cpp).
    static CStageDialogTable BuiltIn();

    void Register(int resourceId, StageDialogFactory factory);
    void RegisterImport(StageImportFactory factory);
    void Unregister(int resourceId);
    bool Has(int resourceId) const;
    // Null when nothing is registered under the id.
    std::unique_ptr<IStageDialog> Create(int resourceId, const StageContext& context) const;
    std::unique_ptr<IStageImport> CreateImport(const StageContext& context) const;

private:
    std::map<int, StageDialogFactory> m_factories;
    StageImportFactory m_import;
};

// A registration for a dialog class with a constructor (const StageContext&).
template <class Dialog>
StageDialogFactory MakeStageFactory() {
    return [](const StageContext& context) -> std::unique_ptr<IStageDialog> {
        return std::make_unique<Dialog>(context);
    };
}
