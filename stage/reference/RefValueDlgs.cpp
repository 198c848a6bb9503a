/*
 * Builds the reference dialogs that hand a value or a pair back to their opener. Each constructor
 * lays out a table, figure, texts or controls through the CRefDialog helpers, then the citation
 * and buttons. The values reach the result members in different ways. The seismic and geotextile
 * dialogs read their grid in OnAssign, the cover-soil dialog sets a constant 1.2, and the seepage
 * dialog fixes m_dValue in its constructor. The thickness and permeability dialogs hold no result,
 * and their openers use the class constants. Every OnAssign here ends with done(1).
 */
#include "stage/reference/RefValueDlgs.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "stage/controls/CExpEdit.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"

namespace {

const QString kRefValueTameike =
    QStringLiteral("土地改良事業設計指針 「ため池整備」　(社)農業農村工学会　平成27年5月");
const QString kGeotext = QStringLiteral(
    "「ジオテキスタイルを用いた補強土の設計・施工マニュアル」　(財)土木研究センター　平成25年12月");

}  // namespace

QString BentoniteManual(const QString& pages) {
    QString text = QStringLiteral("「ため池ベントナイトシート工法設計・施工マニュアル」　令和7年5月");
    // The pages follow the title after a full-width space, and an empty pages string leaves the
    // bare title.
    if (!pages.isEmpty()) text += QStringLiteral("　") + pages;
    return text;
}

// ---- 設計水平震度の参考値 ----

