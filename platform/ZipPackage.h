#pragma once
// Zip archives for the .docx packages (libzip underneath): read whole, written into memory or into
// a file, with a part that may be deflated as it is made (the body of a long document).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CZipStreamedPart;

struct CZipEntry {
    std::string name;  // path inside the archive, '/' separated
    std::string data;
    // When set, the entry's bytes are the part's as they stand, followed by `data`.
    const CZipStreamedPart* streamed = nullptr;
};

// A part whose bytes pass through deflate into an unnamed temporary file as they are appended, so
// that its text never stands whole in memory. Packing it reads the file back without deflating
// again; the part can go on growing afterwards.
class CZipStreamedPart {
public:
    CZipStreamedPart();
    ~CZipStreamedPart();
    CZipStreamedPart(const CZipStreamedPart&) = delete;
    CZipStreamedPart& operator=(const CZipStreamedPart&) = delete;

    // Starts the part again, empty; false when no temporary file can be made.
    bool Reset();
    // False once anything failed (no file, a full disk); the part is then unusable until Reset.
    bool Append(std::string_view bytes);
    bool IsSound() const { return m_sound; }
    // The system's error number of the failure that made the part unsound (0: none known).
    int Error() const { return m_error; }
    // Bytes appended so far.
    uint64_t Size() const { return m_size; }

    // The part with `tail` after it, as a deflated stream closed at its end: what the file holds so
    // far and the closing bytes, with the CRC and size of the whole. False when it fails.
    struct Sealed {
        std::FILE* file = nullptr;
        uint64_t fileBytes = 0;
        std::string end;  // deflated bytes after the file's
        uint64_t size = 0;
        uint32_t crc = 0;
    };
    bool Seal(std::string_view tail, Sealed& sealed) const;

private:
    struct Stream;
    bool Deflate(std::string_view bytes);

    std::unique_ptr<Stream> m_stream;
    std::FILE* m_file = nullptr;
    uint64_t m_fileBytes = 0;
    uint64_t m_size = 0;
    uint32_t m_crc = 0;
    bool m_sound = false;
    mutable int m_error = 0;
};

// Reads every file of an archive. False with a message when the bytes are not a sound archive or
// exceed the limits (entries, unpacked bytes) that keep a hostile file from exhausting memory.
bool ReadZip(const std::string& bytes, std::vector<CZipEntry>& entries, std::string* error = nullptr);

// Packs the entries in order, compressed, with a fixed date so that equal input gives equal bytes.
bool WriteZip(const std::vector<CZipEntry>& entries, std::string& bytes, std::string* error = nullptr);
// The same into a file, through CTargetFile: libzip writes straight into the temporary file beside
// the path, which one rename puts in place, so that a failure leaves an earlier file of that name as
// it was and no part of the new one. The error is the Japanese message, in UTF-8, naming the file
// and the reason.
bool WriteZipFile(const std::vector<CZipEntry>& entries, const std::string& path,
                  std::string* error = nullptr);
