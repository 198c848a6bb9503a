// Writes the stored documents of tests/data/document and tests/data/damaged/document again after
// a change of the stored form. Run from the build folder:
//   tools/WriteStoredDocuments [tests/data folder]
#include <cstdint>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/case/CCase.h"
#include "core/case/CDocumentFile.h"
#include "core/case/CManageCore.h"
#include "tests/core/model/CaseSamples.h"

namespace {
namespace fs = std::filesystem;

// Truncates the file and writes the whole buffer; a failed open or write throws, which main
// reports before returning 1.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

// The header is the magic text and the version as an int32, followed by the core body stored for
// that same version, so an older version gives an older layout throughout.
std::vector<uint8_t> Stored(const CManageCore& core, int version = CDocumentFile::VERSION) {
    CArchive ar;
    ar << std::wstring(CDocumentFile::MAGIC) << int32_t(version);
    core.StoreCore(ar, version);
    return ar.GetBuffer();
}

// The offset of the case count: header (54 bytes) and rounding (seven ints).
constexpr size_t kCountAt = 54 + 28;

// Writes the value little-endian over four existing bytes: 38 becomes 26 00 00 00, and -1 becomes
// FF FF FF FF through the unsigned cast.
void PutInt(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

void WriteAll(const fs::path& data) {
    const fs::path kFolder = data / "document";
    const fs::path kDamaged = data / "damaged" / "document";
    auto core = std::make_unique<CManageCore>();
    core->DefaultReg();
    core->InitCore();
    // Cases 0 to 4 each get a simple sample of their own type, and case 5 gets the detailed sample
    // that is made active below.
    for (int type = 0; type < 5; ++type)
        case_samples::FillSimple(*core->m_CaseArray.GetCase(type), type, type);
    case_samples::FillDetailed(*core->m_CaseArray.GetCase(5), 5);
    core->m_CaseArray.GetCase(1)->m_PrmCalc.GetPatternLiquid(0)->m_nNormal = 1;
    core->m_CaseArray.SetActiveID(5);
    core->m_CaseArray.m_Rounding.m_nDigitFs = 2;
    core->m_Reg.m_CadSetting.m_strTitle = L"標準断面図(改修)";
    fs::create_directories(kDamaged);
    // Stored while every filled case is still present, before the resets below shrink the document
    // for the older versions.
    const std::vector<uint8_t> sound = Stored(*core);
    WriteBytes(kFolder / "sound-v37.quo3", sound);
    // Older versions of a smaller document: the simple case with liquefaction and the detailed one.
    for (int i = 2; i < 5; ++i)
        core->m_CaseArray.GetCase(i)->Init();
    // After this reset only cases 1 and 5 keep their data for the v29 and v19 files.
    core->m_CaseArray.GetCase(0)->Init();
    WriteBytes(kFolder / "sound-v29.quo3", Stored(*core, 29));
    WriteBytes(kFolder / "sound-v19-liquefaction.quo3", Stored(*core, 19));

    // The faults of the header, the count and the index sit in a document of empty cases; those
    // of a case body in a document with one used case.
    CManageCore empty;
    empty.DefaultReg();
    empty.InitCore();
    // The faults written through with() all start from this current-version document of empty
    // cases.
    const std::vector<uint8_t> good = Stored(empty);
    // Case 5 is reset and marked used with a site name, and every other case of the 20 is reset,
    // so oneCase holds exactly one used case.
    CCase& first = *core->m_CaseArray.GetCase(5);
    first.Init();
    first.m_nUse = 1;
    first.m_PrmJobsite.m_strSite = L"〇〇ため池";
    for (int i = 0; i < 20; ++i) {
        if (i != 5) core->m_CaseArray.GetCase(i)->Init();
    }
    const std::vector<uint8_t> oneCase = Stored(*core);
    auto damaged = [&](const std::string& name, std::vector<uint8_t> bytes) {
        WriteBytes(kDamaged / name, bytes);
    };
    // Copies good for each fault, so each damaged file differs from it in one four-byte int only.
    auto with = [&](size_t at, int32_t value) {
        std::vector<uint8_t> bytes = good;
        PutInt(bytes, at, value);
        return bytes;
    };
    // The version int sits at 50 to 53, ending the 54-byte header: 40 cuts before it, 52 cuts
    // through it, and 70 cuts inside the rounding at 54 to 81.
    damaged("cut-in-header.quo3", std::vector<uint8_t>(good.begin(), good.begin() + 40));
    damaged("cut-in-version.quo3", std::vector<uint8_t>(good.begin(), good.begin() + 52));
    damaged("cut-in-rounding.quo3", std::vector<uint8_t>(good.begin(), good.begin() + 70));
    damaged("cut-in-a-case.quo3",
            std::vector<uint8_t>(oneCase.begin(), oneCase.begin() + static_cast<long>(oneCase.size() / 2)));
    damaged("cut-in-cad-settings.quo3", std::vector<uint8_t>(good.begin(), good.end() - 5));
    damaged("version-38.quo3", with(50, 38));
    damaged("version-0.quo3", with(50, 0));
    damaged("version-negative.quo3", with(50, -5));
    damaged("version-huge.quo3", with(50, 0x7FFFFFFF));
    // The header claims version 30 while the body was stored at the current version.
    std::vector<uint8_t> mixed = oneCase;
    PutInt(mixed, 50, 30);
    damaged("version-30-body-37.quo3", mixed);
    // The count is at 82, and the active index follows it at 86.
    damaged("case-count-21.quo3", with(kCountAt, 21));
    damaged("case-count-negative.quo3", with(kCountAt, -1));
    damaged("case-count-huge.quo3", with(kCountAt, 0x7FFFFFFF));
    damaged("active-index-20.quo3", with(kCountAt + 4, 20));
    damaged("active-index-negative.quo3", with(kCountAt + 4, -1));
    std::vector<uint8_t> foreign = good;
    // Byte 4 lies in the magic text, before the version at 50.
    foreign[4] = 'X';
    damaged("foreign-magic.quo3", foreign);
    damaged("empty.quo3", {});
    damaged("not-a-document.quo3", {'P', 'K', 3, 4, 0, 0, 0, 0});
    // The first text of the used case claims more characters than the file holds.
    std::vector<uint8_t> longText = oneCase;
    // 82 + 8 + 5 * 4 + 4 = 114; the nine bytes from there are overwritten.
    const size_t text = kCountAt + 8 + 5 * 4 + 4;
    longText[text] = 0xFF;
    longText[text + 1] = 0xFE;
    longText[text + 2] = 0xFF;
    longText[text + 3] = 0xFF;
    longText[text + 4] = 0xFF;
    longText[text + 5] = 0xFF;
    longText[text + 6] = 0xFF;
    longText[text + 7] = 0xFF;
    longText[text + 8] = 0x7F;
    damaged("text-length-huge.quo3", longText);
}
}  // namespace

int main(int argc, char** argv) {
    // Without an argument, the folder fixed at build time is used.
    const fs::path data = argc > 1 ? fs::path(argv[1]) : fs::path(QUOR_TEST_DATA_DIR);
    try {
        WriteAll(data);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cout << "written under " << data.string() << "\n";
    return 0;
}
