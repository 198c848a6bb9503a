#pragma once
// Helpers of the .docx tests: small real PNG pictures, the test template assembled from its
// sources, and the parts of a written package.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/DocxAssembler.h"
#include "platform/ZipPackage.h"

namespace docx_test {

namespace fs = std::filesystem;

inline const fs::path kWordSources = fs::path(QUOR_TEST_DATA_DIR) / ".." / ".." / "PrnFiles" / "word";
inline const fs::path kTestTemplate = fs::path(QUOR_TEST_DATA_DIR) / "docx" / "template";

inline uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void Be32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out += static_cast<char>((v >> s) & 0xFF);
}

// A grey-scale PNG, each pixel's shade given, stored without compression (a real file that viewers
// open).
template <class Shade>
std::vector<uint8_t> GreyPng(uint32_t width, uint32_t height, Shade shade) {
    std::string raw;
    for (uint32_t y = 0; y < height; ++y) {
        raw += '\0';  // no filter
        for (uint32_t x = 0; x < width; ++x)
            raw += static_cast<char>(shade(x, y));
    }
    std::string z = "\x78\x01";
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        z += static_cast<char>(at + n >= raw.size() ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z.append(raw, at, n);
        if (raw.empty()) break;
    }
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Be32(z, (b << 16) | a);
    auto chunk = [](std::string& png, const char* type, const std::string& data) {
        Be32(png, static_cast<uint32_t>(data.size()));
        const std::string body = std::string(type) + data;
        png += body;
        Be32(png, Crc32(body));
    };
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    Be32(ihdr, width);
    Be32(ihdr, height);
    ihdr += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    return std::vector<uint8_t>(png.begin(), png.end());
}

// A grey-scale PNG of one shade.
inline std::vector<uint8_t> MakePng(uint32_t width, uint32_t height, uint8_t shade = 128) {
    return GreyPng(width, height, [shade](uint32_t, uint32_t) { return shade; });
}

// White with a black frame one pixel wide on its edges, as the figures of the reports are drawn.
inline std::vector<uint8_t> MakeFramedPng(uint32_t width, uint32_t height) {
    return GreyPng(width, height, [&](uint32_t x, uint32_t y) {
        return x == 0 || y == 0 || x + 1 == width || y + 1 == height ? uint8_t{0} : uint8_t{255};
    });
}

// A fresh folder under the temporary folder, removed at the end of the test.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "quor_docx_XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

inline std::string AssembleTestTemplate() {
    std::string bytes, error;
    EXPECT_TRUE(
        AssembleDocxTemplate(kTestTemplate.string(), (kWordSources / "styles.xml").string(), bytes, &error))
        << error;
    return bytes;
}

// The parts of a written package by name.
struct Package {
    std::vector<CZipEntry> parts;
    const std::string* Find(const std::string& name) const {
        for (const CZipEntry& e : parts)
            if (e.name == name) return &e.data;
        return nullptr;
    }
    bool Parse(const std::string& name, pugi::xml_document& doc) const {
        const std::string* data = Find(name);
        return data && doc.load_buffer(data->data(), data->size(),
                                       pugi::parse_default | pugi::parse_ws_pcdata_single);
    }
};

inline Package Unzip(const std::string& bytes) {
    Package p;
    EXPECT_TRUE(ReadZip(bytes, p.parts));
    return p;
}

// The text of a paragraph, its line breaks as "\n" and tabs as "\t".
inline std::string ParagraphText(pugi::xml_node p) {
    std::string text;
    for (pugi::xml_node r : p.children("w:r"))
        for (pugi::xml_node c : r.children()) {
            const std::string name = c.name();
            if (name == "w:t") text += c.text().get();
            if (name == "w:br" && !c.attribute("w:type")) text += "\n";
            if (name == "w:tab") text += "\t";
        }
    return text;
}

// The texts of every paragraph of the body in order, those of table cells included.
inline std::vector<std::string> BodyTexts(const pugi::xml_document& doc) {
    std::vector<std::string> texts;
    for (pugi::xpath_node n : doc.select_nodes("//w:p"))
        texts.push_back(ParagraphText(n.node()));
    return texts;
}

}  // namespace docx_test
