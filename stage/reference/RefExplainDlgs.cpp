/*
 * Builds the reference dialogs that explain rather than compute. Each constructor stacks figures,
 * texts and source lines into the body in display order through the CRefExplainDlg helpers and
 * calls AddButtons(false) last. Most are fixed. CRefBentonite4Dlg shows one of two figures
 * depending on kind. CRefDamModelDlg lays out a read-only table of the six embankment types with
 * drawn sketches and sizes it from its own text. CRefWaterSoakDlg picks its figures and text from
 * the embankment type and the design standard, and can open the bentonite formula dialog.
 */
#include "stage/reference/RefExplainDlgs.h"

#include <algorithm>

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/embankment/CPrmDam.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/model/ModelPictures.h"
#include "stage/reference/BodyTypeFigures.h"
#include "stage/reference/CRefFigure.h"
#include "stage/reference/RefValueDlgs.h"

namespace {

// Source caption of the guideline shared by several dialogs; each appends its page number after a
// full-width space.
const QString kTameike = QStringLiteral("土地改良事業設計指針　「ため池整備」　平成27年5月");

}  // namespace

CRefBentonite1Dlg::CRefBentonite1Dlg(QWidget* parent)
    : CRefExplainDlg(parent, "6064", QStringLiteral("解説 : 仮想傾斜遮水性ゾーンについて")) {
    AddFigure(QStringLiteral("6060"), 6060);
    AddText(QStringLiteral(
        "ベントナイトシートを、同じ水頭差で同じ流量を通す厚さ Dc の仮想傾斜遮水性ゾーンに置き換えて"
        "浸潤線を求める。"));
    AddSource(BentoniteManual(QStringLiteral("P.14")));
    AddButtons(false);
}

CRefBentonite4Dlg::CRefBentonite4Dlg(QWidget* parent, int kind)
    : CRefExplainDlg(parent, "6067", QStringLiteral("参考 : ベントナイトシート座標について")) {
    AddText(QStringLiteral("ベントナイトシート座標の点番号の関係は下図のように対応します。"));
    // Both figures are always added; kind 1 shows only the second one, and every other kind shows
    // only the first.
    CRefFigure* sheet = AddFigure(QStringLiteral("6310"), 6061);
    CRefFigure* line = AddFigure(QStringLiteral("6311"), 6076);
    sheet->setVisible(kind != 1);
    line->setVisible(kind == 1);
    AddButtons(false);
}

CRefBentonite6Dlg::CRefBentonite6Dlg(QWidget* parent)
    : CRefExplainDlg(
          parent, "6069",
          QStringLiteral("解説 : ベントナイトシートの根入れ長さの検討について (人工ブランケット)")) {
    AddFigure(QStringLiteral("6063"), 6063);
    AddText(
        QStringLiteral("浸透路長の不足分 xr を、シートを上流側の池底に延ばした人工ブランケットで補う。"
                       "覆土を通る鉛直方向の浸透を考え、必要なブランケット長 x を求める。"));
    AddSource(BentoniteManual(QStringLiteral("P.9-11")));
    AddButtons(false);
}
CRefBentonite9Dlg::CRefBentonite9Dlg(QWidget* parent)
    : CRefExplainDlg(parent, "3045", QStringLiteral("注意 : ベントナイトシート座標の任意入力について")) {
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("3031"));
    // The icon comes from the current style at 32×32 pixels rather than from a figure id; it sits
    // at the top of the row, beside the column of texts that takes the spare width.
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    AddText(
        QStringLiteral("ベントナイトシート座標を任意に入力すると、堤体形状を変更してもシート座標は自動では"
                       "更新されません。堤体形状を変更した場合は、シート座標を確認してください。"),
        texts);
    AddText(QStringLiteral("シートは堤体の上流側法面に沿って、左端から上端へ順に入力してください。"
                           "法面から離れた座標を入力すると、浸潤線や根入れ長さが正しく求められません。"),
            texts);
    row->addLayout(texts, 1);
    Body()->addLayout(row);
    setMinimumWidth(440);
    AddButtons(false);
}

