/*
 * Keeps a catalog of geotextile products and grades, each with a maximum strength and four
 * reduction factors from which the design strengths TA and TAq are worked out. The catalog moves
 * to and from a text file in CP932: one line per grade, with the product name, the grade and eight
 * comma-separated values. The line scanner takes values as scanf would, and the number writer pads
 * as printf would. A built-in default list can be appended, and the rows of one product can be
 * listed, deleted, or replaced by another list's rows.
 */
#include "core/stability/CGeotextElement.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/model/SystemManage.h"
#include "platform/Archive.h"
#include "platform/IndexError.h"
#include "platform/TextEncoding.h"

namespace {

// GetCatalogFilePath joins this name directly to the system folder.
const wchar_t* const kCatalogFileName = L"_GeoCatalog.txt";

// A built-in catalog row; DefaultCatalog adds it with F2, F3, F4 and λ all 1.0.
struct DefaultGrade {
    const wchar_t* product;
    const wchar_t* grade;
    double tmax;
    double f1;
};

// Outside vendors' products: the names are theirs.
const DefaultGrade kDefaultCatalog[] = {
    {L"アデム(タイプHG)", L"HG-36", 34.0, 1.545},   {L"アデム(タイプHG)", L"HG-50", 47.0, 1.567},
    {L"アデム(タイプHG)", L"HG-60", 57.0, 1.541},   {L"アデム(タイプHG)", L"HG-80", 76.0, 1.551},
    {L"アデム(タイプHG)", L"HG-100", 93.0, 1.55},   {L"アデム(タイプHG)", L"HG-120", 112.0, 1.556},
    {L"アデム(タイプHG)", L"HG-150", 139.0, 1.544}, {L"アデム(タイプHG)", L"HG-200", 185.0, 1.542},
    {L"テンサー", L"SR-35", 36.0, 1.667},           {L"テンサー", L"SR-55", 50.0, 1.667},
    {L"テンサー", L"SR-70", 60.0, 1.667},           {L"テンサー", L"SR-80", 70.0, 1.667},
    {L"テンサー", L"SR-100", 90.0, 1.667},          {L"テンサー", L"SR-110", 100.0, 1.667},
    {L"テンサー", L"RE-125", 125.0, 1.667},         {L"テンサー", L"RE-140", 140.0, 1.667},
    {L"テンサー", L"RE-160", 160.0, 1.667},
};

// The six white-space characters of the C locale.
bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

// An all-blank string trims to empty.
std::wstring GeotextElementTrim(const std::wstring& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// printf's "%*.*f" without the C locale: the exact decimal expansion, padded on the left.
std::string GeotextElementFormatFixed(double v, int width, int decimals) {
    // WriteFixed returns the end of what it wrote. A longer result is kept whole, not cut to the
    // width: 34.0 with width 7 and 2 decimals gives two spaces and then 34.00.
    char buf[512];
    std::string s(buf, WriteFixed(buf, buf + sizeof(buf), v, decimals));
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
    return s;
}

// scanf's "%lf, %lf, ..." over the rest of a line: each value after optional white space, a
// comma right after a value, then optional white space. The scan stops at the first mismatch;
// the values not reached keep what they held. Values that are not finite stop it as well.
void ScanValues(const std::wstring& text, double* const values[], int count) {
    // Code 0 maps to 0x01 as well, so every non-ASCII character ends a number there.
    std::string s(text.size(), '\x01');  // characters outside ASCII stop a number
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] > 0 && text[i] < 0x80) s[i] = static_cast<char>(text[i]);
    size_t pos = 0;
    auto skipBlank = [&] {
        while (pos < s.size() && IsBlank(static_cast<wchar_t>(s[pos])))
            ++pos;
    };
    for (int k = 0; k < count; ++k) {
        if (k > 0) {
            // The comma must come right after the number: "1 ,2" yields only the first value.
            if (pos >= s.size() || s[pos] != ',') return;
            ++pos;
        }
        skipBlank();
        // from_chars takes no leading plus, so one is skipped, but not before another sign: "+-1"
        // still fails.
        if (pos < s.size() && s[pos] == '+' && pos + 1 < s.size() && s[pos + 1] != '-' && s[pos + 1] != '+')
            ++pos;
        double v = 0.0;
        // general takes both fixed and exponent forms, without hex.
        const auto r = std::from_chars(s.data() + pos, s.data() + s.size(), v, std::chars_format::general);
        // An out-of-range number, or text such as inf or nan, ends the scan before the value is
        // stored.
        if (r.ec != std::errc() || !std::isfinite(v)) return;
        *values[k] = v;
        pos = static_cast<size_t>(r.ptr - s.data());
    }
}

