#pragma once
// The progress record that a long run shares with the progress window: counts and texts to show,
// and the stop flag that the window's Cancel sets. The core knows the window's controls only
// through the two small interfaces below, so it stays free of the window system.
#include <string>

// A text line of the progress window.
class IProgressText {
public:
    virtual ~IProgressText() = default;
    virtual std::wstring GetText() const = 0;
    virtual void SetText(const std::wstring& text) = 0;
    // Repaints the window that holds the line.
    virtual void InvalidateParent() = 0;
};

// The bar of the progress window.
class IProgressBar {
public:
    virtual ~IProgressBar() = default;
    virtual void GetRange(int& low, int& high) const = 0;
    virtual void SetPos(int pos) = 0;
};

class CProgressInfo {
public:
    int total = 0;  // circle calculations of the run
    int done = 0;   // calculations started so far
    std::wstring title;
    std::wstring detail;
    int stop = 0;                            // nonzero once the user asked to stop
    IProgressText* titleControl = nullptr;   // not owned
    IProgressText* detailControl = nullptr;  // not owned
    IProgressBar* bar = nullptr;             // not owned

    CProgressInfo() = default;
    void Init() { *this = CProgressInfo(); }

    // Shows the record in the bound controls and lets waiting window events run, so that a
    // Cancel reaches the stop flag while the run goes on.
    void UpdateProgress();
    // The bar position for done of total over the range; 64-bit so large runs cannot overflow.
    static int BarPosition(int low, int high, int done, int total);
};