CRefBentonite10Dlg::CRefBentonite10Dlg(QWidget* parent)
    : CRefExplainDlg(
          parent, "6078",
          QStringLiteral("解説 : ベントナイトシート工における根入れ長さの考え方 (浸透路長の考え方)")) {
    AddText(
        QStringLiteral("シートの根入れ長さは、シート端部を回り込んで基礎地盤を通る浸透量が、"
                       "許容漏水量 qfa 以下となるように定める。"));
    AddText(
        QStringLiteral("浸透路長は堤体の底幅 xd とし、必要な浸透路長 k × h × d / qfa に対する不足分 xr を"
                       "根入れ (人工ブランケット) で確保する。"));
    AddFigure(QStringLiteral("6077"), 6077);
    AddSource(BentoniteManual(QStringLiteral("P.9-P.11")));
    AddButtons(false);
}

CRefCalcLowerSideDlg::CRefCalcLowerSideDlg(QWidget* parent)
    : CRefExplainDlg(parent, "7045", QStringLiteral("解説： 堤体下流の安定計算について")) {
    AddFigure(QStringLiteral("7051"), 7051);
    AddSource(
        QStringLiteral("「フィルダム及びため池における堤体下流斜面の安定計算について」　(令和2年2月通知)"));
    AddButtons(false);
}

CRefDamHDlg::CRefDamHDlg(QWidget* parent)
    : CRefExplainDlg(parent, "6075", QStringLiteral("解説 : 堤高 H について")) {
    AddText(QStringLiteral("均一型 : 堤高 H は、堤体の基礎地盤の最も低い位置から堤頂までの高さとする。"));
    AddText(QStringLiteral(
        "ゾーン型 : 堤高 H は、遮水性ゾーンの基礎地盤の最も低い位置から堤頂までの高さとする。"));
    AddSource(kTameike + QStringLiteral("　P.41"));
    AddButtons(false);
}

CRefGeotext4Dlg::CRefGeotext4Dlg(QWidget* parent)
    : CRefExplainDlg(parent, "6048", QStringLiteral("解説 ： 鉛直力の求め方について")) {
    auto* group = new QGroupBox(QStringLiteral("スライス概要図 (スライス番号の定義)"), this);
    auto* row = new QHBoxLayout(group);
    // The two slice figures sit side by side in one group, each above its centered caption.
    for (const auto& [bitmap, title] : {std::pair{6037, QStringLiteral("(右上がり斜面の場合)")},
                                        std::pair{6038, QStringLiteral("(左上がり斜面の場合)")}}) {
        auto* column = new QVBoxLayout;
        AddFigure(QString::number(bitmap), bitmap, column);
        auto* label = new QLabel(title, group);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
        row->addLayout(column);
    }
    Body()->addWidget(group);
    AddText(QStringLiteral(
        "スライス番号は定着部の左から順に付け、地層ごとの行は「スライス番号-行番号」で表す。"));
    AddText(QStringLiteral("定着部鉛直力  σvi = W / Le"));
    AddButtons(false);
}

CRefLiquidCrackDlg::CRefLiquidCrackDlg(QWidget* parent)
    : CRefExplainDlg(parent, "7044", QStringLiteral("参考： テンションクラックの設定について")) {
    auto* row = new QHBoxLayout;
    // Here each caption sits above its figure, the reverse of the slice dialog's order.
    for (const auto& [bitmap, title] : {std::pair{7048, QStringLiteral("地表からの深さを入力する場合")},
                                        std::pair{7047, QStringLiteral("深さラインを入力する場合")}}) {
        auto* column = new QVBoxLayout;
        auto* label = new QLabel(title, this);
        column->addWidget(label);
        AddFigure(QString::number(bitmap), bitmap, column);
        row->addLayout(column);
    }
    Body()->addLayout(row);
    AddText(
        QStringLiteral("※ テンションクラックを設定した場合、クラックの発生しない円弧は計算いたしません。"));
    AddButtons(false);
}