// The first field is the product and the second the grade; the rest is scanned as values. A line
// with no comma at all has no names and is scanned whole as numbers. Values not present keep a
// fresh element's defaults: "テンサー, SR-35, 36.00, 1.667" sets only Tmax and F1.
CGeotextElement ParseLine(const std::wstring& line) {
    CGeotextElement e;
    std::wstring rest = line;
    const size_t first = line.find(L',');
    if (first != std::wstring::npos) {
        e.m_strProduct = GeotextElementTrim(line.substr(0, first));
        rest = line.substr(first + 1);
        const size_t second = rest.find(L',');
        if (second == std::wstring::npos) {
            // A name and a grade only: nothing left to scan.
            e.m_strGrade = GeotextElementTrim(rest);
            return e;
        }
        e.m_strGrade = GeotextElementTrim(rest.substr(0, second));
        rest = rest.substr(second + 1);
    }
    double* const values[] = {&e.m_dTmax, &e.m_dF1, &e.m_dF2,  &e.m_dF3,
                              &e.m_dF4,   &e.m_dTA, &e.m_dTAq, &e.m_dLambda};
    ScanValues(rest, values, 8);
    return e;
}

// A name the file cannot give back as it was: a comma or a line break would split the line.
bool HasSeparator(const std::wstring& s) {
    // Such a name would be read back as different fields.
    return s.find_first_of(L",\r\n") != std::wstring::npos;
}

}  // namespace

// ---- CGeotextElement ----

void CGeotextElement::Store(CArchive& ar, int /*version*/) const {
    // The version is not used: the layout is the same for every version.
    ar << m_strProduct << m_strNote << m_strGrade;
    ar << m_dTmax << m_dF1 << m_dF2 << m_dF3 << m_dF4 << m_dTA << m_dTAq << m_dLambda;
}

void CGeotextElement::Load(CArchive& ar, int /*version*/) {
    // The element is assigned only after every read has returned.
    CGeotextElement read;
    ar >> read.m_strProduct >> read.m_strNote >> read.m_strGrade;
    ar >> read.m_dTmax >> read.m_dF1 >> read.m_dF2 >> read.m_dF3 >> read.m_dF4 >> read.m_dTA >> read.m_dTAq >>
        read.m_dLambda;
    *this = read;
}

// Every field is compared exactly; a null other is never the same.
bool CGeotextElement::IsSame(const CGeotextElement* other) const {
    if (other == nullptr) return false;
    return m_strProduct == other->m_strProduct && m_strNote == other->m_strNote &&
           m_strGrade == other->m_strGrade && m_dTmax == other->m_dTmax && m_dF1 == other->m_dF1 &&
           m_dF2 == other->m_dF2 && m_dF3 == other->m_dF3 && m_dF4 == other->m_dF4 && m_dTA == other->m_dTA &&
           m_dTAq == other->m_dTAq && m_dLambda == other->m_dLambda;
}

// Valid means it differs in at least one field from a default-constructed element.
bool CGeotextElement::IsValid() const {
    const CGeotextElement fresh;
    return !IsSame(&fresh);
}

// If any of Tmax or F1 to F4 is undefined, TA and TAq are both undefined.
void CGeotextElement::CalcT() {
    if (!IsValidValue(m_dTmax) || !IsValidValue(m_dF1) || !IsValidValue(m_dF2) || !IsValidValue(m_dF3) ||
        !IsValidValue(m_dF4)) {
        m_dTA = UNDEF_VALUE;
        m_dTAq = UNDEF_VALUE;
        return;
    }
    // A product of zero leaves TA as Tmax rounded. HG-36 gives 34.0 / 1.545 ≈ 22.006, which
    // RoundPitch takes to a 0.1 pitch.
    const double p = m_dF1 * m_dF2 * m_dF3 * m_dF4;
    m_dTA = p == 0.0 ? RoundPitch(m_dTmax, 0.1) : RoundPitch(m_dTmax / p, 0.1);
    // Without a valid λ, TAq is 0 rather than undefined.
    m_dTAq = IsValidValue(m_dLambda) ? RoundPitch(m_dLambda * m_dTA, 0.1) : 0.0;
}

// ---- CGeotextElementArray ----

CGeotextElement* CGeotextElementArray::GetAt(int i) {
    return CheckedAt(m_items, i).get();
}

