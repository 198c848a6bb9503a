#pragma once
// The slices of the straight slip of the cover soil along a bentonite sheet for one pattern, in
// the normal or the earthquake state: each slice marked as part of the active wedge (主働, its
// base sloped) or of the passive wedge (受働, its base flat), with the sums of both wedges. The
// dialog cuts the slices itself from the result snapshot; while it is open the view draws them.
#include <memory>
#include <string>

#include "core/geometry/CViewInfo.h"
#include "stage/results/CResultCaseDlg.h"

class CCalcDriver;
class CCase;
class CManageCore;
class CPrmResult;
class CSliceList;
class CSpreadGrid;
class QLabel;
class QRadioButton;

// The sums of one state's slices by wedge.
struct WedgeSums {
    double passiveB = 0.0, passiveL = 0.0, passiveW = 0.0, passiveN = 0.0, passiveNe = 0.0;
    double activeW = 0.0, activeN = 0.0, activeNe = 0.0;
    bool surcharge = false;
};

class CCmdResultBentoniteSliceDlg : public CResultCaseDlg {
    Q_OBJECT
public:
    enum : unsigned { HEADER_COLOUR = 0xFFFFDB, GREY = 0xCFCFCF, VALUE_COLOUR = 0xB8FFFF };

    // row: below 0 shows empty tables; state 0 normal, 1 earthquake.
    CCmdResultBentoniteSliceDlg(CManageCore* core, CCase* activeCase, int row, int state,
                                ResultMessageSender send, QWidget* parent = nullptr);
    ~CCmdResultBentoniteSliceDlg() override;

    // N = W cos α and Ne = W sin α × k of a slice, rounded half up to 0.01 (0 and undefined
    // stay); the slice is active when |α| ≥ 0.001.
    static double NormalForce(double w, double alphaDegrees);
    static double SeismicNormalForce(double w, double alphaDegrees, double k);
    static bool IsActive(double alphaDegrees);
    // The sums of a list; k is the seismic coefficient (0 for the normal layout).
    static WedgeSums SumWedges(const CSliceList& list, double k);

    void OnStateChange(int state);
    void OnCopy();
    std::wstring GetClipboardText() const;

    CSpreadGrid* NormalGrid() const { return m_normal; }
    CSpreadGrid* QuakeGrid() const { return m_quake; }
    CSpreadGrid* ShownGrid() const;
    QRadioButton* StateRadio(int state) const { return m_state[state]; }
    QLabel* Note() const { return m_note; }
    int GetPattern() const { return m_pattern; }

protected:
    // However it closes, the dialog ends with OK.
    void done(int result) override;

private:
    void Build();
    void InitDialog();
    void Fill(int state);
    void ShowState();
    void Close();
    // The earthquake layout without its Ne column, for an earthquake state of pore pressure only.
    bool IsQuakeWithoutNe() const;
    double SeismicCoefficient() const;

    std::unique_ptr<CCalcDriver> m_driver;
    CViewInfo m_viewBackup;
    int m_drawModeBackup = 0;
    int m_row;
    int m_stateIn;
    int m_stateShown = 0;
    int m_pattern = 0;
    bool m_liquefaction = false;
    bool m_closed = false;
    CSpreadGrid* m_normal = nullptr;
    CSpreadGrid* m_quake = nullptr;
    QRadioButton* m_state[2] = {};
    QLabel* m_note = nullptr;
};
