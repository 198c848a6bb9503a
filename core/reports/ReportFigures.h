#pragma once
// Figure names of the report pages and the Word figure pictures: what a name designates (side,
// state, pattern, which figure) and which picture slot of the case carries it into Word.
#include <string>
#include <vector>

class CRefPrint;

// Picture slots of the case (CCase::m_Figures).
enum {
    FIGURE_SLOT_SECTION = 0,    // 堤体形状図
    FIGURE_SLOT_PURE1 = 1,      // 堤体純粋形状図1
    FIGURE_SLOT_PURE2 = 2,      // 堤体純粋形状図2
    FIGURE_SLOT_DIMENSION = 3,  // 寸法・断面図
    FIGURE_SLOT_STRAIGHT = 4,   // 堤体形状内的直線図
    FIGURE_SLOT_CASE = 5,       // + 6 pattern + 2 side + state; side 2 (internal) is + 4 + state
    FIGURE_SLOT_SEEPAGE = 47,   // + pattern
    FIGURE_SLOT_GEOTEXT = 54,   // + state
};

// The slot of a case figure; -1 outside patterns 0-6, sides 0-2, states 0-1.
int GetCaseFigureSlot(int pattern, int side, int state);

// The figure families a name designates.
enum class FigureKind {
    None,       // nothing is drawn
    Section,    // 堤体形状図: the section with the patterns' water and seepage lines
    Straight,   // 堤体形状内的直線図: the same with the straight slip line of the cover soil
    Pure,       // 堤体純粋形状図1/2: the section without patterns (Word)
    Dimension,  // 寸法・断面図: the section without patterns
    Result,     // a slip-circle figure of one side, state and pattern
    Seepage,    // the seepage line of one pattern
};

// A decoded figure name. The indices are searched in the whole name, base name included: side 0
// when it holds "上", else 1 for "下"; state 0 for "常", else 1 for "地"; pattern the first of
// "0" … "6" it holds (in that order); -1 where none is found. The standard letter is not read.
struct CFigureName {
    FigureKind kind = FigureKind::None;
    int side = -1;
    int state = -1;
    int pattern = -1;
    bool slice = false;  // スライス図_: the slices of the chosen circle, zoomed
    bool internal = false;  // 計算書・内的円弧 or 堤体形状内的円弧図_: the circles in the cover soil
    double textRate = 1.0;         // factor on the figure's text sizes
    int gridOption = 0;            // 1: the grid's labels follow the text rate
    bool soilTable = false;        // the soil-property table beside the figure
    bool geotextOne = false;       // ジオテキ個別_: the chosen circle without slices
    bool frameOnlyIfNoFs = false;  // Word: an empty framed picture when there is no minimum
    bool areaBySide = false;       // Word 円弧範囲_: the side's own area, never the cover soil's
};

// The figure of a box on a paper page (report kind from the print selection: the soil table of
// the cross-section pages).
CFigureName DecodePaperFigureName(const std::wstring& name, int reportKind);
// The figure of a Word picture name.
CFigureName DecodeWordFigureName(const std::wstring& name);
// The slot a Word picture name is rendered into; -1 for a name that renders nothing.
int GetWordFigureSlot(const std::wstring& name);

// The names the Word report of the selection needs, in order. `sliceAvailable[state]` says
// whether the chosen circle has slices in that state (slice mode); `shownPattern` is the pattern
// the result display shows.
std::vector<std::wstring> GetWordFigureNames(const CRefPrint& print, int standard, int patternCount,
                                             int printSide, int shownPattern, const bool sliceAvailable[2]);
