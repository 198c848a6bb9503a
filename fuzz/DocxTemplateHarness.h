#pragma once
// The checks one template file gets, shared by the fuzz target and the test that replays the
// damaged templates: the reader accepts it or refuses it with a message, and whatever it accepts,
// every block filled with texts, rows and pictures gives a package whose document reads back with
// no content control left.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/DocxTemplate.h"
#include "platform/DocxWriter.h"
#include "platform/TextEncoding.h"
#include "platform/ZipPackage.h"

namespace docx_fuzz {

// The header of a 2 x 1 PNG: all the writer looks at.
inline std::vector<uint8_t> TinyPng() {
    return {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D',
            'R',  0,   0,   0,   2,    0,    0,    0,    1, 8, 0, 0,  0,   0};
}

// False when the input breaks one of the rules above; readable tells whether it was accepted.
inline bool CheckTemplate(const std::string& bytes, bool* readable = nullptr) {
    CDocxTemplate plan;
    std::wstring error;
    const bool ok = plan.Read(bytes, &error);
    if (readable) *readable = ok;
    if (!ok && error.empty()) return false;

    CDocxWriter writer;
    if (writer.OpenTemplateBytes(bytes) != ok) return false;
    int turn = 0;
    for (const std::wstring& name : plan.BlockNames()) {
        plan.FindBlock(name).find_node([&](pugi::xml_node n) {
            const std::string tag = SdtTag(n);
            if (tag.size() < 2 || tag[1] != ':') return false;
            const std::wstring field = Utf8ToWide(SdtPlaceName(tag));
            if (tag[0] == 'F') writer.SetText(field, L"値 & <x>\n次");
            if (tag[0] == 'T')
                for (int32_t row = 0; row < 3; ++row)
                    writer.SetTableText(field, row, L"行" + std::to_wstring(row));
            if (tag[0] == 'P') writer.SetPicture(field, TinyPng());
            return false;
        });
        if (++turn % 3 == 0) writer.OutputBlock(T_Word::kPageBreak);
        if (turn % 5 == 0) writer.OutputBlock(T_Word::kLandscape);
        writer.OutputBlock(name);
    }
    writer.OutputBlock(T_Word::kEnd);

    std::string out;
    if (!writer.SaveToBytes(out)) return false;
    std::vector<CZipEntry> parts;
    if (!ReadZip(out, parts)) return false;
    CDocxTemplate again;
    if (!again.Read(out)) return false;
    const pugi::xml_node body = again.Document().child("w:document").child("w:body");
    if (std::string(body.last_child().name()) != "w:sectPr") return false;
    return !body.find_node([](pugi::xml_node n) { return std::string(n.name()) == "w:sdt"; });
}

}  // namespace docx_fuzz