CRefLiquidKhgDlg::CRefLiquidKhgDlg(QWidget* parent)
    : CRefDialog(parent, "7040", QStringLiteral("参考値： 設計水平震度の参考値"), Keys::EnterNextEscOut) {
    const std::wstring converted = L"堤体の耐震性能照査に\n用いる地震動を設計水\n平震度に換算した値";
    // Only the first row carries the level-2 entries; the spans below stretch them over all three
    // ground types.
    m_table = AddTable("7218", {L"レベル1地震動", L"レベル2地震動\n(タイプⅠ)", L"レベル2地震動\n(タイプⅡ)"},
                       {L"Ⅰ種地盤", L"Ⅱ種地盤", L"Ⅲ種地盤"},
                       {{L"0.12", converted, L"同左"}, {L"0.15"}, {L"0.18"}}, QStringLiteral("地盤種別"));
    // setSpan counts rows and columns from 0, so these are the two level-2 columns.
    m_table->setSpan(0, 1, 3, 1);
    m_table->setSpan(0, 2, 3, 1);
    // The spanning text has three lines over the three rows.
    const QFontMetrics metrics = m_table->fontMetrics();
    // The spanning cell must fit its longest line, so the widest of the three lines sets column
    // 1's width.
    int widest = 0;
    for (const QString& line : QString::fromStdWString(converted).split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Three fixed rows of one line each give the three-line spanning text exactly its three lines.
    for (int r = 0; r < 3; ++r)
        m_table->setRowHeight(r, metrics.lineSpacing() + 10);
    m_table->setColumnWidth(1, widest + 12);
    m_table->setColumnWidth(2, std::max(m_table->columnWidth(2), 110));
    // The minimum width sums the columns, header and frames so the grid shows every column without
    // scrolling.
    int width = m_table->verticalHeader()->width() + 2 * m_table->frameWidth() + 4;
    for (int c = 0; c < 3; ++c)
        width += m_table->columnWidth(c);
    m_table->setMinimumWidth(std::max(width, m_table->verticalHeader()->sizeHint().width() + 4));
    // The fixed height matches the three rows set above plus the header and frames, leaving no
    // empty band.
    m_table->setFixedHeight(m_table->horizontalHeader()->sizeHint().height() +
                            3 * (metrics.lineSpacing() + 10) + 2 * m_table->frameWidth() + 2);
    AddSource(kRefValueTameike + QStringLiteral("　P.140"));
    AddButtons(true);
}

void CRefLiquidKhgDlg::OnAssign() {
    // The active cell here is counted from 1, unlike setSpan above. Column 1 is therefore the
    // level-1 column, the only one holding plain numbers.
    const int col = m_table->GetActiveCol();
    const int row = m_table->GetActiveRow();
    // For an active cell outside column 1, m_dResult keeps its previous value, yet the dialog
    // still ends with 1.
    if (col == 1 && row >= 1 && row <= m_table->GetMaxRows())
        m_dResult = GridGetDoubleOrUndefined(m_table, col, row);
    done(1);
}

// ---- 補正係数 ----

CRefGeotext1Dlg::CRefGeotext1Dlg(QWidget* parent, int disable)
    : CRefDialog(parent, "6045", QStringLiteral("参考値 : 補正係数"), Keys::Standard) {
    // Row 1 is φ材 with α1 0.0 and α2 1.0; row 2 is Cφ材 or clay with α1 0.5 and α2 1.0.
    m_table = AddTable("6254", {L"α1", L"α2"}, {L"砂または砂質土(φ材)", L"砂質土(Cφ材)または粘性土"},
                       {{L"0.0", L"1.0"}, {L"0.5", L"1.0"}}, QStringLiteral("土質区分"));
    AddSource(kGeotext);
    AddButtons(true);
    // Kept from the template, never shown: applies the factors to every row of the opener.
    auto* all = new QPushButton(QStringLiteral("全段一括代入"), this);
    all->setObjectName(QStringLiteral("6288"));
    all->hide();
    connect(all, &QPushButton::clicked, this, [this] {
        Take(0);
        done(1);
    });
    // With disable nonzero only "代入" is disabled; the hidden all-rows button still has its
    // handler.
    if (disable != 0) AssignButton()->setEnabled(false);
}

void CRefGeotext1Dlg::Take(int selection) {
    // Without a valid active row the alphas keep their earlier values, yet the selection is still
    // recorded.
    const int row = m_table->GetActiveRow();
    if (row >= 1 && row <= m_table->GetMaxRows()) {
        m_dAlpha1 = GridGetDoubleOrUndefined(m_table, 1, row);
        m_dAlpha2 = GridGetDoubleOrUndefined(m_table, 2, row);
    }
    m_nAssignSelection = selection;
}

void CRefGeotext1Dlg::OnAssign() {
    Take(1);
    done(1);
}

// ---- 引き抜けに対する安全率 ----

CRefGeotext2Dlg::CRefGeotext2Dlg(QWidget* parent)
    : CRefDialog(parent, "6046", QStringLiteral("参考値 : 引き抜けに対する安全率"), Keys::Standard) {
    m_table =
        AddTable("6254", {L"常時", L"地震時"}, {L"引き抜けに対する安全率"}, {{L"2.0", L"1.2"}}, QString());
    AddSource(kGeotext);
    AddButtons(true);
}

void CRefGeotext2Dlg::OnAssign() {
    // Both values come from the single row regardless of selection: 2.0 for 常時 and 1.2 for 地震時.
    m_dNormal = GridGetDoubleOrUndefined(m_table, 1, 1);
    m_dQuake = GridGetDoubleOrUndefined(m_table, 2, 1);
    done(1);
}

// ---- 許容浸透量 ----

CRefSoakAllowDlg::CRefSoakAllowDlg(QWidget* parent, int kind, double value)
    : CRefDialog(parent, "7022", QStringLiteral("参考値： 許容浸透量について"), Keys::Standard),
      m_nKind(kind),
      m_dValue(value) {
    AddFigure(QStringLiteral("7023"), 7023);
    AddText(
        QStringLiteral("堤体および基礎地盤からの浸透量は、堤長 100 m あたり 60 (l/min) 以下を目安とする。"));
    // The two units agree: 60 l/min per 100 m is 0.001 m³/s ÷ 100 m, which is 1.0E-5 m³/s/m.
    auto* note = new CExpStatic(QStringLiteral("※1.0E-5(m3/s/m) ( = 60(l/min/100m) ) で代入します。"), this);
    note->setObjectName(QStringLiteral("7303"));
    note->textColour = QColor(0, 0, 192);
    note->setFont(font());
    Body()->addWidget(note);
    // The class has no OnAssign of its own, so the opener reads m_dValue as set here. Kind 1
    // overrides the passed value and shows the note, while other kinds keep the passed value.
    note->setVisible(kind == 1);
    if (kind == 1) m_dValue = 1.0e-5;
    AddSource(kRefValueTameike + QStringLiteral("　P.50"));
    AddButtons(true);
}

// ---- ベントナイトシートの厚さ ----

CRefBentonite2Dlg::CRefBentonite2Dlg(QWidget* parent)
    : CRefDialog(parent, "6065", QStringLiteral("参考値：ベントナイトシートの厚さ"), Keys::EnterNext) {
    Body()->addWidget(MakeMarkupStatic(
        this, "6294",
        QStringLiteral(
            "シートの厚みD{_g}は各メーカーにより異なるが、安全側に考え、k{_vc}が大きくなるように")));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("設定するものとし、各製品の中の最小厚である"), this));
    auto* edit = new CExpEdit(this);
    edit->setObjectName(QStringLiteral("6113"));
    edit->mode = 2;
    edit->decimals = 1;
    edit->minValue = 0.0;
    edit->maxValue = 9999.9;
    edit->textLimit = 5;
    // The edit only displays THICKNESS; with one decimal it reads 6.0.
    edit->setReadOnly(true);
    edit->SetDouble(THICKNESS);
    edit->setMaximumWidth(60);
    row->addWidget(edit);
    row->addWidget(new QLabel(QStringLiteral("(mm)とする。"), this));
    row->addStretch();
    Body()->addLayout(row);
    AddSource(BentoniteManual());
    AddButtons(true);
}

