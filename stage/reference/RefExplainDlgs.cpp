#include "stage/reference/RefExplainDlgs.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/embankment/CPrmDam.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/model/ModelPictures.h"
#include "stage/reference/RefValueDlgs.h"

namespace {

const QString kTameike = QStringLiteral("土地改良事業設計指針　「ため池整備」　平成27年5月");

// A figure that the bitmap id names, marked with that id for the tests.
QLabel* Figure(CRefDialog* dlg, QLabel* label, int bitmap) {
    label->setProperty("bitmap", bitmap);
    (void)dlg;
    return label;
}

// The numbering of the sheet's points on a sketch of the upstream slope: the sheet as entered
// (0, 1, 2, …), or the no-pass line that continues it to the left edge and up to the surface.
QImage DrawSheetNumbering(bool noPassLine) {
    QImage image(420, 190, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygonF ground = {QPointF(10, 150), QPointF(120, 150), QPointF(300, 40), QPointF(410, 40)};
    QPolygonF body = ground;
    body << QPointF(410, 180) << QPointF(10, 180);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 205, 120));
    p.drawPolygon(body);
    p.setPen(QPen(Qt::black, 1));
    p.drawPolyline(ground);
    // The sheet a little below the slope, from its foot to near the crest.
    QPolygonF sheet = {QPointF(100, 162), QPointF(140, 162), QPointF(195, 128), QPointF(250, 94)};
    QPolygonF drawn = sheet;
    if (noPassLine) {
        drawn.prepend(QPointF(10, 162));
        drawn.append(QPointF(272, 58));
    }
    p.setPen(QPen(QColor(0, 0, 192), 3));
    p.drawPolyline(drawn);
    QFont f = p.font();
    f.setPixelSize(12);
    p.setFont(f);
    for (int i = 0; i < drawn.size(); ++i) {
        const QPointF pt = drawn[i];
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::red);
        p.drawEllipse(pt, 3.5, 3.5);
        QString label = QString::number(i);
        if (noPassLine && i == 0) label = QStringLiteral("左端");
        if (noPassLine && i == drawn.size() - 1) label = QStringLiteral("上端");
        p.drawText(QRectF(pt.x() - 30, pt.y() - 24, 60, 16), Qt::AlignCenter, label);
    }
    p.setPen(Qt::black);
    p.drawText(
        QRectF(10, 4, 400, 18), Qt::AlignLeft,
        noPassLine ? QStringLiteral("ベントナイト不通過線") : QStringLiteral("ベントナイトシート座標"));
    return image;
}

