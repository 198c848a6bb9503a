#pragma once
// One common terrain XML document in memory: the writing application, the site, the shared
// vertices, the features and the calculation condition; with the file's reader and writer.
#include <memory>
#include <string>
#include <vector>

#include "core/exchange/CTCmnCondition.h"
#include "core/exchange/CTCmnFeature.h"
#include "core/exchange/CTCmnJobSite.h"
#include "core/exchange/CTCmnVertex.h"

class CXmlNode;

class CTCmnStructure {
public:
    static constexpr int FILE_VERSION = 142;  // written as "1.42"

    CTCmnStructure() = default;
    CTCmnStructure(const CTCmnStructure& other) { CopyFrom(other); }
    CTCmnStructure& operator=(const CTCmnStructure& other);
    CTCmnStructure(CTCmnStructure&&) = default;
    CTCmnStructure& operator=(CTCmnStructure&&) = default;
    virtual ~CTCmnStructure() = default;

    // Everything to its defaults but the condition, which keeps its values.
    void Init();

    void RemoveVertex() { vertices.clear(); }
    int GetSizeVertex() const { return static_cast<int>(vertices.size()); }
    int AddNewVertex(const CTCmnVertex& vertex);
    CTCmnVertex* GetAtVertex(int i);
    const CTCmnVertex* GetAtVertex(int i) const;

    void RemoveFeature() { features.clear(); }
    int GetSizeFeature() const { return static_cast<int>(features.size()); }
    int AddNewFeature(const CTCmnFeature& feature);
    CTCmnFeature* GetAtFeature(int i);
    const CTCmnFeature* GetAtFeature(int i) const;

    void GetSite(CTCmnJobSite& out) const { out = site; }
    void SetSite(const CTCmnJobSite& in) { site = in; }
    void GetCond(CTCmnCondition& out) const { out = cond; }
    void SetCond(const CTCmnCondition& in) { cond = in; }
    void SetApp(const std::wstring& n, const std::wstring& version, const std::wstring& note);

    // Builds the shared vertex list from the shape points' coordinates and numbers the points.
    void MakeVertex();
    // The first vertex within 1e-4 in both directions, or -1.
    int FindSameXY(double x, double y) const;

    std::wstring GetXmlFile() const { return xmlFile; }
    int GetReadVersion() const { return readVersion; }

    // Asks for a file starting at folder + "*.xml" and reads it; false on Cancel or when the file
    // is refused (the structure is then unchanged and the user has been told why).
    bool ReadXML(const std::wstring& folder, void* parent = nullptr);
    bool ReadXMLDirect(const std::wstring& path);
    // Asks for a file name and writes it; true when written.
    bool WriteXML(const std::wstring& folder, void* parent = nullptr);
    bool WriteXML(const std::wstring& folder, const std::wstring& name, void* parent = nullptr);
    // Writes through a temporary file; a failure leaves any existing file as it was, tells the
    // user and answers false.
    bool WriteXMLDirect(const std::wstring& path);
    // The same without the message box: false with the message.
    bool ReadXmlFile(const std::wstring& path, std::wstring& message);
    bool WriteXmlFile(const std::wstring& path, std::wstring& message);
    // The file's bytes in memory; reading them keeps the remembered path.
    bool ReadXmlBytes(const std::string& bytes, std::wstring& message);
    bool WriteXmlBytes(std::string& bytes, std::wstring& message) const;

    std::wstring appName;
    std::wstring appVer;
    std::wstring appNote;
    CTCmnJobSite site;
    CTCmnCondition cond;

private:
    void CopyFrom(const CTCmnStructure& other);
    bool AskFile(bool save, const std::wstring& initialPath, void* parent, std::wstring& path) const;

    bool ReadTree(const std::string& bytes, const std::wstring& path, std::wstring& message);
    void BuildTree(CXmlNode& root) const;
    bool ReadHead(CXmlNode* root);
    void ReadApp(CXmlNode* root);
    void ReadSite(CXmlNode* root);
    void ReadVertex(CXmlNode* root);
    void ReadFeature(CXmlNode* root);
    void ReadCond(CXmlNode* root);
    // Turns the file's vertex numbers into list positions; false when they cannot be.
    bool MapVertexNumbers(std::wstring& message);
    void WriteHead(CXmlNode* root) const;
    void WriteApp(CXmlNode* root) const;
    void WriteSite(CXmlNode* root) const;
    void WriteVertex(CXmlNode* root) const;
    void WriteFeature(CXmlNode* root) const;
    void WriteCond(CXmlNode* root) const;

    std::wstring xmlFile;
    int readVersion = FILE_VERSION;
    std::vector<std::unique_ptr<CTCmnVertex>> vertices;
    std::vector<std::unique_ptr<CTCmnFeature>> features;
};
