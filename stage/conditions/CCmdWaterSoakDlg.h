#pragma once
// The modeless stage 水位と浸潤線: unit weight of water, seepage pitch, the water level of every
// pattern of the design standard, the focus and point K, and one seepage-line page per pattern.
// It edits the case's calculation conditions in place, rebuilds the constructed lines at once
// after every input they depend on, and keeps a copy for Cancel.
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "stage/commands/CManageStage.h"
#include "stage/commands/StageDialog.h"

class CCase;
class CCmdWaterSoakChildDlg;
class CDanmenTikei;
class CExpEdit;
class CPrmCalc;
class CPrmDam;
class CSpreadGrid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

class CCmdWaterSoakDlg : public QDialog, public IStageDialog, public IMouseStage {
    Q_OBJECT
public:
    // The texts and buttons that follow from the body type and the permeability ratio.
    struct SoakInfo {
        std::wstring textA;           // k2/k1 = … or kr/kvc = …
        std::wstring textB;           // (未設定), (均一型扱い), (傾斜遮水), …
        bool uniformColour = false;   // both texts in 0xFF00D0
        bool showSlope = false;       // 5341
        bool showUniform = false;     // 5342
        bool showDive = false;        // 5340
        bool showWaterCheck = false;  // 5396 and its note
        bool showPointK = false;
        std::wstring slopeCaption = L"傾斜堤体の浸潤線";
        std::wstring uniformCaption = L"均一型の浸潤線";
        std::wstring focusCaption = L"浸潤線の堤体下端 (基本放物線の焦点)";
    };
    // k1, k2 and kvc in cm/s; the ratio is k2/k1 (kr/kvc for the bentonite sheet).
    static SoakInfo GetSoakInfo(int bodyType, int standard, double k1, double k2, double kvc);
    // The ratio with 2 decimals, from 1000 upward with a 2-decimal mantissa.
    static std::wstring RatioText(double ratio);
    // The drawdown pattern of the standard that follows its full-water pattern: -1 for none.
    static int GetFullWaterPattern(int standard);
    static int GetDivePattern(int standard);

    explicit CCmdWaterSoakDlg(const StageContext& context);
    ~CCmdWaterSoakDlg() override;

    QWidget* GetWidget() override { return this; }
    bool IsStageVisible() const override { return isVisible(); }
    void SetCmdPos(double x, double y, unsigned shift, unsigned ctrl) override {
        ReceiveClickPosition(x, y, shift != 0, ctrl != 0);
    }

    CCase* GetCase() const { return m_case; }
    CPrmCalc* GetCalc() const;
    CPrmDam* GetDam() const { return m_dam; }
    CDanmenTikei* GetSection() const { return m_section; }
    int GetStandard() const { return m_standard; }
    int GetBodyType() const;
    bool IsInitialising() const { return m_initialising; }
    // The permeabilities handed to the construction: a (k1, kvc for the sheet) and b (k2).
    void GetPermeability(double& a, double& b) const;

    // A picked point of the view in section metres.
    void ReceiveClickPosition(double x, double y, bool shift, bool ctrl);
    // The tables into the case and the constructed lines rebuilt: one pattern or -1 for all.
    void RecreateSoakLines(int index);
    // The full-water line changed: the drawdown pattern is rebuilt.
    void OnDiveUpdate();
    // A page was clicked or its 自動生成 changed.
    void OnPageChanged();
    void SendRedraw() const;

    // The controls into the case.
    void GetData();
    // The case into the controls.
    void SetData();
    int GetCurrentTab() const { return m_currentTab; }
    void SetCurrentTab(int tab);
    int GetPointMode() const { return m_pointMode; }
    CCmdWaterSoakChildDlg* GetPage(int i) const;
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CSpreadGrid* GetWaterGrid() const;

    // The option buttons: the option dialogs, with the changed choice applied.
    void OnSlopeOption();
    void OnUniformOption();
    void OnDiveOption();

    // OK and キャンセル; neither destroys the window, the close command does.
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void ApplyVisibility();
    void UpdateMouseCheck();
    void SetDefaultPoints();
    void UpdateDistanceKG();
    void LockValueColumn(CSpreadGrid* grid, int rows, bool lock);
    void OnFocusMode(int mode);
    void OnPointKMode(int mode);
    void OnWaterCellChanged(int col, int row);
    void OnWaterDelete(int* key);
    void OnPointGridChanged(CSpreadGrid* grid, int row);
    void OnPointGridDelete(CSpreadGrid* grid, int* key);
    void OnPitchLeft();
    void OnTabChanged(int tab);
    void Close(bool accepted);

    StageContext m_context;
    CCase* m_case = nullptr;
    CPrmDam* m_dam = nullptr;
    CDanmenTikei* m_section = nullptr;
    int m_standard = 0;
    std::unique_ptr<CPrmCalc> m_backup;
    bool m_initialising = true;
    bool m_closed = false;
    int m_currentTab = 0;
    int m_pointMode = -1;

    CExpEdit* m_gammaW = nullptr;
    CExpEdit* m_pitch = nullptr;
    CSpreadGrid* m_waterGrids[3] = {};
    QGroupBox* m_infoGroup = nullptr;
    QLabel* m_textA = nullptr;
    QLabel* m_textB = nullptr;
    QPushButton* m_slopeButton = nullptr;
    QPushButton* m_uniformButton = nullptr;
    QPushButton* m_diveButton = nullptr;
    QCheckBox* m_waterShow = nullptr;
    QLabel* m_waterNote = nullptr;
    QGroupBox* m_pointKGroup = nullptr;
    QRadioButton* m_pointKToe = nullptr;
    QRadioButton* m_pointKFree = nullptr;
    CSpreadGrid* m_pointKGrid = nullptr;
    QGroupBox* m_focusGroup = nullptr;
    QRadioButton* m_focusToe = nullptr;
    QRadioButton* m_focusFree = nullptr;
    CSpreadGrid* m_focusGrid = nullptr;
    QTabWidget* m_tabs = nullptr;
    QCheckBox* m_mouseCheck = nullptr;
    QLabel* m_mouseHint = nullptr;
    std::vector<CCmdWaterSoakChildDlg*> m_pages;
};
