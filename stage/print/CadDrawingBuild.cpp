/*
 * Builds one CAD sheet of the active case into a sink. Build works out the sheet geometry (centre,
 * world metres per paper millimetre, paper and inner rectangles) into members that every Draw step
 * then reads. DefineLayers writes each settings row's run-time layer and pen numbers, which UseRow
 * later makes current, so it must run before any drawing. Each drawing step returns at once when
 * its row's output flag is off, and the steps run in a fixed order after the sink is cleared.
 */
#include "stage/print/CadDrawingBuild.h"

#include <cmath>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/model/CCadSetting.h"
#include "core/model/CReg.h"
#include "platform/TextEncoding.h"

namespace {

// Angle in radians for the x-axis labels, which stand upright.
constexpr double kHalfPi = 1.57079632679489661923;

constexpr int kCentreTop = cadalign::CENTRE_TOP;
constexpr int kCentreBottom = cadalign::CENTRE_BOTTOM;
constexpr int kRightMiddle = cadalign::RIGHT_MIDDLE;

constexpr int kCadDrawingBuildWhite = 0xFFFFFF;

}  // namespace

CCadDrawingBuild::CCadDrawingBuild(ICadSink& sink, CCadSetting& setting, const CReg& reg, CCase& c)
    : m_sink(sink), m_setting(setting), m_reg(reg), m_case(c) {}

// Floors the lowest ground-line height to a multiple of 10: 23.7 gives 20 and -3.2 gives -10. A
// height of exactly 0 or an undefined one comes back as it is.
double CCadDrawingBuild::AutoDL(const CCase& c) {
    const CDanmenTikei* terrain = c.GetCurrentCaseDanmen();
    if (terrain == nullptr) return UNDEF_VALUE;
    double lo = UNDEF_VALUE, hi = UNDEF_VALUE;
    terrain->m_groundLine.GetRangeY(lo, hi);
    if (lo == 0.0 || !IsValidValue(lo)) return lo;
    return std::floor(lo / 10.0) * 10.0;
}

CadPoint CCadDrawingBuild::AutoCenter(const CCase& c) {
    const CDPoint centre = c.m_PrmGrid.GetCenter();
    return {centre.x, centre.y};
}

// Each character is converted on its own, and one the code page cannot hold counts as a single
// byte. So "DL" gives 2 and a full-width character adds 2.
int CCadDrawingBuild::MultibyteLength(const std::wstring& text) {
    int bytes = 0;
    for (wchar_t ch : text) {
        const auto one = WideToCp932(std::wstring(1, ch));
        bytes += one ? static_cast<int>(one->size()) : 1;
    }
    return bytes;
}

// Rows are indexed by the cadrow numbers themselves, 1 to 24.
const CLayerSetting& CCadDrawingBuild::Row(int row) const {
    return m_setting.m_Layer[row];
}

// The layer and pen numbers are the ones DefineLayers stored. On a row that shares another row's
// name, the pen is ICadSink::LAYER_PEN.
bool CCadDrawingBuild::UseRow(int row) {
    const CLayerSetting& layer = Row(row);
    if (layer.m_nOutput == 0) return false;
    m_sink.SetLayer(layer.m_nLayerID[0]);
    m_sink.SetPen(layer.m_nLayerID[1]);
    return true;
}

// Points to millimetres (1 pt = 25.4/72 mm), then snapped to the nearest size the settings allow:
// 10 pt gives about 3.53 mm before snapping.
double CCadDrawingBuild::TextSize(double points) const {
    return CCadSetting::GetNearTextSize(points * 25.4 / 72.0);
}

void CCadDrawingBuild::Text(const std::wstring& text, double x, double y, double size, double angle,
                            int align) {
    // Text width and height both take size, and each text is ended as a figure of its own.
    m_sink.Text(text, x, y, size, size, 0.0, angle, align);
    m_sink.EndFigure();
}

void CCadDrawingBuild::Polyline(std::initializer_list<CadPoint> points) {
    m_sink.BeginPolyline();
    for (const CadPoint& p : points)
        m_sink.AddVertex(p.x, p.y);
    m_sink.EndFigure();
}

void CCadDrawingBuild::Polyline(const std::vector<CadPoint>& points) {
    m_sink.BeginPolyline();
    for (const CadPoint& p : points)
        m_sink.AddVertex(p.x, p.y);
    m_sink.EndFigure();
}

