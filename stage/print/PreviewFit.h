#pragma once
// The page fitting of the print preview: where the paper goes in the page area for a zoom and a
// pan, as a window/viewport mapping of the engine's logical units (twips, y up; the paper runs
// from (0, 0) to (w, -h)).
struct PreviewFit {
    int windowOrgX = 0;
    int windowOrgY = 0;
    int windowExtX = 1;
    int windowExtY = 1;
    int viewportExtX = 1;   // W
    int viewportExtY = -1;  // -H: logical y grows upward
};

// The page area (left, top, right, bottom) in the painted widget's pixels, the paper size in
// twips (the height by its absolute value), the zoom (1 to 8) and the pan offset in pixels.
PreviewFit FitPreviewPage(int left, int top, int right, int bottom, int paperWidth, int paperHeight,
                          double zoom, int panX, int panY);

// The zoom steps: "拡大" and the wheel forward multiply by 1.25 up to 8, the wheel backward by 0.8
// down to 1.
inline constexpr double PREVIEW_ZOOM_MAX = 8.0;
double PreviewZoomIn(double zoom);
double PreviewZoomOut(double zoom);
