#pragma once
// 土質代入: the strata of the case's current section, from which the materials stage takes the
// effective cohesion and friction angle of the fill acting on its sheets.
#include <QDialog>

#include "core/base/NumericValues.h"

class CCase;
class CSpreadGrid;
class QRadioButton;

class CCmdGeotextMassSoilDlg : public QDialog {
public:
    // autoStrata: "地層から自動取得" is checked in the opener, so nothing may be assigned.
    CCmdGeotextMassSoilDlg(QWidget* parent, CCase* c, bool autoStrata, int mode, int digitC, int digitPhi);

    CSpreadGrid* Grid() const { return m_grid; }
    // "代入": refused while the opener takes its values from the strata.
    void OnAssign();

    double m_dC = UNDEF_VALUE;
    double m_dPhi = UNDEF_VALUE;
    int m_nMode = 1;  // 0 "全段一括", 1 "カーソル行のみ"

private:
    bool m_auto;
    CSpreadGrid* m_grid = nullptr;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_cursor = nullptr;
};