// Invalid vertices are skipped. The closing vertex is added only when the first one is valid and
// the figure is not already closed.
void CCadDrawingBuild::Polyline(const CDPoly& poly, bool closed, int fill) {
    m_sink.BeginPolyline();
    const int n = poly.GetSize();
    for (int i = 0; i < n; ++i) {
        // An undefined vertex would reach the file at -9e32.
        const CDPoint p = poly.GetPoint(i);
        if (p.IsValid()) m_sink.AddVertex(p.x, p.y);
    }
    if (closed && n > 1) {
        const CDPoint first = poly.GetPoint(0), last = poly.GetPoint(n - 1);
        if (first.IsValid() && (first.x != last.x || first.y != last.y)) m_sink.AddVertex(first.x, first.y);
    }
    if (fill != -1) m_sink.SetFillColor(fill);
    m_sink.EndFigure();
}

int CCadDrawingBuild::ShownPattern() const {
    return m_case.m_PrmResult.m_ShowKey.pattern;
}

int CCadDrawingBuild::ShownState() const {
    return m_case.m_PrmResult.m_ShowKey.drawMode;
}

// Layers and pens must exist before the first drawing step, because UseRow reads the IDs that
// DefineLayers stores in the rows.
void CCadDrawingBuild::Build(bool full) {
    // An undefined centre would put the sheet at -9e32: it takes the automatic centre instead.
    const CadPoint autoCenter = AutoCenter(m_case);
    m_cx = IsValidValue(m_setting.m_dCenterX) ? m_setting.m_dCenterX : autoCenter.x;
    m_cy = IsValidValue(m_setting.m_dCenterY) ? m_setting.m_dCenterY : autoCenter.y;
    // An automatic centre can be undefined too when the case has no grid, so the origin is the
    // last fallback.
    if (!IsValidValue(m_cx)) m_cx = 0.0;
    if (!IsValidValue(m_cy)) m_cy = 0.0;
    const double w = m_setting.GetSizeX(), h = m_setting.GetSizeY(), margin = m_setting.GetYohaku();
    const int n = m_setting.GetScales();
    // With a scale of 500, m_s is 0.5. An A3 width of 420 mm then spans 210 m, so m_paperLeft is
    // m_cx - 105. The inner frame sits the margin, also scaled by m_s, inside each edge.
    m_s = n / 1000.0;
    m_paperLeft = m_cx - m_s * w / 2;
    m_paperRight = m_cx + m_s * w / 2;
    m_paperBottom = m_cy - m_s * h / 2;
    m_paperTop = m_cy + m_s * h / 2;
    m_innerLeft = m_cx - m_s * (w / 2 - margin);
    m_innerRight = m_cx + m_s * (w / 2 - margin);
    m_innerBottom = m_cy - m_s * (h / 2 - margin);
    m_innerTop = m_cy + m_s * (h / 2 - margin);

    // The sink is cleared first, so a rebuild after a settings change replaces the earlier drawing
    // rather than adding to it.
    m_sink.Clear();
    m_sink.SetPaper(m_setting.m_nPaper, 1, 10.0, 0.0, 0.0);
    m_sink.PlacePaper(1, w / 2, h / 2, m_cx, m_cy);
    m_sink.SetScale(n);
    m_sink.ApplyScale();
    DefineLayers();
    DefineRunPens();

    DrawPaperFrame();
    DrawInnerFrame();
    DrawSection();
    // The slip circles and the slice info are skipped here when their rows are off. The other
    // steps check their own rows inside.
    if (Row(cadrow::SLIP).m_nOutput != 0) DrawSlipCircles();
    DrawWaterLoadsMeasures();
    DrawQuantityTables();
    DrawAreasAndContours();
    DrawDimensions();
    DrawSoilTable();
    DrawSliceFigures();
    if (Row(cadrow::SLICE_INFO_UP).m_nOutput != 0 || Row(cadrow::SLICE_INFO_DOWN).m_nOutput != 0)
        DrawSliceInfo();
    DrawTitle();
    DrawDatumMarks();
    DrawScale();
    if (full) m_sink.ResetView();
}

