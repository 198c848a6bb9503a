#pragma once
// The page engine of the paper reports. The report chapters fill numbered text slots and append
// blocks of forms (SetStart, SetPage, SetReturn, SetEnd); the engine lays the blocks out on A4
// pages and keeps them. The hosts (print preview, printing) paint the pages with the Qt renderer
// and paint a figure into each figure box. No Qt here.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/PrintForm.h"

// One item of a laid-out page, in millimetres from the paper's top left corner.
struct CPrintItem {
    int kind = PRINT_ITEM_LABEL;
    std::wstring text;                      // the label's or slot's text as filled, or the figure box's name
    const CPrintFormItem* style = nullptr;  // position and look in its form (owned by the engine)
    double x = 0, y = 0, w = 0, h = 0;
};

// Where one block went: its form, block id, top and height, and its range of items.
struct CPrintPlacement {
    std::wstring form;
    int block = 0;
    double top = 0;
    double height = 0;
    bool overlay = false;  // placed over the previous block (flag 0)
    size_t firstItem = 0;
    size_t itemCount = 0;
};

struct CPrintPage {
    int orientation = PRINT_PORTRAIT;
    std::vector<CPrintItem> items;  // newest last
    std::vector<CPrintPlacement> placements;
};

class CInsAll3 {
public:
    CInsAll3();
    ~CInsAll3();
    CInsAll3(const CInsAll3&) = delete;
    CInsAll3& operator=(const CInsAll3&) = delete;

    // ---- filling a report ----
    // Starts an empty run. Blocks read their texts from the slot array (not owned; it must
    // outlive the run; null reads every slot as empty) and their forms from the folder.
    void SetStart(const std::vector<std::wstring>* slots, const std::wstring& formFolder);
    // Appends block(s) of the form filled from the slots as they stand now. flag 0 lays the block
    // over the previous one without moving down; an id "1,5" lays the listed blocks side by side
    // and moves down by the tallest. A block that does not fit the page starts a new one (counted
    // in GetSafetyBreaks). A missing form or block appends nothing and is kept as an error.
    bool SetPage(const std::wstring& form, int flag, const std::wstring& blockId);
    // The next block starts a new page.
    void SetReturn();
    void SetEnd();

    // ---- state the chapters read ----
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // Page 1..count; null outside.
    const CPrintPage* GetPage(int page) const;
    // The items of the newest page (empty before the first block); renamable figure names.
    std::vector<CPrintItem>* GetCurrentItems();
    // Appends the extent to the newest figure box whose name equals name; false when none.
    bool SetGraphNameExtent(const std::wstring& name, const std::wstring& extent);
    // Where the next block starts, mm from the paper's top, and the paper height.
    double GetCurrentPosition() const;
    double GetPageHeight() const;
    // Blocks that started a new page because they did not fit.
    int GetSafetyBreaks() const { return m_safetyBreaks; }
    // Japanese messages of missing or damaged forms and blocks, in the order met.
    const std::vector<std::wstring>& GetErrors() const { return m_errors; }
    bool IsEnded() const { return m_ended; }

    // ---- what the hosts call ----
    // False when the engine cannot work (no form folder).
    bool BeginPrinting();
    void EndPrinting();
    void SetSpace(int x, int y);
    // 1: "{^…}" and "{_…}" in texts are drawn as super- and subscripts.
    void SetSoejiFlag(int flag) { m_soeji = flag; }
    int GetSoejiFlag() const { return m_soeji; }
    void SetPrintPageNum(bool on) { m_pageNumbers = on; }
    bool GetPrintPageNum() const { return m_pageNumbers; }
    // The orientation of a page (1 portrait, 2 landscape): its first block's form, unless the
    // report marked the page otherwise.
    int GetOrientation(int page) const;
    void SetOrientation(int page, int orientation);
    // Paper of a page in twips (1/1440 inch), width and height; 0 for a page that does not exist.
    static constexpr double TWIPS_PER_MM = 1440.0 / 25.4;
    void GetPaperSize(int page, int& width, int& height) const;
    // The form folder the hosts find beside the program.
    const std::wstring& GetDefaultFormFolder() const { return m_defaultFolder; }

    // The pages as text: page, orientation, form#block and top, filled slots, figure names.
    std::wstring Dump() const;

private:
    const CPrintForm* FindForm(const std::wstring& name);
    CPrintPage& NewPage(int orientation);
    void Place(const std::wstring& formName, const CPrintForm& form, const std::vector<int>& ids,
               bool overlay);

    const std::vector<std::wstring>* m_slots = nullptr;
    std::wstring m_folder;
    std::wstring m_defaultFolder;
    std::map<std::wstring, std::unique_ptr<CPrintForm>> m_forms;  // null: could not be read
    std::vector<CPrintPage> m_pages;
    double m_position = PRINT_MARGIN_TOP;  // next block's top on the newest page
    double m_lastTop = PRINT_MARGIN_TOP;   // top of the newest placement
    bool m_breakPending = false;
    bool m_ended = false;
    int m_safetyBreaks = 0;
    std::vector<std::wstring> m_errors;
    int m_soeji = 1;
    bool m_pageNumbers = false;
    int m_spaceX = 0, m_spaceY = 0;
};

// Paper size in millimetres for an orientation.
inline double PrintPaperWidth(int orientation) {
    return orientation == PRINT_LANDSCAPE ? PRINT_A4_LONG : PRINT_A4_SHORT;
}
inline double PrintPaperHeight(int orientation) {
    return orientation == PRINT_LANDSCAPE ? PRINT_A4_SHORT : PRINT_A4_LONG;
}