// The excess pore-pressure ratio Lu against the liquefaction resistance factor FL, as the
// liquefaction calculation takes it: 1 below FL 1, FL to the power -7 from there.
QImage DrawFlLuGraph() {
    QImage image(400, 250, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot(60, 20, 310, 180);
    auto at = [&plot](double fl, double lu) {
        return QPointF(plot.left() + fl / 2.0 * plot.width(), plot.bottom() - lu * plot.height());
    };
    QFont f = p.font();
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(QPen(QColor(200, 200, 200), 1));
    for (int i = 1; i <= 4; ++i) {
        p.drawLine(at(0.5 * i, 0.0), at(0.5 * i, 1.0));
        p.drawLine(at(0.0, 0.25 * i), at(2.0, 0.25 * i));
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(plot);
    for (int i = 0; i <= 4; ++i) {
        const QPointF x = at(0.5 * i, 0.0);
        p.drawText(QRectF(x.x() - 20, x.y() + 4, 40, 16), Qt::AlignCenter, QString::number(0.5 * i, 'f', 1));
        const QPointF y = at(0.0, 0.25 * i);
        p.drawText(QRectF(y.x() - 44, y.y() - 8, 38, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(0.25 * i, 'f', 2));
    }
    p.drawText(QRectF(plot.left(), plot.bottom() + 22, plot.width(), 18), Qt::AlignCenter,
               QStringLiteral("液状化に対する抵抗率 FL"));
    p.save();
    p.translate(14, plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-90, -8, 180, 16), Qt::AlignCenter, QStringLiteral("過剰間隙水圧比 Lu"));
    p.restore();
    QPolygonF curve;
    curve << at(0.0, 1.0) << at(1.0, 1.0);
    for (int i = 1; i <= 100; ++i) {
        const double fl = 1.0 + i / 100.0;
        curve << at(fl, std::pow(fl, -7.0));
    }
    p.setPen(QPen(QColor(0, 0, 192), 2));
    p.drawPolyline(curve);
    return image;
}

// A slip circle closed by a tension crack: the circle is cut where it meets the crack depth (a
// constant depth below the surface, or a drawn depth line) and closed by a vertical crack face.
QImage DrawTensionCrack(bool depthLine) {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Ground: crest on the left, slope down to the right.
    const QPolygonF ground = {QPointF(10, 50), QPointF(110, 50), QPointF(230, 150), QPointF(290, 150)};
    QPolygonF body = ground;
    body << QPointF(290, 190) << QPointF(10, 190);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 205, 120));
    p.drawPolygon(body);
    p.setPen(QPen(Qt::black, 1));
    p.drawPolyline(ground);
    // The crack depth: 25 px below the crest, or a drawn line with its vertices.
    QPolygonF depth;
    if (depthLine)
        depth = {QPointF(10, 68), QPointF(60, 82), QPointF(120, 76), QPointF(170, 110)};
    else
        depth = {QPointF(10, 75), QPointF(110, 75), QPointF(170, 125)};
    p.setPen(QPen(QColor(0, 128, 0), 1.5, Qt::DashLine));
    p.drawPolyline(depth);
    if (depthLine) {
        p.setBrush(QColor(0, 128, 0));
        for (const QPointF& v : depth)
            p.drawEllipse(v, 2.5, 2.5);
    }
    // The slip circle from where it leaves the slope up to the crack depth, then the crack face.
    auto along = [](const QPolygonF& line, double x) {
        for (int k = 1; k < line.size(); ++k)
            if (x >= line[k - 1].x() && x <= line[k].x())
                return line[k - 1].y() + (line[k].y() - line[k - 1].y()) * (x - line[k - 1].x()) /
                                             (line[k].x() - line[k - 1].x());
        return x < line.first().x() ? line.first().y() : line.last().y();
    };
    const QPointF centre(160, 20);
    const double radius = 135.0;
    QPolygonF arc;
    double crackX = 0.0;
    for (int i = 0; i <= 360; ++i) {
        const double a = i * 0.5 * 3.14159265358979 / 180.0;  // from the right, below the centre
        const QPointF pt(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a));
        if (arc.isEmpty() && pt.y() < along(ground, pt.x())) continue;
        arc << pt;
        if (pt.x() < centre.x() && pt.y() <= along(depth, pt.x())) {
            crackX = pt.x();
            break;
        }
    }
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawPolyline(arc);
    p.drawLine(QPointF(crackX, arc.last().y()), QPointF(crackX, 50));
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(crackX + 4, 24, 120, 16), Qt::AlignLeft, QStringLiteral("テンションクラック"));
    p.setPen(QColor(0, 128, 0));
    p.drawText(QRectF(12, depthLine ? 86 : 80, 120, 16), Qt::AlignLeft,
               depthLine ? QStringLiteral("深さライン") : QStringLiteral("地表からの深さ"));
    return image;
}

}  // namespace

CRefBentonite1Dlg::CRefBentonite1Dlg(QWidget* parent)
    : CRefExplainDlg(parent, "6064", QStringLiteral("解説 : 仮想傾斜遮水性ゾーンについて")) {
    Figure(
        this,
        AddFigure(QStringLiteral("6060"), QStringLiteral("ベントナイトシートを、同じ遮水性をもつ厚さ Dc の\n"
                                                         "仮想傾斜遮水性ゾーンに置き換えて浸潤線を求める。")),
        6060);
    AddSource(BentoniteManual(QStringLiteral("P.14")));
    AddButtons(false);
}

CRefBentonite4Dlg::CRefBentonite4Dlg(QWidget* parent, int kind)
    : CRefExplainDlg(parent, "6067", QStringLiteral("参考 : ベントナイトシート座標について")) {
    AddText(QStringLiteral("ベントナイトシート座標の点番号の関係は下図のように対応します。"));
    QLabel* sheet =
        Figure(this,
               AddFigure(QStringLiteral("6310"),
                         QStringLiteral("ベントナイトシート座標の点番号\n(左端から上端へ 0, 1, 2, …)")),
               6061);
    QLabel* line = Figure(this,
                          AddFigure(QStringLiteral("6311"),
                                    QStringLiteral("ベントナイト不通過線の点番号\n(左端, 1, 2, …, 上端)")),
                          6076);
    for (QLabel* figure : {sheet, line}) {
        const QImage image = DrawSheetNumbering(figure == line);
        figure->setPixmap(QPixmap::fromImage(image));
        figure->setMinimumSize(image.size() + QSize(2 * figure->margin() + 4, 2 * figure->margin() + 4));
    }
    sheet->setVisible(kind != 1);
    line->setVisible(kind == 1);
    AddButtons(false);
}