void CCadDrawingBuild::DefineLayers() {
    // IDs are reset first. A row whose name lookup answers -1 keeps the reset IDs, and UseRow then
    // passes those reset values to the sink.
    m_setting.ResetLayerID();
    int k = 1;
    // k numbers only the layers defined in this run, so two rows with the same name get one layer
    // and one pen.
    for (int row = 1; row <= cadrow::COUNT; ++row) {
        CLayerSetting& layer = m_setting.m_Layer[row];
        const int answer = m_sink.GetLayer(layer.m_strLayer);
        if (answer == ICadSink::LAYER_UNDEFINED) {
            m_sink.DefineLayer(k, layer.m_strLayer, layer.m_strLayer);
            // Paper shows white lines black; the screen shows black lines white.
            const int paperColor = layer.m_nColor == kCadDrawingBuildWhite ? 0 : layer.m_nColor;
            const int screenColor = layer.m_nColor == 0 ? kCadDrawingBuildWhite : layer.m_nColor;
            // Pen thickness is the row's thickness plus one.
            const int pen = m_sink.DefinePen(layer.m_strLayer, layer.m_nValue, layer.m_nThick + 1, paperColor,
                                             screenColor);
            m_sink.BindLayerPen(k, pen);
            layer.m_nLayerID[0] = k;
            layer.m_nLayerID[1] = pen;
            ++k;
        } else if (answer != -1) {
            // A name an earlier row defined: this row draws with that row's layer and pen.
            layer.m_nLayerID[0] = answer;
            layer.m_nLayerID[1] = ICadSink::LAYER_PEN;
        }
    }
}

void CCadDrawingBuild::DefineRunPens() {
    // The radius pen has a fixed colour and does not depend on any row. The water pen takes the
    // WATER row's colour unchanged, with no black/white swap.
    m_pens.radius = m_sink.DefinePen(L"D-WORK-ARCR", 2, 1, 0xFF00FF, 0xFF00FF);
    const CLayerSetting& water = Row(cadrow::WATER);
    m_pens.water = m_sink.DefinePen(L"D-WORK-WL", 0, water.m_nThick + 1, water.m_nColor, water.m_nColor);
    const CResultShowKey& key = m_case.m_PrmResult.m_ShowKey;
    // One contour pen for each level colour of the current result display.
    for (int i = 0; i < CResultShowKey::LEVEL_COUNT; ++i) {
        const int color = static_cast<int>(key.colours[i]);
        m_pens.contour[i] = m_sink.DefinePen(L"D-WORK-CONTOUR", 0, 1, color, color);
    }
    m_pens.areaLabel = m_sink.DefinePen(L"D-WORK-ARCAREA", 0, 1, -1, -1);
}

void CCadDrawingBuild::DrawPaperFrame() {
    if (!UseRow(cadrow::PAPER)) return;
    Polyline({{m_paperRight, m_paperTop},
              {m_paperLeft, m_paperTop},
              {m_paperLeft, m_paperBottom},
              {m_paperRight, m_paperBottom},
              {m_paperRight, m_paperTop}});
}

void CCadDrawingBuild::DrawInnerFrame() {
    if (!UseRow(cadrow::FRAME)) return;
    Polyline({{m_innerRight, m_innerTop},
              {m_innerLeft, m_innerTop},
              {m_innerLeft, m_innerBottom},
              {m_innerRight, m_innerBottom},
              {m_innerRight, m_innerTop}});
}

void CCadDrawingBuild::DrawTitle() {
    if (!UseRow(cadrow::TITLE)) return;
    const double f = m_setting.GetFontSizeTimes();
    const double value = Row(cadrow::TITLE).m_dValue;
    // The title height is the font factor times the row value over 100, and the scale note is half
    // of that. With a factor of 1 and a value of 500, these are 5 and 2.5 before snapping.
    const double titleSize = CCadSetting::GetNearTextSize(f * value / 100.0);
    const double noteSize = CCadSetting::GetNearTextSize(f * value / 200.0);
    const double margin = m_setting.GetYohaku();
    Text(m_setting.m_strTitle, m_cx, m_innerTop - m_s * margin, titleSize, 0.0, kCentreTop);
    const int bytes = MultibyteLength(m_setting.m_strTitle);
    // The note starts to the right of the centred title. For a 20-byte title of size 5 at m_s 0.5,
    // that is (20/4 + 4) × 5 × 0.5 = 22.5 m right of m_cx.
    const double x = m_cx + (bytes / 4.0) * titleSize * m_s + 4.0 * titleSize * m_s;
    Text(m_setting.GetPaperScaleInfo(), x, m_innerTop - (noteSize + margin) * m_s, noteSize, 0.0, kCentreTop);
}

