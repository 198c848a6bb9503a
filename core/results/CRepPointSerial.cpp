/*
 * Reads and edits a list of circle pointers with bounds checks, and finds the least rounded Fs of
 * one pattern over that list.
 */
#include "core/results/CRepPointSerial.h"

#include "core/model/CRounding.h"
#include "core/results/CRepPoint.h"
#include "platform/IndexError.h"

CRepPoint* CRepPointSerial::GetAt(int i) const {
    return CheckedAt(m_points, i);
}

void CRepPointSerial::SetAt(int i, CRepPoint* point) {
    CheckedAt(m_points, i) = point;
}

void CRepPointSerial::InsertAt(int i, CRepPoint* point) {
    // i may equal the size, which appends.
    if (i < 0 || i > GetSize()) throw CIndexError("list index out of range");
    m_points.insert(m_points.begin() + i, point);
}

void CRepPointSerial::RemoveAt(int i) {
    // Called only for its range check, so a bad index throws before erase runs.
    CheckedAt(m_points, i);
    m_points.erase(m_points.begin() + i);
}

void CRepPointSerial::GetMinFs(int p, const CRounding* rounding, double& minNormal, double& minQuake) const {
    minNormal = UNDEF_VALUE;
    minQuake = UNDEF_VALUE;
    if (rounding == nullptr || p < 0 || p >= CRepPoint::PATTERN_COUNT) return;
    // Pointing at the two outputs lets one loop update either state by its index.
    double* least[CRepPoint::STATE_COUNT] = {&minNormal, &minQuake};
    for (const CRepPoint* point : m_points) {
        if (point == nullptr) continue;
        for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
            const double fs =
                rounding->Round(point->values[CRepPoint::VALUE_FS][p][s], RoundCode::SAFETY_FACTOR);
            if (!IsValidValue(fs)) continue;
            // The first defined Fs seeds the minimum: 1.23 and then 1.18 leave 1.18. Null and
            // undefined entries are skipped.
            if (!IsValidValue(*least[s]) || fs < *least[s]) *least[s] = fs;
        }
    }
}