CRefBentonite6Dlg::CRefBentonite6Dlg(QWidget* parent)
    : CRefExplainDlg(
          parent, "6069",
          QStringLiteral("解説 : ベントナイトシートの根入れ長さの検討について (人工ブランケット)")) {
    Figure(this,
           AddFigure(QStringLiteral("6063"),
                     QStringLiteral("人工ブランケットとしてのベントナイトシートの根入れ長さ")),
           6063);
    AddText(QStringLiteral("シートを上流側の池底に敷き延ばし、浸透路長を確保して基礎地盤の浸透を抑える。"));
    AddSource(BentoniteManual(QStringLiteral("P.9-11")));
    AddButtons(false);
}

CRefBentonite9Dlg::CRefBentonite9Dlg(QWidget* parent)
    : CRefExplainDlg(parent, "3045", QStringLiteral("注意 : ベントナイトシート座標の任意入力について")) {
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("3031"));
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
    AddText(QStringLiteral(
        "シートの根入れ長さは、シート端部を回り込む浸透路長が必要な長さ以上となるように定める。"));
    AddText(
        QStringLiteral("浸透路長は、水平方向の長さと鉛直方向の長さに重みを付けて合計した加重クリープ長として"
                       "求める。"));
    Figure(this, AddFigure(QStringLiteral("6077"), QStringLiteral("シート端部を回り込む浸透路長")), 6077);
    AddSource(BentoniteManual(QStringLiteral("P.9-P.11")));
    AddButtons(false);
}

CRefCalcLowerSideDlg::CRefCalcLowerSideDlg(QWidget* parent)
    : CRefExplainDlg(parent, "7045", QStringLiteral("解説： 堤体下流の安定計算について")) {
    Figure(this,
           AddFigure(QStringLiteral("7051"), QStringLiteral("下流側に湛水がある場合の下流側斜面の安定計算\n"
                                                            "(滑動力には飽和重量を用いる)")),
           7051);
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
    for (const auto& [bitmap, title] : {std::pair{6037, QStringLiteral("(右上がり斜面の場合)")},
                                        std::pair{6038, QStringLiteral("(左上がり斜面の場合)")}}) {
        auto* column = new QVBoxLayout;
        QLabel* f = AddFigure(QString::number(bitmap),
                              QStringLiteral("すべり円弧のスライスと、その番号の付け方"), column);
        Figure(this, f, bitmap);
        auto* label = new QLabel(title, group);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
        row->addLayout(column);
    }
    Body()->addWidget(group);
    AddButtons(false);
}

CRefLiquidCrackDlg::CRefLiquidCrackDlg(QWidget* parent)
    : CRefExplainDlg(parent, "7044", QStringLiteral("参考： テンションクラックの設定について")) {
    auto* row = new QHBoxLayout;
    for (const auto& [bitmap, title] : {std::pair{7048, QStringLiteral("地表からの深さを入力する場合")},
                                        std::pair{7047, QStringLiteral("深さラインを入力する場合")}}) {
        auto* column = new QVBoxLayout;
        auto* label = new QLabel(title, this);
        column->addWidget(label);
        QLabel* figure = Figure(this, AddFigure(QString::number(bitmap), QString(), column), bitmap);
        const QImage image = DrawTensionCrack(bitmap == 7047);
        figure->setPixmap(QPixmap::fromImage(image));
        figure->setMinimumSize(image.size() + QSize(2 * figure->margin() + 4, 2 * figure->margin() + 4));
        row->addLayout(column);
    }
    Body()->addLayout(row);
    AddText(
        QStringLiteral("※ テンションクラックを設定した場合、クラックの発生しない円弧は計算いたしません。"));
    AddButtons(false);
}