void CCadDrawingBuild::DrawDatumMarks() {
    const bool marks = Row(cadrow::DL_MARK).m_nOutput != 0;
    const bool texts = Row(cadrow::DL_TEXT).m_nOutput != 0;
    if (!marks && !texts) return;
    // An emptied datum draws no marks (the dialog gives an undefined one the automatic datum on
    // opening).
    const double dl = m_setting.m_dDL;
    const CDanmenTikei* terrain = m_case.GetCurrentCaseDanmen();
    if (!IsValidValue(dl) || terrain == nullptr) return;
    double xmin = UNDEF_VALUE, xmax = UNDEF_VALUE;
    terrain->m_groundLine.GetRangeX(xmin, xmax);
    if (!IsValidValue(xmin) || !IsValidValue(xmax)) return;
    const double e = TextSize(m_reg.m_RefDraw.m_nFontSize);
    if (UseRow(cadrow::DL_MARK)) {
        // Each mark runs 7 text heights inward from an end of the ground line. The label is
        // centred over it at 3.5 heights.
        Polyline({{xmin, dl}, {xmin + 7.0 * e * m_s, dl}});
        Polyline({{xmax, dl}, {xmax - 7.0 * e * m_s, dl}});
    }
    if (UseRow(cadrow::DL_TEXT)) {
        const std::wstring text = L"DL＝" + DoubleToStr(dl, 2);
        Text(text, xmin + 3.5 * e * m_s, dl, e, 0.0, kCentreBottom);
        Text(text, xmax - 3.5 * e * m_s, dl, e, 0.0, kCentreBottom);
    }
}

void CCadDrawingBuild::DrawScale() {
    const bool lines = Row(cadrow::SCALE).m_nOutput != 0;
    const bool labels = Row(cadrow::SCALE_TEXT).m_nOutput != 0;
    if (!lines && !labels) return;
    const CPrmGrid& grid = m_case.m_PrmGrid;
    const double xmin = grid.m_dXmin, ymin = grid.m_dYmin, xmax = grid.m_dXmax, ymax = grid.m_dYmax;
    if (!IsValidValue(xmin) || !IsValidValue(ymin) || !IsValidValue(xmax) || !IsValidValue(ymax)) return;
    const double px = grid.m_dLabelPitchX, py = grid.m_dLabelPitchY;
    auto whole = [](double p) { return !IsValidValue(p) || p == std::round(p); };
    // Labels get one decimal only when a defined pitch is fractional: pitches 10 and 2.5 give one
    // decimal, 10 and 5 give none.
    const int decimals = whole(px) && whole(py) ? 0 : 1;
    const double e = TextSize(m_reg.m_RefDraw.m_nFontSize);
    // Ticks are 3 paper millimetres long, and labels sit 4 millimetres from the axis whatever the
    // scale.
    const double tick = 3.0 * m_s, away = 4.0 * m_s;
    // Adding 0.0 turns -0.0 into +0.0, so an axis through zero is not labelled "-0".
    auto label = [decimals](double v) { return DoubleToStr(v + 0.0, decimals); };

    // The axis is an L along the left and bottom edges of the grid range, drawn only when the
    // SCALE row is on.
    if (UseRow(cadrow::SCALE)) Polyline({{xmin, ymax}, {xmin, ymin}, {xmax, ymin}});
    // A pitch of zero or below (or undefined) would never reach the end of the axis: that axis gets
    // no ticks.
    for (double u : CPrmGrid::GetStepPositions(xmin, xmax, px)) {
        if (UseRow(cadrow::SCALE)) Polyline({{u, ymin}, {u, ymin - tick}});
        // The rotated x labels are right-aligned, so with the quarter-turn they hang below their
        // ticks.
        if (UseRow(cadrow::SCALE_TEXT)) Text(label(u), u, ymin - away, e, kHalfPi, kRightMiddle);
    }
    for (double v : CPrmGrid::GetStepPositions(ymin, ymax, py)) {
        if (UseRow(cadrow::SCALE)) Polyline({{xmin, v}, {xmin - tick, v}});
        if (UseRow(cadrow::SCALE_TEXT)) Text(label(v), xmin - away, v, e, 0.0, kRightMiddle);
    }
}
