/*
 * Lays out blocks of printed forms on pages. SetStart resets the run. Each SetPage finds the form
 * through the FindForm cache, checks the block ids, then hands the blocks to Place. Place tracks
 * two positions on the newest page, m_position for the next top and m_lastTop for the newest
 * placement's top. It opens a page when none exists, after SetReturn, or when a block would pass
 * the bottom margin. Items take their geometry from the form, offset by the left margin and the
 * top, and read slot text from the caller's array at placement time.
 */
#include "platform/CInsAll3.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// A block that ends no more than 1e-9 mm past the bottom still fits, which absorbs rounding in
// sums of heights.
constexpr double kFitTolerance = 1e-9;

// The lowest point a block may reach depends on orientation, because landscape swaps the paper's
// sides.
double BodyBottom(int orientation) {
    return PrintPaperHeight(orientation) - PRINT_MARGIN_BOTTOM;
}

// Block ids "3" or "1,5": decimal numbers joined by commas; false for anything else.
bool ParseBlockIds(const std::wstring& text, std::vector<int>& ids) {
    // Each part must be 1 to 4 digits, so every id is in 0..9999 and v cannot overflow. "3" gives
    // {3} and "1,5" gives {1,5}. An empty part, as in "1,,5" or "1,", or any sign or space, fails.
    ids.clear();
    size_t pos = 0;
    while (true) {
        size_t end = text.find(L',', pos);
        if (end == std::wstring::npos) end = text.size();
        if (end == pos || end - pos > 4) return false;
        int v = 0;
        for (size_t i = pos; i < end; ++i) {
            if (text[i] < L'0' || text[i] > L'9') return false;
            v = v * 10 + (text[i] - L'0');
        }
        ids.push_back(v);
        if (end == text.size()) return true;
        pos = end + 1;
    }
}

// Writes two fixed decimals without regard to locale, so 3.5 becomes "3.50". "?" is returned only
// when to_chars fails.
std::wstring Fixed2(double v) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    if (ec != std::errc()) return L"?";
    return std::wstring(buf, ptr);
}

}  // namespace

CInsAll3::CInsAll3() = default;
CInsAll3::~CInsAll3() = default;

void CInsAll3::SetStart(const std::vector<std::wstring>* slots, const std::wstring& formFolder) {
    m_slots = slots;
    m_folder = formFolder;
    // A trailing separator is added so that folder plus name makes a path. An empty folder stays
    // empty.
    if (!m_folder.empty() && m_folder.back() != L'/' && m_folder.back() != L'\\') m_folder += L'/';
    m_pages.clear();
    // The form cache is cleared too, so forms reload from the new folder. Items of earlier pages
    // point into these forms, and those pages are cleared with them.
    m_forms.clear();
    m_errors.clear();
    m_position = m_lastTop = PRINT_MARGIN_TOP;
    m_breakPending = false;
    m_ended = false;
    m_safetyBreaks = 0;
}

const CPrintForm* CInsAll3::FindForm(const std::wstring& name) {
    // A hit can be a null entry, which stands for a form that could not be read.
    auto it = m_forms.find(name);
    if (it != m_forms.end()) return it->second.get();
    std::unique_ptr<CPrintForm> form;
    // A form is a file name in the folder, never a path that leads elsewhere.
    if (name.empty() || name.find_first_of(L"/\\") != std::wstring::npos || name == L"." || name == L"..") {
        m_errors.push_back(L"帳票ファイル名「" + name + L"」が正しくありません。");
    } else {
        std::wstring message;
        form = CPrintForm::Load(m_folder + name, &message);
        if (!form) m_errors.push_back(message);
    }
    // A failed name is cached as null, so its error is added once per run however often the form
    // is asked for.
    return m_forms.emplace(name, std::move(form)).first->second.get();
}