CRefLiquidRLDlg::CRefLiquidRLDlg(QWidget* parent)
    : CRefExplainDlg(parent, "7007", QStringLiteral("参考： FL と Lu の関係について")) {
    QLabel* figure = Figure(this, AddFigure(QStringLiteral("7008"), QString()), 7008);
    const QImage graph = DrawFlLuGraph();
    figure->setPixmap(QPixmap::fromImage(graph));
    figure->setMinimumSize(graph.size() + QSize(2 * figure->margin() + 4, 2 * figure->margin() + 4));
    auto* rule = new CExpStatic(
        QStringLiteral("FL < 1.0 のとき Lu = 1.0、FL ≧ 1.0 のとき Lu = FL{^-7} とする。"), this);
    rule->markup = true;
    rule->setFont(font());
    rule->setMinimumHeight(rule->fontMetrics().height() + 8);
    Body()->addWidget(rule);
    AddButtons(false);
}

CRefStressTotalDlg::CRefStressTotalDlg(QWidget* parent)
    : CRefExplainDlg(parent, "4012", QStringLiteral("解説： 全応力使用について")) {
    Figure(this,
           AddFigure(QStringLiteral("4016"),
                     QStringLiteral("完成直後の安定計算では、施工中に生じる間隙水圧を考慮するため、\n"
                                    "堤体の遮水性材料に全応力の強度定数を用いる。")),
           4016);
    AddSource(kTameike + QStringLiteral("　P.56"));
    AddButtons(false);
}

CRefWaterSikiiDlg::CRefWaterSikiiDlg(QWidget* parent)
    : CRefExplainDlg(parent, "5129", QStringLiteral("参考図： 点Cのしきい距離")) {
    Figure(this,
           AddFigure(QStringLiteral("5140"),
                     QStringLiteral("下流側のゾーン斜面との交点 (点C) が計算で求まらないとき、\n"
                                    "円弧右端からしきい距離以内であれば、円弧右端を交点とみなす。")),
           5140);
    AddButtons(false);
}