CRefLiquidRLDlg::CRefLiquidRLDlg(QWidget* parent)
    : CRefExplainDlg(parent, "7007", QStringLiteral("参考： FL と Lu の関係について")) {
    AddFigure(QStringLiteral("7008"), 7008);
    auto* rule = new CExpStatic(
        QStringLiteral("FL < 1.0 のとき Lu = 1.0、FL ≧ 1.0 のとき Lu = FL{^-7} とする。"), this);
    // The rule is shown through CExpStatic with markup on and in the dialog's font; its minimum
    // height is one font line plus 8 pixels.
    rule->markup = true;
    rule->setFont(font());
    rule->setMinimumHeight(rule->fontMetrics().height() + 8);
    Body()->addWidget(rule);
    AddButtons(false);
}

CRefStressTotalDlg::CRefStressTotalDlg(QWidget* parent)
    : CRefExplainDlg(parent, "4012", QStringLiteral("解説： 全応力使用について")) {
    AddFigure(QStringLiteral("4016"), 4016);
    AddSource(kTameike + QStringLiteral("　P.56"));
    AddButtons(false);
}

CRefWaterSikiiDlg::CRefWaterSikiiDlg(QWidget* parent)
    : CRefExplainDlg(parent, "5129", QStringLiteral("参考図： 点Cのしきい距離")) {
    AddFigure(QStringLiteral("5140"), 5140);
    AddText(QStringLiteral(
        "遮水性ゾーン内の円弧と下流側のゾーン斜面との交点 (点C) が求まらないとき、"
        "円弧右端からゾーン斜面までの距離がしきい距離より小さければ、円弧右端を点Cとみなす。"));
    AddButtons(false);
}

CRefWaterSoakBentoSikiDlg::CRefWaterSoakBentoSikiDlg(QWidget* parent)
    : CRefExplainDlg(parent, "5142", QStringLiteral("解説： ベントナイトシート浸潤線の式の内訳")) {
    AddFigure(QStringLiteral("5143"), 5143);
    auto* how = new QGroupBox(QStringLiteral("ベントナイトシート工における浸潤線の求め方"), this);
    auto* howLayout = new QVBoxLayout(how);
    AddText(
        QStringLiteral("ベントナイトシートを、等価透水係数 kvc をもつ厚さ Dc の仮想傾斜遮水性ゾーンに"
                       "置き換え、傾斜遮水ゾーン型と同じ方法でゾーンを通る流量を求める。下流側の浸潤線は、"
                       "ゾーンを通る流量の放物線 A とシート下の基礎地盤を通る流量の放物線 B を、"
                       "係数 f で合成した曲線とする。"),
        howLayout);
    Body()->addWidget(how);
    auto* equivalent = new QGroupBox(QStringLiteral("等価透水係数について"), this);
    auto* eqLayout = new QVBoxLayout(equivalent);
    AddText(
        QStringLiteral("シートと同じ流量を通す厚さ Dc のゾーンの透水係数として、kvc = kg × Dc / Dg とする。\n"
                       "kg : ベントナイト系遮水シートの透水係数、Dc : 仮想傾斜遮水性ゾーンの厚み、\n"
                       "Dg : ベントナイト系遮水シートの厚さ"),
        eqLayout);
    Body()->addWidget(equivalent);
    AddSource(BentoniteManual(QStringLiteral("P.27-31")));
    AddButtons(false);
}

// ---- 堤体のモデル ----

