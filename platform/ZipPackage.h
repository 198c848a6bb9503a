#pragma once
// Zip archives held in memory, for the .docx packages (libzip underneath).
#include <string>
#include <vector>

struct CZipEntry {
    std::string name;  // path inside the archive, '/' separated
    std::string data;
};

// Reads every file of an archive. False with a message when the bytes are not a sound archive or
// exceed the limits (entries, unpacked bytes) that keep a hostile file from exhausting memory.
bool ReadZip(const std::string& bytes, std::vector<CZipEntry>& entries, std::string* error = nullptr);

// Packs the entries in order, compressed, with a fixed date so that equal input gives equal bytes.
bool WriteZip(const std::vector<CZipEntry>& entries, std::string& bytes, std::string* error = nullptr);
