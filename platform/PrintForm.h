#pragma once
// A report form of the page engine: our own UTF-8 XML file (".gfm" in the folder "PrnFiles"),
// one per form. A form has an orientation and numbered blocks; a block is so many lines high and
// holds fixed labels, text slots, rules, boxes and figure boxes, placed in millimetres from the
// block's top left corner (the left edge of the page body). The folder's README is the format's
// reference and style guide.
#include <map>
#include <memory>
#include <string>
#include <vector>

// Kinds of the items of a block and of a laid-out page; 9 is the figure box the hosts paint into.
inline constexpr int PRINT_ITEM_LABEL = 1;
inline constexpr int PRINT_ITEM_SLOT = 2;
inline constexpr int PRINT_ITEM_LINE = 3;
inline constexpr int PRINT_ITEM_BOX = 4;
inline constexpr int PRINT_ITEM_FIGURE = 9;

inline constexpr int PRINT_PORTRAIT = 1;
inline constexpr int PRINT_LANDSCAPE = 2;

inline constexpr int PRINT_FONT_MINCHO = 0;
inline constexpr int PRINT_FONT_GOTHIC = 1;

inline constexpr int PRINT_ALIGN_LEFT = 0;
inline constexpr int PRINT_ALIGN_CENTER = 1;
inline constexpr int PRINT_ALIGN_RIGHT = 2;

// Page geometry shared by every form (A4, millimetres).
inline constexpr double PRINT_LINE_PITCH = 5.0;
inline constexpr double PRINT_MARGIN_LEFT = 20.0;
inline constexpr double PRINT_MARGIN_RIGHT = 15.0;
inline constexpr double PRINT_MARGIN_TOP = 15.0;
inline constexpr double PRINT_MARGIN_BOTTOM = 15.0;
inline constexpr double PRINT_A4_SHORT = 210.0;
inline constexpr double PRINT_A4_LONG = 297.0;

struct CPrintFormItem {
    int kind = PRINT_ITEM_LABEL;
    // Box of a text or figure, or the ends of a rule (x, y to x + w, y + h).
    double x = 0, y = 0, w = 0, h = 0;
    std::wstring text;  // the label's text, the figure's base name
    int slot = -1;      // slot number of a slot item
    int align = PRINT_ALIGN_LEFT;
    int font = PRINT_FONT_MINCHO;
    double size = 3.5;  // character height, mm
    bool bold = false;
    bool shrink = true;      // a text wider than its box is narrowed to fit
    double lineWidth = 0.2;  // rules and box outlines, mm
    bool operator==(const CPrintFormItem&) const = default;
};

struct CPrintFormBlock {
    double lines = 1;  // height in lines of PRINT_LINE_PITCH
    std::vector<CPrintFormItem> items;
    double Height() const { return lines * PRINT_LINE_PITCH; }
};

class CPrintForm {
public:
    int orientation = PRINT_PORTRAIT;
    std::map<int, CPrintFormBlock> blocks;

    // The block of that id; null when the form has none.
    const CPrintFormBlock* FindBlock(int id) const;

    // Reads a form from the bytes of its file. A damaged or malformed file gives null and a
    // Japanese message; nothing of it is kept.
    static std::unique_ptr<CPrintForm> Parse(const std::string& bytes, std::wstring* message);
    // Reads the file; a missing or unreadable file is an error as above.
    static std::unique_ptr<CPrintForm> Load(const std::wstring& path, std::wstring* message);
};

// The form folder (ending in "/"): beside the running program, one folder up (the build tree) or
// in the installed data folder; empty when there is none.
std::wstring FindPrintFormFolder();
// Tests put a folder of their own in place of the one beside the program (empty restores it).
void SetPrintFormFolderForTesting(const std::wstring& folder);