CRefWaterSoakBentoSikiDlg::CRefWaterSoakBentoSikiDlg(QWidget* parent)
    : CRefExplainDlg(parent, "5142", QStringLiteral("解説： ベントナイトシート浸潤線の式の内訳")) {
    Figure(this,
           AddFigure(QStringLiteral("5143"), QStringLiteral("ベントナイトシートと仮想傾斜遮水性ゾーン")),
           5143);
    auto* how = new QGroupBox(QStringLiteral("ベントナイトシート工における浸潤線の求め方"), this);
    auto* howLayout = new QVBoxLayout(how);
    AddText(QStringLiteral("ベントナイトシートを、等価透水係数 kvc をもつ厚さ Dc の仮想傾斜遮水性ゾーンに"
                           "置き換え、傾斜遮水ゾーン型と同じ方法で浸潤線を求める。"),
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
    // The sketches: the sample body of the model's nearest type.
    const int sketch[6] = {CPrmDam::TYPE_UNIFORM,   CPrmDam::TYPE_SLOPE,     CPrmDam::TYPE_CENTER,
                           CPrmDam::TYPE_FACEBLOCK, CPrmDam::TYPE_FACEBLOCK, CPrmDam::TYPE_UNIFORM};
    for (int r = 1; r <= 6; ++r) {
        GridSetText(m_table, 2, r, definitions[r - 1]);
        GridSetText(m_table, 3, r, properties[r - 1]);
        GridSetText(m_table, 4, r, remarks[r - 1]);
        auto* picture = new QLabel(m_table);
        picture->setPixmap(QPixmap::fromImage(DrawBodyTypePicture(sketch[r - 1], QSize(110, 56))));
        picture->setAlignment(Qt::AlignCenter);
        m_table->setCellWidget(r - 1, 0, picture);
    }
    // The grid draws each line as it stands: the long texts get their line breaks here.
    for (int r = 1; r <= 6; ++r) {
        m_table->Col = 2;
        m_table->Row = r;
        m_table->SetText(WrapText(definitions[r - 1], 15));
        m_table->Col = 4;
        m_table->SetText(WrapText(remarks[r - 1], 9));
        std::wstring lines;
        std::wstring text = properties[r - 1];
        size_t start = 0;
        while (start <= text.size()) {
            const size_t end = std::min(text.find(L'\n', start), text.size());
            if (!lines.empty()) lines += L'\n';
            lines += WrapText(text.substr(start, end - start), 19);
            start = end + 1;
        }
        m_table->Col = 3;
        m_table->SetText(lines);
    }
    m_table->setColumnWidth(0, 120);
    m_table->resizeColumnsToContents();
    m_table->setColumnWidth(0, 120);
    m_table->resizeRowsToContents();
    int width = m_table->verticalHeader()->sizeHint().width() + 2 * m_table->frameWidth() + 4;
    for (int c = 0; c < 4; ++c)
        width += m_table->columnWidth(c);
    int height = m_table->horizontalHeader()->sizeHint().height() + 2 * m_table->frameWidth() + 4;
    const int line = m_table->fontMetrics().lineSpacing();
    for (int r = 0; r < 6; ++r) {
        int lines = 1;
        for (int c = 2; c <= 4; ++c) {
            const std::wstring text = GridGetText(m_table, c, r + 1);
            lines = std::max(lines, static_cast<int>(std::count(text.begin(), text.end(), L'\n')) + 1);
        }
        m_table->setRowHeight(r, std::max(lines * line + 8, 62));
        height += m_table->rowHeight(r);
    }
    m_table->setMinimumSize(width, std::min(height, 640));
    m_keyTable = m_table;
    Body()->addWidget(m_table, 1);
    AddSource(QStringLiteral("土地改良事業設計指針　「ため池整備」　平成27年5月　P.40"));
    AddButtons(false);
}

// ---- 浸潤線 ----

CRefWaterSoakDlg::CRefWaterSoakDlg(QWidget* parent, const CPrmDam* dam, int standard, int bodyType)
    : CRefExplainDlg(parent, "5084", QStringLiteral("解説： 浸潤線について")) {
    Build(bodyType >= 0 ? bodyType : (dam != nullptr ? dam->m_nType : 0), standard);
}

CRefWaterSoakDlg::CRefWaterSoakDlg(const StageContext& context)
    : CRefExplainDlg(context.parent, "5084", QStringLiteral("解説： 浸潤線について")) {
    const CCase* c = context.activeCase;
    Build(c != nullptr ? c->GetCurrentDam()->m_nType : 0, c != nullptr ? c->m_PrmReference.m_nStandard : 0);
}

void CRefWaterSoakDlg::Build(int type, int standard) {
    if (type < 0 || type > 4) type = 0;
    m_upper = 5009 + type;
    m_lower = type == 1 && standard == 2 ? 5139 : 5111 + type;
    const wchar_t* names[5] = {L"均一型", L"傾斜遮水ゾーン型", L"中心遮水ゾーン型", L"表面遮水壁型",
                               L"ベントナイトシート工法"};
    auto* upper = new QLabel(this);
    upper->setObjectName(QStringLiteral("5217"));
    upper->setProperty("bitmap", m_upper);
    upper->setFrameShape(QFrame::Box);
    upper->setAlignment(Qt::AlignCenter);
    if (type <= 3) {
        upper->setPixmap(QPixmap::fromImage(DrawBodyTypePicture(type, QSize(420, 150))));
    } else {
        upper->setMinimumSize(420, 150);
        upper->setText(QStringLiteral("［図］\nベントナイトシート工法: 上流側法面にシートを敷設し覆土する"));
    }
    Body()->addWidget(upper);
    const wchar_t* lines[5] = {
        L"基本放物線 (カサグランデの方法) により、上流側の水際から下流側法尻へ向かう浸潤線を求める。",
        L"遮水性ゾーン内の浸潤線を求め、下流側ゾーンとの境界 (点C) から下流側の浸潤線を求める。",
        L"堤体中心の遮水性ゾーン内で浸潤線を求め、下流側ゾーンでは低い位置を通るものとする。",
        L"遮水壁の背面から、下流側の排水位置へ向かう浸潤線を求める。",
        L"シートを仮想傾斜遮水性ゾーンに置き換え、傾斜遮水ゾーン型と同じ方法で浸潤線を求める。",
    };
    QString lower =
        QString::fromWCharArray(names[type]) + QStringLiteral(" : ") + QString::fromWCharArray(lines[type]);
    if (m_lower == 5139)
        lower = QStringLiteral(
            "傾斜遮水ゾーン型 (フィルダム編) : 遮水性ゾーン内の浸潤線を求め、"
            "下流側の透水性ゾーン内は水平に近い浸潤線とする。");
    Figure(this, AddFigure(QStringLiteral("5245"), lower), m_lower);
    auto* row = new QHBoxLayout;
    auto* slope = new QPushButton(QStringLiteral("参考 : 傾斜遮水ゾーンの浸潤線"), this);
    slope->setObjectName(QStringLiteral("5413"));
    slope->hide();
    m_formula = new QPushButton(QStringLiteral("式の内訳"), this);
    m_formula->setObjectName(QStringLiteral("5414"));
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
