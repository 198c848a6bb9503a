/*
 * Implements ownership and bookkeeping for the document held in memory: deep copies of its vertex
 * and feature lists, indexed access that answers null outside the list, and the rebuilding of the
 * shared vertex list from the features' shape points. Both lists hold unique_ptr, so pointers from
 * GetAtVertex and GetAtFeature stay valid while a list grows, but not after it is cleared or
 * replaced.
 */
#include "core/exchange/CTCmnStructure.h"

#include <cmath>

#include "core/base/HostInterface.h"

CTCmnStructure& CTCmnStructure::operator=(const CTCmnStructure& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}

void CTCmnStructure::CopyFrom(const CTCmnStructure& other) {
    // The lists are copied into locals before any field changes, so an allocation failure while
    // copying them leaves this object untouched.
    std::vector<std::unique_ptr<CTCmnVertex>> v;
    v.reserve(other.vertices.size());
    for (const auto& p : other.vertices)
        v.push_back(std::make_unique<CTCmnVertex>(*p));
    std::vector<std::unique_ptr<CTCmnFeature>> f;
    f.reserve(other.features.size());
    for (const auto& p : other.features)
        f.push_back(std::make_unique<CTCmnFeature>(*p));
    xmlFile = other.xmlFile;
    readVersion = other.readVersion;
    appName = other.appName;
    appVer = other.appVer;
    appNote = other.appNote;
    site = other.site;
    cond = other.cond;
    vertices.swap(v);
    features.swap(f);
}

void CTCmnStructure::Init() {
    xmlFile.clear();
    appName.clear();
    appVer.clear();
    appNote.clear();
    readVersion = FILE_VERSION;
    site.Init();
    vertices.clear();
    features.clear();
}

int CTCmnStructure::AddNewVertex(const CTCmnVertex& vertex) {
    vertices.push_back(std::make_unique<CTCmnVertex>(vertex));
    return GetSizeVertex() - 1;
}

CTCmnVertex* CTCmnStructure::GetAtVertex(int i) {
    if (i < 0 || i >= GetSizeVertex()) return nullptr;
    return vertices[static_cast<size_t>(i)].get();
}

const CTCmnVertex* CTCmnStructure::GetAtVertex(int i) const {
    if (i < 0 || i >= GetSizeVertex()) return nullptr;
    return vertices[static_cast<size_t>(i)].get();
}

int CTCmnStructure::AddNewFeature(const CTCmnFeature& feature) {
    features.push_back(std::make_unique<CTCmnFeature>(feature));
    return GetSizeFeature() - 1;
}

CTCmnFeature* CTCmnStructure::GetAtFeature(int i) {
    if (i < 0 || i >= GetSizeFeature()) return nullptr;
    return features[static_cast<size_t>(i)].get();
}

const CTCmnFeature* CTCmnStructure::GetAtFeature(int i) const {
    if (i < 0 || i >= GetSizeFeature()) return nullptr;
    return features[static_cast<size_t>(i)].get();
}

void CTCmnStructure::SetApp(const std::wstring& n, const std::wstring& version, const std::wstring& note) {
    appName = n;
    appVer = version;
    appNote = note;
}

void CTCmnStructure::MakeVertex() {
    // Existing vertices are dropped. Each shape point then reuses the first vertex within 1e-4, or
    // adds one numbered by its position. For example, (0,0) and (10,0) in one feature and
    // (10.00005,0) in another give two vertices, and the third point gets number 1.
    vertices.clear();
    for (const auto& feature : features) {
        for (int i = 0; i < feature->GetSizeShape(); ++i) {
            CTCmnShape* point = feature->GetAtShape(i);
            const double x = point->GetVertexX();
            const double y = point->GetVertexY();
            int k = FindSameXY(x, y);
            if (k == -1) {
                k = GetSizeVertex();
                CTCmnVertex vertex;
                vertex.SetXY(k, x, y);
                AddNewVertex(vertex);
            }
            point->SetVertexNum(k);
        }
    }
}

int CTCmnStructure::FindSameXY(double x, double y) const {
    for (size_t i = 0; i < vertices.size(); ++i) {
        // The search is linear, with a strict less-than test on both axes, and the first match
        // wins.
        if (std::fabs(vertices[i]->x - x) < 1e-4 && std::fabs(vertices[i]->y - y) < 1e-4) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