CRefDamModelDlg::CRefDamModelDlg(QWidget* parent)
    : CRefExplainDlg(parent, "4001", QStringLiteral("参考： 堤体のモデルについて"), Keys::EscIgnored) {
    // Grid Row and Col count from 1, while the cell widgets and column widths below use the view's
    // 0-based indexes, so grid column 1 (略図) is view column 0.
    m_table = new CSpreadGrid(this);
    m_table->setObjectName(QStringLiteral("4238"));
    m_table->SetMaxCols(4);
    m_table->SetMaxRows(6);
    const wchar_t* headers[4] = {L"略図", L"定義", L"特性", L"備考"};
    for (int c = 1; c <= 4; ++c) {
        m_table->Row = CSpreadGrid::HEADER;
        m_table->Col = c;
        m_table->SetText(headers[c - 1]);
    }
    const wchar_t* rows[6] = {L"均一型",
                              L"ゾーン型\n傾斜遮水\nゾーン型",
                              L"ゾーン型\n中心遮水\nゾーン型",
                              L"表面遮水壁型\n遮水シート",
                              L"表面遮水壁型\nアスファルト舗装",
                              L"堤体グラウト型"};
    for (int r = 1; r <= 6; ++r) {
        m_table->Col = CSpreadGrid::HEADER;
        m_table->Row = r;
        m_table->SetText(rows[r - 1]);
    }
    SetupGrid(m_table);
    SetGridCorner(m_table, QStringLiteral("型式"));
    m_table->verticalHeader()->setMinimumWidth(120);
    const wchar_t* definitions[6] = {
        L"堤体の全断面で遮水する型式、または堤体の最大断面で均一の材料の占める割合が80%以上である型式。",
        L"土質材料が遮水性材料と半透水性または透水性材料からなる型式で、遮水性ゾーンが上流側へ傾斜したもの。",
        L"土質材料が遮水性材料と半透水性または透水性材料からなる型式で、遮水性ゾーンを堤体中心に設けるもの。",
        L"堤体が透水性または半透水性材料からなり、上流側法面にシートを設け遮水する型式。",
        L"堤体が透水性または半透水性材料からなり、上流側法面にアスファルト舗装を施工し遮水する型式。",
        L"堤体材料が透水性または半透水性材料からなり、堤体の中心部にグラウト工を施工し遮水する型式。",
    };
    const wchar_t* properties[6] = {
        L"施工が容易である。\n浸潤線が高くなりやすく、下流側法面の安定に注意を要する。\n"
        L"改修では、遮水性の高い堤体材料を多量に確保する必要がある。",
        L"遮水性ゾーンが上流側にあり、下流側の浸潤線を低く抑えられる。\n"
        L"既設堤体の上流側に腹付けして改修できる。\n施工中の間隙水圧の消散が比較的早い。",
        L"遮水性ゾーンが堤体中心にあり、上下流の安定の釣り合いがよい。\n"
        L"改修では、既設堤体の大部分を掘削する必要がある。\n遮水性ゾーンの間隙水圧が消散しにくい。",
        L"遮水性材料が得にくい場合に適する。\nシートの損傷を防ぐ保護と維持管理が必要である。\n工費が比較的高"
        L"い。",
        L"遮水性材料が得にくい場合に適する。\n舗装のひび割れに対する維持管理が必要である。\n工費が比較的高い"
        L"。",
        L"既設堤体を大きく掘削せずに遮水性を高められる。\n注入の効果を確認しにくい。",
    };
    const wchar_t* remarks[6] = {
        L"", L"ため池改修工事においては、最も一般的な型式。",
        L"", L"合成ゴム系、合成樹脂系の各種シートがある。",
        L"", L"地震時にグラウト境界部からクラックが発生する可能性があるため、慎重な検討が必要。",
    };
    const BodyTypeSketch sketch[6] = {BodyTypeSketch::Uniform,     BodyTypeSketch::InclinedZone,
                                      BodyTypeSketch::CentralZone, BodyTypeSketch::Sheet,
                                      BodyTypeSketch::Asphalt,     BodyTypeSketch::Grout};
    for (int r = 1; r <= 6; ++r) {
        GridSetText(m_table, 2, r, definitions[r - 1]);
        GridSetText(m_table, 3, r, properties[r - 1]);
        GridSetText(m_table, 4, r, remarks[r - 1]);
        // Each sketch is rendered at 110×56 and placed in view column 0, and the label keeps the
        // sketch kind as its "sketch" property.
        auto* picture = new QLabel(m_table);
        picture->setPixmap(QPixmap::fromImage(RenderBodyTypeSketch(sketch[r - 1], QSize(110, 56))));
        picture->setProperty("sketch", static_cast<int>(sketch[r - 1]));
        picture->setAlignment(Qt::AlignCenter);
        m_table->setCellWidget(r - 1, 0, picture);
    }
    // The grid draws each line as it stands: the long texts get their line breaks here.
    for (int r = 1; r <= 6; ++r) {
        // Definitions wrap at 15 characters, remarks at 9 and properties at 19, replacing the
        // unwrapped texts set in the loop above.
        m_table->Col = 2;
        m_table->Row = r;
        m_table->SetText(WrapText(definitions[r - 1], 15));
        m_table->Col = 4;
        m_table->SetText(WrapText(remarks[r - 1], 9));
        std::wstring lines;
        std::wstring text = properties[r - 1];
        size_t start = 0;
        // Each given line of a property text is wrapped on its own, so its line breaks survive;
        // the loop runs while start ≤ size, so the last segment is always taken: "ab\ncd" gives
        // end 2 and then npos clamped to 5, yielding "ab" and "cd", and an empty text yields one
        // empty segment.
        while (start <= text.size()) {
            const size_t end = std::min(text.find(L'\n', start), text.size());
            if (!lines.empty()) lines += L'\n';
            lines += WrapText(text.substr(start, end - start), 19);
            start = end + 1;
        }
        m_table->Col = 3;
        m_table->SetText(lines);
    }
    // Column 0 is set to 120 again after the fit, so the sketch column keeps that width whatever
    // resizeColumnsToContents chose for it.
    m_table->setColumnWidth(0, 120);
    m_table->resizeColumnsToContents();
    m_table->setColumnWidth(0, 120);
    m_table->resizeRowsToContents();
    // The minimum width adds the row header, both frames and 4 pixels to the four columns, so all
    // of them fit.
    int width = m_table->verticalHeader()->sizeHint().width() + 2 * m_table->frameWidth() + 4;
    for (int c = 0; c < 4; ++c)
        width += m_table->columnWidth(c);
    int height = m_table->horizontalHeader()->sizeHint().height() + 2 * m_table->frameWidth() + 4;
    const int line = m_table->fontMetrics().lineSpacing();
    // Each row's height is the largest line count in columns 2 to 4 times the line spacing plus 8,
    // never under 62 so the 56-pixel sketch fits: at 16 pixels, 6 lines give 104 and 3 lines give
    // 56, raised to 62.
    for (int r = 0; r < 6; ++r) {
        int lines = 1;
        for (int c = 2; c <= 4; ++c) {
            const std::wstring text = GridGetText(m_table, c, r + 1);
            lines = std::max(lines, static_cast<int>(std::count(text.begin(), text.end(), L'\n')) + 1);
        }
        m_table->setRowHeight(r, std::max(lines * line + 8, 62));
        height += m_table->rowHeight(r);
    }
    // The minimum height is capped at 640 even when the rows add up to more.
    m_table->setMinimumSize(width, std::min(height, 640));
    m_keyTable = m_table;
    Body()->addWidget(m_table, 1);
    AddSource(QStringLiteral("土地改良事業設計指針　「ため池整備」　平成27年5月　P.40"));
    AddButtons(false);
}

