#pragma once
// Geotextile materials: one product grade with its strength and reduction factors, and the
// ordered list that serves as a sheet's material source and as the product catalogue file
// "_GeoCatalog.txt" in the settings folder.
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/stability/ListOwnership.h"

class CArchive;

class CGeotextElement {
public:
    std::wstring m_strProduct;     // product family; the catalogue groups grades by it
    std::wstring m_strNote;        // carried with the material; the catalogue file does not hold it
    std::wstring m_strGrade;       // grade of the product
    double m_dTmax = UNDEF_VALUE;  // maximum tensile strength, kN/m
    double m_dF1 = UNDEF_VALUE;    // reduction factors
    double m_dF2 = UNDEF_VALUE;
    double m_dF3 = UNDEF_VALUE;
    double m_dF4 = UNDEF_VALUE;
    double m_dTA = UNDEF_VALUE;   // design tensile strength, normal state, kN/m
    double m_dTAq = UNDEF_VALUE;  // design tensile strength, earthquake state, kN/m
    double m_dLambda = 1.0;       // seismic increase factor λ

    void Init() { *this = CGeotextElement(); }
    // Eleven fields; the document version is not used.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    bool IsSame(const CGeotextElement* other) const;
    bool IsSame(const CGeotextElement& other) const { return IsSame(&other); }
    // Differs from a freshly initialised material in any field.
    bool IsValid() const;
    // TA and TAq from Tmax, the four factors and λ, rounded to 0.1 kN/m.
    void CalcT();
    // TAq for state 1, TA otherwise.
    double GetTA(int state) const { return state == 1 ? m_dTAq : m_dTA; }
};

class CGeotextElementArray {
public:
    CGeotextElementArray() : CGeotextElementArray(true) {}
    explicit CGeotextElementArray(bool owning) : m_bOwning(owning) {}
    CGeotextElementArray(const CGeotextElementArray&) = delete;
    CGeotextElementArray& operator=(const CGeotextElementArray&) = delete;
    ~CGeotextElementArray() = default;

    bool IsOwning() const { return m_bOwning; }
    int GetSize() const { return static_cast<int>(m_items.size()); }
    // Raises CIndexError outside the list.
    CGeotextElement* GetAt(int i);
    const CGeotextElement* GetAt(int i) const;

    void Init() { m_items.clear(); }
    // A new material with these values and an empty note; TA and TAq computed.
    void AddData(const std::wstring& product, const std::wstring& grade, double tmax, double f1, double f2,
                 double f3, double f4, double lambda);
    // A new material holding a copy of the given one (TA and TAq as they stand).
    void AddData(const CGeotextElement* element);
    // New copies of every material, whatever the other list's ownership.
    void Copy(const CGeotextElementArray* other);
    bool IsSame(const CGeotextElementArray* other) const;
    bool IsSameItemExist(const CGeotextElement* element) const;

    // Appends the seventeen built-in grades; the list is not cleared first.
    void DefaultCatalog();

    // The catalogue file: ten fields a line, CP932, CR LF. Saving goes through a temporary
    // file, so a failed save keeps the old file. False with a Japanese message on failure;
    // a failed load leaves the list as it was.
    bool SaveData(const std::wstring& path, std::wstring* message = nullptr) const;
    bool LoadData(const std::wstring& path, std::wstring* message = nullptr);
    // The same text forms without the file; a text that cannot be decoded, or materials that
    // cannot be written (a comma or line break in a name, a character CP932 lacks), answer
    // false with a message and change nothing.
    bool ToCatalogText(std::string& bytes, std::wstring* message = nullptr) const;
    bool FromCatalogText(const std::string& bytes, std::wstring* message = nullptr);
    // "_GeoCatalog.txt" in the settings folder; empty when there is no settings folder.
    static std::wstring GetCatalogFilePath();

    // The product names, one per run of consecutive rows; returns their number.
    int GetKozaiKind(std::vector<std::wstring>* names) const;
    // The materials of one product in list order, still owned by this list; returns their number.
    int GetPickList(const std::wstring& product, std::vector<CGeotextElement*>* out);
    // Puts the grades of the other list's product in place of that product's rows. The materials
    // are taken over, not copied: the other list is left empty.
    void SetReplaceKozaiList(CGeotextElementArray* other);
    void DeleteKozaiList(const std::wstring& product);

private:
    // Materials the list makes itself are always its own, whatever the flag, so none is lost.
    void Append(CGeotextElement* element) { m_items.push_back(MakeListPtr(element, true)); }

    bool m_bOwning;
    std::vector<ListPtr<CGeotextElement>> m_items;
};
