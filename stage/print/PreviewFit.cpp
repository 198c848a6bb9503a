/*
 * Fits the zoomed paper into the preview's page area as a window/viewport pair. The axis that
 * needs more twips per pixel sets the scale, and the other axis is widened with the paper centred
 * on it. The pan and a 300-twip border shift the origin. The zoom steps clamp the zoom between 1
 * and the maximum.
 */
#include "stage/print/PreviewFit.h"

#include <algorithm>
#include <cmath>

namespace {

// Truncation toward zero after a nudge of 1e-13 away from zero.
int Trunc(double v) {
    // The nudge lifts a quotient such as 2.99999999999999 to 3 before it is truncated.
    const double nudged = v + (v < 0 ? -1e-13 : v > 0 ? 1e-13 : 0.0);
    return static_cast<int>(std::trunc(nudged));
}

}  // namespace

PreviewFit FitPreviewPage(int left, int top, int right, int bottom, int paperWidth, int paperHeight,
                          double zoom, int panX, int panY) {
    PreviewFit fit;
    const int W = std::max(1, right - left);
    const int H = std::max(1, bottom - top);
    const int pw = Trunc(paperWidth / zoom);
    const int ph = Trunc(std::abs(paperHeight / zoom));
    const double N = static_cast<double>(ph) / H;
    const double O = static_cast<double>(pw) / W;
    int extX = 0, extY = 0, marginX = 0, marginY = 0, shiftX = 0, shiftY = 0;
    if (N >= O) {
        extX = Trunc(W * N);
        extY = ph;
        marginX = Trunc((extX - pw) / 2.0);
        shiftX = Trunc(left * N);
        shiftY = Trunc(top * N);
    } else {
        extX = pw;
        extY = Trunc(H * O);
        marginY = Trunc((extY - ph) / 2.0);
        shiftX = Trunc(left * O);
        shiftY = Trunc(top * O);
    }
    // The pan is 20 twips per pixel, divided by the zoom; the 300-twip border on each side adds
    // 600 to each extent.
    fit.windowOrgX = -Trunc(panX * 20 / zoom) - shiftX - marginX - 300;
    fit.windowOrgY = Trunc(panY * 20 / zoom) + shiftY + marginY + 300;
    fit.windowExtX = std::max(1, extX + 600);
    fit.windowExtY = std::max(1, extY + 600);
    fit.viewportExtX = W;
    fit.viewportExtY = -H;
    return fit;
}

double PreviewZoomIn(double zoom) {
    return std::min(zoom * 1.25, PREVIEW_ZOOM_MAX);
}

double PreviewZoomOut(double zoom) {
    return std::max(zoom * 0.8, 1.0);
}