// ---- ベントナイトシートの透水係数 ----

CRefBentonite5Dlg::CRefBentonite5Dlg(QWidget* parent)
    : CRefDialog(parent, "6068", QStringLiteral("参考値：ベントナイトシートの透水係数"), Keys::EnterNext) {
    auto* first = new QHBoxLayout;
    first->addWidget(MakeMarkupStatic(this, "6301",
                                      QStringLiteral("ベントナイト系遮水シートの透水係数 k{_g} はシートの")));
    first->addStretch();
    auto* second = new QHBoxLayout;
    second->addWidget(new QLabel(QStringLiteral("物理的性質より、"), this));
    // The displayed value matches PERMEABILITY_CM, because 5×10⁻¹¹ m/s × 100 = 5×10⁻⁹ cm/s.
    second->addWidget(MakeMarkupStatic(this, "6303", QStringLiteral("5×10{^-11}")));
    second->addWidget(new QLabel(QStringLiteral("(m/s)とする。"), this));
    second->addStretch();
    Body()->addLayout(first);
    Body()->addLayout(second);
    AddSource(BentoniteManual());
    AddButtons(true);
}

// ---- 覆土厚 ----

CRefBentonite7Dlg::CRefBentonite7Dlg(QWidget* parent)
    : CRefDialog(parent, "6071", QStringLiteral("参考値 : ベントナイトシートの覆土厚検討について"),
                 Keys::Standard) {
    AddFigure(QStringLiteral("6070"), 6070);
    AddText(
        QStringLiteral("水位急降下時には、シートの下に残る水圧 (揚圧力) P によってシートと覆土が浮き上がら"
                       "ないよう、覆土の重量が揚圧力に対して次の安全率以上となる覆土厚とする。"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("安全率 Fs ="), this));
    // The shown factor and the value OnAssign returns are kept as separate literals, both 1.2.
    auto* value = new CExpStatic(QStringLiteral("1.2"), this);
    value->setObjectName(QStringLiteral("6309"));
    value->backgroundBrush = QBrush(QColor(255, 255, 184));
    value->frame = true;
    value->setFont(font());
    value->setMinimumWidth(50);
    row->addWidget(value);
    row->addStretch();
    Body()->addLayout(row);
    AddSource(BentoniteManual());
    AddButtons(true);
}

void CRefBentonite7Dlg::OnAssign() {
    // The result is the constant factor shown in the dialog; nothing the user does changes it.
    m_dResult = 1.2;
    done(1);
}