// ---- 浸潤線 ----

CRefWaterSoakDlg::CRefWaterSoakDlg(QWidget* parent, const CPrmDam* dam, int standard, int bodyType)
    : CRefExplainDlg(parent, "5084", QStringLiteral("解説： 浸潤線について")) {
    // An explicit bodyType of 0 or more wins; otherwise the dam's type is used, or 0 (均一型) when no
    // dam is given.
    Build(bodyType >= 0 ? bodyType : (dam != nullptr ? dam->m_nType : 0), standard);
}

CRefWaterSoakDlg::CRefWaterSoakDlg(const StageContext& context)
    : CRefExplainDlg(context.parent, "5084", QStringLiteral("解説： 浸潤線について")) {
    const CCase* c = context.activeCase;
    // Without an active case both type and standard are 0; with one, the type comes from the
    // case's current dam and the standard from its reference parameters.
    Build(c != nullptr ? c->GetCurrentDam()->m_nType : 0, c != nullptr ? c->m_PrmReference.m_nStandard : 0);
}

void CRefWaterSoakDlg::Build(int type, int standard) {
    // Types outside 0 to 4 fall back to 0. Example: type 2 under standard 0 gives upper figure
    // 5011 and lower 5113, while type 1 under standard 2 takes lower figure 5139 instead of 5112.
    if (type < 0 || type > 4) type = 0;
    m_upper = 5009 + type;
    m_lower = type == 1 && standard == 2 ? 5139 : 5111 + type;
    const wchar_t* names[5] = {L"均一型", L"傾斜遮水ゾーン型", L"中心遮水ゾーン型", L"表面遮水壁型",
                               L"ベントナイトシート工法"};
    // Types 0 to 3 draw the upper picture at 420×150 and keep m_upper on the label as its "bitmap"
    // property; type 4 uses figure 5013, which equals 5009 + 4.
    if (type <= 3) {
        auto* upper = new QLabel(this);
        upper->setObjectName(QStringLiteral("5217"));
        upper->setProperty("bitmap", m_upper);
        upper->setFrameShape(QFrame::Box);
        upper->setAlignment(Qt::AlignCenter);
        upper->setPixmap(QPixmap::fromImage(DrawBodyTypePicture(type, QSize(420, 150))));
        Body()->addWidget(upper, 0, Qt::AlignHCenter);
    } else {
        AddFigure(QStringLiteral("5217"), 5013);
    }
    AddFigure(QStringLiteral("5245"), m_lower);
    const wchar_t* lines[5] = {
        L"基本放物線 (カサグランデの方法) により、上流側の水際 (点B) から下流側法尻 (点A) "
        L"へ向かう浸潤線を求める。",
        L"遮水性ゾーン内は円弧とし、ゾーンの下流側斜面との交点 (点C) から下流側は、ゾーンを通る流量から求めた"
        L"基本放物線 (焦点 点G) とする。",
        L"遮水性ゾーン内は均一型と同じ方法で求め、下流側は流量の連続から求めた基本放物線 (焦点 点D) とする。",
        L"遮水壁が浸透を止めるため、浸潤線は貯水面を上流側法面まで引き、堤体内には生じないものとする。",
        L"シートを仮想傾斜遮水性ゾーンに置き換えてゾーンを通る流量を求め、下流側は放物線 A, B "
        L"を合成した曲線とする。",
    };
    // names and lines are indexed by the clamped type, so index 4 is the bentonite sheet case.
    QString lower =
        QString::fromWCharArray(names[type]) + QStringLiteral(" : ") + QString::fromWCharArray(lines[type]);
    // The fill-dam inclined-zone figure gets its own text in place of the general type 1 line.
    if (m_lower == 5139)
        lower = QStringLiteral(
            "傾斜遮水ゾーン型 (フィルダム編) : 遮水性ゾーン内は円弧とし、下流側の基本放物線の"
            "大きさを y0 = h2 × k1 / k2 とする。");
    AddText(lower);
    auto* row = new QHBoxLayout;
    auto* slope = new QPushButton(QStringLiteral("参考 : 傾斜遮水ゾーンの浸潤線"), this);
    slope->setObjectName(QStringLiteral("5413"));
    slope->hide();
    m_formula = new QPushButton(QStringLiteral("式の内訳"), this);
    m_formula->setObjectName(QStringLiteral("5414"));
    // The formula button is shown only for type 4; each click builds a fresh breakdown dialog and
    // runs it modally as a child of this one.
    m_formula->setVisible(type == 4);
    connect(m_formula, &QPushButton::clicked, this, [this] {
        CRefWaterSoakBentoSikiDlg dlg(this);
        dlg.exec();
    });
    row->addWidget(m_formula);
    row->addStretch();
    Body()->addLayout(row);
    AddButtons(false);
}
