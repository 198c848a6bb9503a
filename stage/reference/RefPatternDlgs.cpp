/*
 * Builds the 参考値： 検討ケースについて dialogs, one per design standard. Each constructor passes its own
 * template id to CRefPatternDlg. It fills a case table through AddCaseTable, or through AddTable
 * for the basin layout, adds notes and the citation in display order, then the buttons. OnAssign
 * is shared by all four and ignores the table, so the opener only learns that "代入" ended the
 * dialog, with 1.2 in m_dResult.
 */
#include "stage/reference/RefPatternDlgs.h"

#include <QLabel>

#include "stage/controls/CSpreadGrid.h"

namespace {
const QString kRefPatternCaption = QStringLiteral("参考値： 検討ケースについて");
}  // namespace

CRefPatternDlg::CRefPatternDlg(QWidget* parent, const char* templateId)
    : CRefDialog(parent, templateId, kRefPatternCaption, Keys::Standard) {}

void CRefPatternDlg::OnAssign() {
    // The same 1.2 is handed back whichever cell is active and whichever standard the dialog
    // shows.
    m_dResult = 1.2;
    done(1);
}

// Each row must hold at least five strings. Element 0 becomes the row header and elements 1 to 4
// fill the four columns in header order.
void CRefPatternDlg::AddCaseTable(const char* id, const std::vector<std::vector<std::wstring>>& rows) {
    std::vector<std::wstring> names;
    std::vector<std::vector<std::wstring>> cells;
    for (const auto& r : rows) {
        names.push_back(r[0]);
        cells.push_back({r[1], r[2], r[3], r[4]});
    }
    m_table =
        AddTable(id, {L"安全率", L"設計震度\n(%)", L"円形すべり面スライス法の適用|応力表示", L"計算斜面"},
                 names, cells, QStringLiteral("安定解析ケース"));
}

CRefPatternQuorDlg::CRefPatternQuorDlg(QWidget* parent) : CRefPatternDlg(parent, "7018") {
    AddCaseTable("7181", {
                             {L"完成直後", L"1.2以上", L"50", L"全応力 / 有効応力", L"上下流側"},
                             {L"常時満水位", L"1.2以上", L"100", L"有効応力", L"上下流側"},
                             {L"設計洪水位", L"1.2以上", L"-", L"有効応力", L"上下流側"},
                             {L"水位急降下", L"1.2以上", L"50", L"有効応力", L"上流側"},
                         });
    AddSource(QStringLiteral("土地改良事業設計指針 「ため池整備」　(社)農業農村工学会　平成27年5月　P.53"));
    AddButtons(true);
}

CRefPatternFilldamDlg::CRefPatternFilldamDlg(QWidget* parent) : CRefPatternDlg(parent, "7042") {
    AddCaseTable("7220", {
                             {L"設計洪水位", L"1.2以上", L"-", L"有効応力", L"上下流側"},
                             {L"サーチャージ水位", L"1.2以上", L"50", L"有効応力", L"上下流側"},
                             {L"常時満水位", L"1.2以上", L"100", L"有効応力", L"上下流側"},
                             {L"中間水位", L"1.2以上", L"100", L"有効応力", L"上流側"},
                             {L"空虚（完成直後）", L"1.2以上", L"50", L"全応力 / 有効応力", L"上下流側"},
                             {L"水位急降下", L"1.2以上", L"50 /100", L"有効応力", L"上流側"},
                         });
    AddText(QStringLiteral("(※)水位急低下の設計震度は、ダムの運用により次のとおりとする。"));
    AddText(
        QStringLiteral("100% 日常水位降下が行われるピーク発電用ダム\n  50% ピーク発電用を除く全てのダム"));
    AddSource(QStringLiteral(
        "土地改良事業計画設計基準 設計「ダム」 技術書「フィルダム編」　平成15年4月　P.Ⅱ-99, 103"));
    AddButtons(true);
}

CRefPatternLiquidDlg::CRefPatternLiquidDlg(QWidget* parent) : CRefPatternDlg(parent, "7058") {
    AddCaseTable("7108", {{L"液状化時", L"1.2以上", L"-", L"有効応力", L"上下流側"}});
    AddSource(QStringLiteral("土地改良施設 耐震設計の手引き　平成16年3月　P.371"));
    AddButtons(true);
}

CRefPatternBasinDlg::CRefPatternBasinDlg(QWidget* parent) : CRefPatternDlg(parent, "7019") {
    // The two long remarks are passed through WrapText before they go into the spanned remark
    // cells. The short one for 満水位 is used as it stands.
    const std::wstring full = L"浸透流は定常状態";
    const std::wstring empty = WrapText(L"地下水位面以下については間隙水圧を考慮する", 14);
    const std::wstring building =
        WrapText(L"軟弱地盤上の堤体及び高含水比粘性土を堤体材料として使用する場合", 14);
    // There are nine row headers for nine data rows. An empty header continues the state named
    // above it, and only the first row of each state carries the safety factor and remark.
    m_table = AddTable("7182", {L"荷重条件", L"最小安全率", L"備考"},
                       {L"満水位", L"", L"", L"", L"空虚", L"", L"建設中\n及び\n建設直後", L"", L""},
                       {
                           {L"自重", L"1.2", full},
                           {L"間隙水圧"},
                           {L"静水圧"},
                           {L"地震力50%"},
                           {L"自重", L"1.2", empty},
                           {L"地震力100%"},
                           {L"自重", L"1.1", building},
                           {L"過剰間隙水圧"},
                           {L"地震力50%"},
                       },
                       QStringLiteral("調節池の状態"));
    // The groups are counted from row 0: rows 0–3 are 満水位 with four loads, rows 4–5 are 空虚, and
    // rows 6–8 are 建設中. Columns 1 and 2, the safety factor and remark, are merged down each group.
    for (const auto& [first, count] : {std::pair{0, 4}, std::pair{4, 2}, std::pair{6, 3}}) {
        m_table->setSpan(first, 1, count, 1);
        m_table->setSpan(first, 2, count, 1);
    }
    // Row heights are fitted after the spans so the wrapped remarks get their lines before FitGrid
    // sizes the grid.
    m_table->resizeRowsToContents();
    FitGrid(m_table);
    AddSource(QStringLiteral("防災調節池等技術基準(案) 解説と設計実例　平成19年9月　P.34"));
    AddButtons(true);
}
