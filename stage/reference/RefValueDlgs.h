#pragma once
// The reference dialogs that offer one value or a pair to the field that opened them: the design
// horizontal seismic coefficient of the liquefaction check, the geotextile correction factors and
// pull-out safety factors, the allowable seepage, and three bentonite-sheet values. Each holds its
// result in a member that the opener reads after the dialog ended with 1 ("代入").
#include "core/base/NumericValues.h"
#include "stage/reference/CRefDialog.h"

class CExpEdit;
class QLabel;

// 参考値： 設計水平震度の参考値 (7040).
class CRefLiquidKhgDlg : public CRefDialog {
public:
    explicit CRefLiquidKhgDlg(QWidget* parent = nullptr);
    explicit CRefLiquidKhgDlg(const StageContext& context) : CRefLiquidKhgDlg(context.parent) {}
    CSpreadGrid* Table() const { return m_table; }
    // The number of the active cell when it is a value of column 1, else undefined.
    double m_dResult = UNDEF_VALUE;

protected:
    void OnAssign() override;

private:
    CSpreadGrid* m_table = nullptr;
};

// 参考値 : 補正係数 (6045).
class CRefGeotext1Dlg : public CRefDialog {
public:
    // disable: the opener uses no correction factors, so nothing can be assigned.
    explicit CRefGeotext1Dlg(QWidget* parent = nullptr, int disable = 0);
    explicit CRefGeotext1Dlg(const StageContext& context)
        : CRefGeotext1Dlg(context.parent, context.argument) {}
    CSpreadGrid* Table() const { return m_table; }
    double m_dAlpha1 = UNDEF_VALUE;
    double m_dAlpha2 = UNDEF_VALUE;
    // 1: apply to the opener's selected rows ("代入"), 0: to all rows ("全段一括代入").
    int m_nAssignSelection = 0;

protected:
    void OnAssign() override;

private:
    void Take(int selection);
    CSpreadGrid* m_table = nullptr;
};

// 参考値 : 引き抜けに対する安全率 (6046).
class CRefGeotext2Dlg : public CRefDialog {
public:
    explicit CRefGeotext2Dlg(QWidget* parent = nullptr);
    explicit CRefGeotext2Dlg(const StageContext& context) : CRefGeotext2Dlg(context.parent) {}
    CSpreadGrid* Table() const { return m_table; }
    double m_dNormal = UNDEF_VALUE;
    double m_dQuake = UNDEF_VALUE;

protected:
    void OnAssign() override;

private:
    CSpreadGrid* m_table = nullptr;
};

// 参考値： 許容浸透量について (7022). Kind 0 hands back the value the opener passed (l/min/100m);
// kind 1 hands back 1.0E-5 (m3/s/m) and says so.
class CRefSoakAllowDlg : public CRefDialog {
public:
    CRefSoakAllowDlg(QWidget* parent, int kind, double value);
    explicit CRefSoakAllowDlg(const StageContext& context)
        : CRefSoakAllowDlg(context.parent, context.argument, context.argument == 1 ? 1.0e-5 : 60.0) {}
    int m_nKind;
    double m_dValue;
};

// 参考値：ベントナイトシートの厚さ (6065); the opener writes 6.0 (mm) on "代入".
class CRefBentonite2Dlg : public CRefDialog {
public:
    explicit CRefBentonite2Dlg(QWidget* parent = nullptr);
    explicit CRefBentonite2Dlg(const StageContext& context) : CRefBentonite2Dlg(context.parent) {}
    static constexpr double THICKNESS = 6.0;
};

// 参考値：ベントナイトシートの透水係数 (6068); the opener writes 5×10⁻⁹ cm/s on "代入".
class CRefBentonite5Dlg : public CRefDialog {
public:
    explicit CRefBentonite5Dlg(QWidget* parent = nullptr);
    explicit CRefBentonite5Dlg(const StageContext& context) : CRefBentonite5Dlg(context.parent) {}
    static constexpr double PERMEABILITY_CM = 5.0e-9;
};

// 参考値 : ベントナイトシートの覆土厚検討について (6071).
class CRefBentonite7Dlg : public CRefDialog {
public:
    explicit CRefBentonite7Dlg(QWidget* parent = nullptr);
    explicit CRefBentonite7Dlg(const StageContext& context) : CRefBentonite7Dlg(context.parent) {}
    double m_dResult = UNDEF_VALUE;

protected:
    void OnAssign() override;
};

// The citation of the bentonite-sheet manual, with the pages when given.
QString BentoniteManual(const QString& pages = QString());