bool CInsAll3::SetPage(const std::wstring& form, int flag, const std::wstring& blockId) {
    const CPrintForm* f = FindForm(form);
    if (f == nullptr) return false;  // reported once, when the form was first asked for
    std::vector<int> ids;
    // The whole id list is checked first, so a bad or missing id places nothing of the call.
    if (!ParseBlockIds(blockId, ids)) {
        m_errors.push_back(L"帳票 " + form + L" のブロック番号「" + blockId + L"」が正しくありません。");
        return false;
    }
    for (int id : ids) {
        if (f->FindBlock(id) == nullptr) {
            m_errors.push_back(L"帳票 " + form + L" にブロック " + std::to_wstring(id) + L" がありません。");
            return false;
        }
    }
    // Flag 0 lays the blocks over the previous ones, and any other flag stacks them below.
    Place(form, *f, ids, flag == 0);
    return true;
}

CPrintPage& CInsAll3::NewPage(int orientation) {
    CPrintPage& page = m_pages.emplace_back();
    page.orientation = orientation;
    m_position = m_lastTop = PRINT_MARGIN_TOP;
    m_breakPending = false;
    return page;
}

void CInsAll3::Place(const std::wstring& formName, const CPrintForm& form, const std::vector<int>& ids,
                     bool overlay) {
    // All listed blocks share one top, so the row is as tall as its tallest block.
    double height = 0;
    for (int id : ids)
        height = std::max(height, form.FindBlock(id)->Height());
    // A fresh page, or a page with no placements yet, has nothing to lay over, so overlay is
    // turned off. A new page takes this form's orientation.
    if (m_pages.empty() || m_breakPending) {
        NewPage(form.orientation);
        overlay = false;
    } else if (m_pages.back().placements.empty()) {
        overlay = false;
    }
    const double bottom = BodyBottom(m_pages.back().orientation);
    double top = overlay ? m_lastTop : m_position;
    // The check is skipped on a page with no placements. A block taller than the body is then
    // placed anyway and runs past the bottom, instead of opening page after page.
    if (top + height > bottom + kFitTolerance && !m_pages.back().placements.empty()) {
        NewPage(form.orientation);
        ++m_safetyBreaks;
        overlay = false;
        top = m_position;
    }
    CPrintPage& page = m_pages.back();
    for (int id : ids) {
        const CPrintFormBlock& block = *form.FindBlock(id);
        // firstItem is the page's item count before this block, so the block's items are firstItem
        // to firstItem+itemCount-1, which is the range Dump walks.
        CPrintPlacement placement{formName,          id, top, block.Height(), overlay, page.items.size(),
                                  block.items.size()};
        for (const CPrintFormItem& s : block.items) {
            CPrintItem item;
            item.kind = s.kind;
            // The style points into a form held in m_forms, so it stays valid until the next
            // SetStart or until the engine is destroyed.
            item.style = &s;
            item.x = PRINT_MARGIN_LEFT + s.x;
            item.y = top + s.y;
            item.w = s.w;
            item.h = s.h;
            if (s.kind == PRINT_ITEM_SLOT) {
                // A null slot array or a slot number out of range leaves the text empty. The text
                // is copied now, so later changes to the slots do not reach placed items.
                if (m_slots != nullptr && static_cast<size_t>(s.slot) < m_slots->size())
                    item.text = (*m_slots)[static_cast<size_t>(s.slot)];
            } else {
                item.text = s.text;
            }
            page.items.push_back(std::move(item));
        }
        page.placements.push_back(std::move(placement));
    }
    m_lastTop = top;
    // An overlay never moves the position up. For example, after a block at top 20 with height 30
    // the position is 50. An overlay of height 10 keeps it at 50, and one of height 40 moves it to
    // 60.
    m_position = overlay ? std::max(m_position, top + height) : top + height;
}

void CInsAll3::SetReturn() {
    // Before the first page this does nothing, since the first block opens a page anyway.
    if (!m_pages.empty()) m_breakPending = true;
}

void CInsAll3::SetEnd() {
    m_ended = true;
}

const CPrintPage* CInsAll3::GetPage(int page) const {
    // Pages are numbered from 1, so page n is m_pages[n-1].
    if (page < 1 || page > GetPageCount()) return nullptr;
    return &m_pages[static_cast<size_t>(page - 1)];
}

