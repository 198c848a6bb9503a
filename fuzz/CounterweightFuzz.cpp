// Feeds random bytes to the readers of the counterweight-fill records: the study definition of
// both sides and the results of one side. The first byte picks the document version. Every input
// must load or raise the archive error, never fault; a refused load leaves the record as it
// was, and what loads stores and reads back to the same bytes.
#include <cstdint>
#include <vector>

#include "core/model/CPrmBank.h"
#include "core/results/CResultBankArray.h"
#include "platform/Archive.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

template <typename Record>
std::vector<uint8_t> Stored(const Record& r, int version) {
    CArchive ar;
    r.Store(ar, version);
    return ar.GetBuffer();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const int versions[] = {16, 17, 26, 28, 30, 37};
    const int version = versions[data[0] % (sizeof(versions) / sizeof(versions[0]))];
    const std::vector<uint8_t> bytes(data + 1, data + size);

    {
        CPrmBank bank;
        const CPrmBank fresh;
        CArchive ar(bytes);
        try {
            bank.Load(ar, version);
            const std::vector<uint8_t> once = Stored(bank, version);
            CPrmBank again;
            CArchive back(once);
            again.Load(back, version);
            Check(Stored(again, version) == once);
            bank.IsValid();
            for (int side = 0; side < 2; ++side) {
                tagBANK::GetRangeValues(bank.m_Bank[side].m_dGradient);
                tagBANK::GetRangeValues(bank.m_Bank[side].m_dSlopeHeight);
            }
        } catch (const CArchiveException&) {
            Check(bank.IsSame(&fresh));
        }
    }

    {
        CResultBankArray results;
        CArchive ar(bytes);
        try {
            results.Load(ar, version);
            Check(results.m_nSelect >= -1 && results.m_nSelect < results.GetSize());
            const std::vector<uint8_t> once = Stored(results, version);
            CResultBankArray again;
            CArchive back(once);
            again.Load(back, version);
            Check(again.GetSize() == results.GetSize());
            Check(Stored(again, version) == once);
            // A loaded row rebuilt on its own section must end, whatever the row holds.
            if (results.GetSize() > 0) {
                CResultBankArray study;
                study.m_baseDanmen.Copy(&results.GetAt(0)->m_danmen);
                study.m_Bank.m_dBermWidth = 1.0;
                study.m_Bank.m_ToePoint = results.GetAt(0)->m_outline.GetStartPoint();
                for (int kind = 0; kind < 4; ++kind) {
                    study.m_Bank.m_nChangeKind = kind;
                    for (int side = 0; side < 2; ++side) {
                        study.m_nSide = side;
                        CResultBank row;
                        row.Copy(results.GetAt(0));
                        study.CalcArea_Single(&row);
                    }
                }
            }
        } catch (const CArchiveException&) {
            Check(results.GetSize() == 0 && results.m_nSelect == -1);
        }
    }
    return 0;
}