const CGeotextElement* CGeotextElementArray::GetAt(int i) const {
    return CheckedAt(m_items, i).get();
}

void CGeotextElementArray::AddData(const std::wstring& product, const std::wstring& grade, double tmax,
                                   double f1, double f2, double f3, double f4, double lambda) {
    // Appended before its fields are set; TA and TAq come from CalcT, not from the caller.
    auto* e = new CGeotextElement;
    Append(e);
    e->m_strProduct = product;
    e->m_strGrade = grade;
    e->m_dTmax = tmax;
    e->m_dF1 = f1;
    e->m_dF2 = f2;
    e->m_dF3 = f3;
    e->m_dF4 = f4;
    e->m_dLambda = lambda;
    e->CalcT();
}

void CGeotextElementArray::AddData(const CGeotextElement* element) {
    if (element == nullptr) return;
    // The list gets its own copy; null is ignored.
    Append(new CGeotextElement(*element));
}

// Guarding self-copy matters, since Init would empty the source; a null other leaves this list
// empty.
void CGeotextElementArray::Copy(const CGeotextElementArray* other) {
    if (other == this) return;
    Init();
    if (other == nullptr) return;
    for (const auto& e : other->m_items)
        AddData(e.get());
}

// The order counts, as well as every field.
bool CGeotextElementArray::IsSame(const CGeotextElementArray* other) const {
    if (other == nullptr || other->m_items.size() != m_items.size()) return false;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!m_items[i]->IsSame(other->m_items[i].get())) return false;
    return true;
}

// A null element matches nothing, since IsSame rejects null.
bool CGeotextElementArray::IsSameItemExist(const CGeotextElement* element) const {
    for (const auto& e : m_items)
        if (e->IsSame(element)) return true;
    return false;
}

// Appends the 17 built-in rows after any rows already present. With F2 to F4 at 1.0, TA is Tmax /
// F1 rounded, and TAq is TA rounded again.
void CGeotextElementArray::DefaultCatalog() {
    for (const DefaultGrade& g : kDefaultCatalog)
        AddData(g.product, g.grade, g.tmax, g.f1, 1.0, 1.0, 1.0, 1.0);
}

// All lines are built before bytes is touched, so on failure bytes keeps what it held and only
// message is set.
bool CGeotextElementArray::ToCatalogText(std::string& bytes, std::wstring* message) const {
    std::string text;
    for (const auto& e : m_items) {
        if (HasSeparator(e->m_strProduct) || HasSeparator(e->m_strGrade)) {
            if (message)
                *message = L"製品名と規格にはカンマや改行を使えません。（製品 " + e->m_strProduct +
                           L" 規格 " + e->m_strGrade + L"）";
            return false;
        }
        // A result that tests false means the text has a character that CP932 cannot hold.
        const auto product = WideToCp932(e->m_strProduct);
        const auto grade = WideToCp932(e->m_strGrade);
        if (!product || !grade) {
            if (message)
                *message = L"製品名または規格に保存できない文字があります。（製品 " + e->m_strProduct +
                           L" 規格 " + e->m_strGrade + L"）";
            return false;
        }
        // One line: product, grade, Tmax with 2 decimals, F1 with 3, F2 to F4 with 2, TA and TAq
        // with 1, λ with 2, each padded to 7, ended by CR LF.
        text += *product + ", " + *grade + ", " + GeotextElementFormatFixed(e->m_dTmax, 7, 2) + ", " +
                GeotextElementFormatFixed(e->m_dF1, 7, 3) + ", " + GeotextElementFormatFixed(e->m_dF2, 7, 2) +
                ", " + GeotextElementFormatFixed(e->m_dF3, 7, 2) + ", " +
                GeotextElementFormatFixed(e->m_dF4, 7, 2) + ", " + GeotextElementFormatFixed(e->m_dTA, 7, 1) +
                ", " + GeotextElementFormatFixed(e->m_dTAq, 7, 1) + ", " +
                GeotextElementFormatFixed(e->m_dLambda, 7, 2) + "\r\n";
    }
    bytes = std::move(text);
    return true;
}

