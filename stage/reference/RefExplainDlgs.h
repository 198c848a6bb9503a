#pragma once
// The reference dialogs that only explain: a figure, a table or a few sentences of the cited
// standard or manual with its source, and "閉じる". Nothing is handed back.
#include "stage/reference/CRefDialog.h"

class CPrmDam;
class QPushButton;

// A member made of its caption, template, figures and texts alone.
class CRefExplainDlg : public CRefDialog {
protected:
    CRefExplainDlg(QWidget* parent, const char* templateId, const QString& caption,
                   Keys keys = Keys::Standard)
        : CRefDialog(parent, templateId, caption, keys) {}
};

#define QUOR_REF_EXPLAIN(Name)                                               \
    class Name : public CRefExplainDlg {                                     \
    public:                                                                  \
        explicit Name(QWidget* parent = nullptr);                            \
        explicit Name(const StageContext& context) : Name(context.parent) {} \
    };

// 解説 : 仮想傾斜遮水性ゾーンについて (6064)
QUOR_REF_EXPLAIN(CRefBentonite1Dlg)
// 解説 : ベントナイトシートの根入れ長さの検討について (人工ブランケット) (6069)
QUOR_REF_EXPLAIN(CRefBentonite6Dlg)
// 注意 : ベントナイトシート座標の任意入力について (3045)
QUOR_REF_EXPLAIN(CRefBentonite9Dlg)
// 解説 : ベントナイトシート工における根入れ長さの考え方 (浸透路長の考え方) (6078)
QUOR_REF_EXPLAIN(CRefBentonite10Dlg)
// 解説： 堤体下流の安定計算について (7045)
QUOR_REF_EXPLAIN(CRefCalcLowerSideDlg)
// 解説 : 堤高 H について (6075)
QUOR_REF_EXPLAIN(CRefDamHDlg)
// 解説 ： 鉛直力の求め方について (6048)
QUOR_REF_EXPLAIN(CRefGeotext4Dlg)
// 参考： テンションクラックの設定について (7044)
QUOR_REF_EXPLAIN(CRefLiquidCrackDlg)
// 参考： FL と Lu の関係について (7007)
QUOR_REF_EXPLAIN(CRefLiquidRLDlg)
// 解説： 全応力使用について (4012)
QUOR_REF_EXPLAIN(CRefStressTotalDlg)
// 参考図： 点Cのしきい距離 (5129)
QUOR_REF_EXPLAIN(CRefWaterSikiiDlg)
// 解説： ベントナイトシート浸潤線の式の内訳 (5142)
QUOR_REF_EXPLAIN(CRefWaterSoakBentoSikiDlg)

#undef QUOR_REF_EXPLAIN

// 参考 : ベントナイトシート座標について (6067): kind 0 the numbering of the sheet's points, kind 1
// that of the no-pass line.
class CRefBentonite4Dlg : public CRefExplainDlg {
public:
    CRefBentonite4Dlg(QWidget* parent, int kind);
    explicit CRefBentonite4Dlg(const StageContext& context)
        : CRefBentonite4Dlg(context.parent, context.argument) {}
};

// 参考： 堤体のモデルについて (4001): the embankment types of the guideline in one table.
class CRefDamModelDlg : public CRefExplainDlg {
public:
    explicit CRefDamModelDlg(QWidget* parent = nullptr);
    explicit CRefDamModelDlg(const StageContext& context) : CRefDamModelDlg(context.parent) {}
    CSpreadGrid* Table() const { return m_table; }

private:
    CSpreadGrid* m_table = nullptr;
};

// 解説： 浸潤線について (5084): the seepage-line construction of the body type (taken from the
// body record when bodyType is -1), with "式の内訳" for the bentonite sheet.
class CRefWaterSoakDlg : public CRefExplainDlg {
public:
    CRefWaterSoakDlg(QWidget* parent, const CPrmDam* dam, int standard, int bodyType = -1);
    explicit CRefWaterSoakDlg(const StageContext& context);
    // The bitmap ids of the upper and lower pictures.
    int UpperBitmap() const { return m_upper; }
    int LowerBitmap() const { return m_lower; }
    QPushButton* FormulaButton() const { return m_formula; }

private:
    void Build(int type, int standard);
    int m_upper = 0;
    int m_lower = 0;
    QPushButton* m_formula = nullptr;
};
