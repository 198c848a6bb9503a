#pragma once
// 参考値： 検討ケースについて: the check cases of the stability analysis as each design standard
// lists them (ため池整備, 防災調節池, フィルダム編, liquefaction). "代入" ends with the result 1.2; the
// calculation-pattern stages then reset their pattern table, the liquefaction stages write it as
// the required safety factor.
#include "core/base/NumericValues.h"
#include "stage/reference/CRefDialog.h"

class CRefPatternDlg : public CRefDialog {
public:
    CSpreadGrid* Table() const { return m_table; }
    double m_dResult = UNDEF_VALUE;

protected:
    CRefPatternDlg(QWidget* parent, const char* templateId);
    void OnAssign() override;
    // The shared layout of the stability-case tables (grids 7181, 7220, 7108).
    void AddCaseTable(const char* id, const std::vector<std::vector<std::wstring>>& rows);

    CSpreadGrid* m_table = nullptr;
};

class CRefPatternQuorDlg : public CRefPatternDlg {
public:
    explicit CRefPatternQuorDlg(QWidget* parent = nullptr);
    explicit CRefPatternQuorDlg(const StageContext& context) : CRefPatternQuorDlg(context.parent) {}
};

class CRefPatternBasinDlg : public CRefPatternDlg {
public:
    explicit CRefPatternBasinDlg(QWidget* parent = nullptr);
    explicit CRefPatternBasinDlg(const StageContext& context) : CRefPatternBasinDlg(context.parent) {}
};

class CRefPatternFilldamDlg : public CRefPatternDlg {
public:
    explicit CRefPatternFilldamDlg(QWidget* parent = nullptr);
    explicit CRefPatternFilldamDlg(const StageContext& context) : CRefPatternFilldamDlg(context.parent) {}
};

class CRefPatternLiquidDlg : public CRefPatternDlg {
public:
    explicit CRefPatternLiquidDlg(QWidget* parent = nullptr);
    explicit CRefPatternLiquidDlg(const StageContext& context) : CRefPatternLiquidDlg(context.parent) {}
};
