#pragma once
// One hash over every stored value of every circle of a search, with the progress counts, the
// minima, the list sizes and the snapshot's geotextile totals: equal digests mean equal results
// bit for bit.
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/results/CPrmResult.h"
#include "core/results/CProgressInfo.h"

namespace search_digest {

// FNV-1a over the bytes of every value, doubles by their bit patterns.
class Digest {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            m_hash ^= bytes[i];
            m_hash *= 1099511628211ull;
        }
    }
    void Add(double v) { Add(&v, sizeof v); }
    void Add(int v) { Add(&v, sizeof v); }
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_hash));
        return text;
    }

private:
    uint64_t m_hash = 14695981039346656037ull;
};

inline std::string DigestOf(const CPrmResult& r, const CProgressInfo& progress) {
    Digest d;
    d.Add(progress.done);
    d.Add(progress.total);
    for (int side = 0; side < CPrmResult::SET_COUNT; ++side) {
        const CRepMesh& mesh = r.m_Mesh[side];
        d.Add(mesh.centres.GetSize());
        for (int c = 0; c < mesh.centres.GetSize(); ++c) {
            const CRepPointArray& centre = *mesh.centres.GetAt(c);
            d.Add(centre.GetSize());
            for (int i = 0; i < centre.GetSize(); ++i) {
                const CRepPoint& circle = *centre.GetAt(i);
                d.Add(circle.values, sizeof circle.values);
                d.Add(circle.selected, sizeof circle.selected);
                d.Add(circle.centre.x);
                d.Add(circle.centre.y);
                d.Add(circle.radius, sizeof circle.radius);
                d.Add(circle.depth, sizeof circle.depth);
                for (const CCompoundLine& line : circle.slipLines) {
                    d.Add(line.GetSize());
                    for (int k = 0; k < line.GetSize(); ++k) {
                        d.Add(line.GetPoint(k).x);
                        d.Add(line.GetPoint(k).y);
                    }
                }
            }
        }
        d.Add(mesh.selectedFs, sizeof mesh.selectedFs);
        for (const CRepPointSerial& list : mesh.lists)
            d.Add(list.GetSize());
    }
    for (const tagRESULTGEOTEXT& total : r.m_Geotext.m_Result) {
        d.Add(total.m_dTr);
        d.Add(total.m_dDrive);
    }
    return d.Hex();
}

}  // namespace search_digest