std::vector<CPrintItem>* CInsAll3::GetCurrentItems() {
    return m_pages.empty() ? nullptr : &m_pages.back().items;
}

bool CInsAll3::SetGraphNameExtent(const std::wstring& name, const std::wstring& extent) {
    if (m_pages.empty()) return false;
    std::vector<CPrintItem>& items = m_pages.back().items;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // Searches the newest item first. After a rename the item's text no longer equals name, as
        // long as extent is not empty, so a second call with the same name reaches the next older
        // match.
        if (it->kind != PRINT_ITEM_FIGURE || it->text != name) continue;
        it->text = name + extent;
        return true;
    }
    return false;
}

double CInsAll3::GetCurrentPosition() const {
    // After SetReturn the next block starts a new page, so the top margin is reported.
    if (m_pages.empty() || m_breakPending) return PRINT_MARGIN_TOP;
    return m_position;
}

double CInsAll3::GetPageHeight() const {
    // Before any page exists, the portrait height is reported.
    return PrintPaperHeight(m_pages.empty() ? PRINT_PORTRAIT : m_pages.back().orientation);
}

bool CInsAll3::BeginPrinting() {
    // Only records the folder for the hosts. SetStart's folder is separate.
    m_defaultFolder = FindPrintFormFolder();
    return !m_defaultFolder.empty();
}

void CInsAll3::EndPrinting() {}

void CInsAll3::SetSpace(int x, int y) {
    m_spaceX = x;
    m_spaceY = y;
}

int CInsAll3::GetOrientation(int page) const {
    const CPrintPage* p = GetPage(page);
    return p == nullptr ? PRINT_PORTRAIT : p->orientation;
}

void CInsAll3::SetOrientation(int page, int orientation) {
    if (page < 1 || page > GetPageCount()) return;
    // Any value other than landscape is stored as portrait.
    m_pages[static_cast<size_t>(page - 1)].orientation =
        orientation == PRINT_LANDSCAPE ? PRINT_LANDSCAPE : PRINT_PORTRAIT;
}

void CInsAll3::GetPaperSize(int page, int& width, int& height) const {
    width = height = 0;
    if (GetPage(page) == nullptr) return;
    const int o = GetOrientation(page);
    // Millimetres become rounded twips. For example, 100 mm gives 5669.29 and is stored as 5669.
    width = static_cast<int>(std::lround(PrintPaperWidth(o) * TWIPS_PER_MM));
    height = static_cast<int>(std::lround(PrintPaperHeight(o) * TWIPS_PER_MM));
}

std::wstring CInsAll3::Dump() const {
    std::wstring out;
    for (size_t p = 0; p < m_pages.size(); ++p) {
        const CPrintPage& page = m_pages[p];
        out += L"page " + std::to_wstring(p + 1) +
               (page.orientation == PRINT_LANDSCAPE ? L" landscape\n" : L" portrait\n");
        for (const CPrintPlacement& pl : page.placements) {
            out += L"  " + pl.form + L"#" + std::to_wstring(pl.block) + L" y=" + Fixed2(pl.top) + L" h=" +
                   Fixed2(pl.height) + (pl.overlay ? L" overlay\n" : L"\n");
            // Labels are skipped, and only filled slots and figure boxes are listed.
            for (size_t i = pl.firstItem; i < pl.firstItem + pl.itemCount; ++i) {
                const CPrintItem& item = page.items[i];
                if (item.kind == PRINT_ITEM_SLOT && !item.text.empty())
                    out += L"    " + std::to_wstring(item.style->slot) + L": " + item.text + L"\n";
                else if (item.kind == PRINT_ITEM_FIGURE)
                    out += L"    figure: " + item.text + L"\n";
            }
        }
    }
    // The summary line comes after all pages, then one line for each error.
    out += L"pages " + std::to_wstring(m_pages.size()) + L", safety breaks " +
           std::to_wstring(m_safetyBreaks) + L"\n";
    for (const std::wstring& e : m_errors)
        out += L"error: " + e + L"\n";
    return out;
}