// Only the decoding can fail; if it does, the list is left as it was.
bool CGeotextElementArray::FromCatalogText(const std::string& bytes, std::wstring* message) {
    const auto text = Cp932ToWide(bytes);
    if (!text) {
        if (message) *message = L"ジオテキスタイルの製品リストの文字を読み取れませんでした。";
        return false;
    }
    std::vector<ListPtr<CGeotextElement>> read;
    size_t start = 0;
    // A last line without a line break is still read; text ending in a break adds no empty row.
    while (start < text->size()) {
        size_t end = text->find(L'\n', start);
        const size_t next = end == std::wstring::npos ? text->size() : end + 1;
        if (end == std::wstring::npos) end = text->size();
        // Either line ending: a CR before the LF belongs to it.
        if (end > start && (*text)[end - 1] == L'\r') --end;
        // Every line, blank ones included, becomes one element. TA and TAq are taken from the file
        // as they are, not worked out again.
        read.push_back(MakeListPtr(new CGeotextElement(ParseLine(text->substr(start, end - start))), true));
        start = next;
    }
    // The whole list is replaced only after every line has been parsed.
    m_items = std::move(read);
    return true;
}

bool CGeotextElementArray::SaveData(const std::wstring& path, std::wstring* message) const {
    std::string bytes;
    // A failure here keeps the message ToCatalogText set.
    if (!ToCatalogText(bytes, message)) return false;
    // An empty path fails as a write failure.
    if (path.empty() || !WriteFileAtomic(ToFsPath(path), bytes)) {
        if (message) *message = L"ジオテキスタイルの製品リスト「" + path + L"」を保存できませんでした。";
        return false;
    }
    return true;
}

bool CGeotextElementArray::LoadData(const std::wstring& path, std::wstring* message) {
    std::string bytes;
    // An empty path is rejected without reading anything.
    if (path.empty() || !ReadWholeFile(ToFsPath(path), bytes)) {
        if (message) *message = L"ジオテキスタイルの製品リスト「" + path + L"」を開けませんでした。";
        return false;
    }
    std::wstring error;
    if (!FromCatalogText(bytes, &error)) {
        // The decoding message is replaced by one that names the path.
        if (message)
            *message = L"ジオテキスタイルの製品リスト「" + path + L"」の文字を読み取れませんでした。";
        return false;
    }
    return true;
}

std::wstring CGeotextElementArray::GetCatalogFilePath() {
    const std::wstring folder = SystemManage::GetSystemFolder();
    // An empty folder gives an empty path, which SaveData and LoadData reject.
    if (folder.empty()) return std::wstring();
    return folder + kCatalogFileName;
}

// Counts runs, not distinct names: products A, A, B, A give A, B, A and return 3. Rows with an
// empty name at the start are not listed, because last starts empty.
int CGeotextElementArray::GetKozaiKind(std::vector<std::wstring>* names) const {
    if (names == nullptr) return 0;
    names->clear();
    std::wstring last;
    for (const auto& e : m_items) {
        if (e->m_strProduct != last) {
            names->push_back(e->m_strProduct);
            last = e->m_strProduct;
        }
    }
    return static_cast<int>(names->size());
}

// Pointers into this list; they stay valid only until their rows are removed.
int CGeotextElementArray::GetPickList(const std::wstring& product, std::vector<CGeotextElement*>* out) {
    if (out == nullptr) return 0;
    out->clear();
    for (const auto& e : m_items)
        if (e->m_strProduct == product) out->push_back(e.get());
    return static_cast<int>(out->size());
}

void CGeotextElementArray::SetReplaceKozaiList(CGeotextElementArray* other) {
    if (other == nullptr || other == this || other->m_items.empty()) return;
    // The product is taken from the other list's first row; all of its rows are moved in, whatever
    // their product.
    const std::wstring product = other->m_items.front()->m_strProduct;
    if (product.empty()) return;
    // Only this product's rows go: a row of another product standing between them stays.
    size_t at = m_items.size();
    // Going backwards keeps the earlier positions still to be visited valid, and leaves at on the
    // lowest matching position. [A, B, A, C] with product A erases 2 and then 0, so the new rows
    // go in at 0 before B and C. With no match, they are appended.
    for (size_t i = m_items.size(); i-- > 0;) {
        if (m_items[i]->m_strProduct == product) {
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
            at = i;
        }
    }
    // The grades come in where the product's first row stood.
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at),
                   std::make_move_iterator(other->m_items.begin()),
                   std::make_move_iterator(other->m_items.end()));
    // The moved-from pointers are dropped, leaving the other list empty.
    other->m_items.clear();
}

// Backwards, so the erases do not shift positions still to be visited; an empty name removes the
// rows with an empty name.
void CGeotextElementArray::DeleteKozaiList(const std::wstring& product) {
    for (size_t i = m_items.size(); i-- > 0;)
        if (m_items[i]->m_strProduct == product)
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
}
