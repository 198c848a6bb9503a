#pragma once
// The document archive: a little-endian byte stream with the framework archive's encodings,
// so that documents keep their byte layout. Reading past the end or an implausible count
// raises CArchiveException, which callers turn into a message.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class CArchiveException : public std::runtime_error {
public:
    enum Cause { EndOfFile, BadCount, BadFormat, FileError };
    CArchiveException(Cause cause, const std::string& what) : std::runtime_error(what), m_cause(cause) {}
    Cause GetCause() const { return m_cause; }

private:
    Cause m_cause;
};

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // An empty archive for storing.
    CArchive();
    // An archive for loading the given bytes.
    explicit CArchive(std::vector<uint8_t> bytes);

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    const std::vector<uint8_t>& GetBuffer() const { return m_buffer; }
    size_t GetPosition() const { return m_pos; }
    size_t GetRemaining() const { return m_buffer.size() - m_pos; }

    void Write(const void* data, size_t size);
    void Read(void* data, size_t size);

    // Raises BadCount when count is negative or count elements of minBytes each cannot fit in
    // what is left; loaders call it before allocating for a stored count.
    void CheckCount(int64_t count, size_t minBytesPerElement) const;

    CArchive& operator<<(bool v);
    CArchive& operator<<(uint8_t v);
    CArchive& operator<<(int8_t v);
    CArchive& operator<<(char v);
    CArchive& operator<<(int16_t v);
    CArchive& operator<<(uint16_t v);
    CArchive& operator<<(wchar_t v);  // 16-bit, as on Windows
    CArchive& operator<<(int32_t v);
    CArchive& operator<<(uint32_t v);
    CArchive& operator<<(int64_t v);
    CArchive& operator<<(uint64_t v);
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const std::wstring& v);  // Unicode string form
    CArchive& operator<<(const wchar_t* v);

    CArchive& operator>>(bool& v);
    CArchive& operator>>(uint8_t& v);
    CArchive& operator>>(int8_t& v);
    CArchive& operator>>(char& v);
    CArchive& operator>>(int16_t& v);
    CArchive& operator>>(uint16_t& v);
    CArchive& operator>>(wchar_t& v);
    CArchive& operator>>(int32_t& v);
    CArchive& operator>>(uint32_t& v);
    CArchive& operator>>(int64_t& v);
    CArchive& operator>>(uint64_t& v);
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(std::wstring& v);  // Unicode form, or CP932 bytes when untagged

    // Plain byte text (the framework's narrow string form: length prefix then bytes).
    void WriteAnsiString(const std::string& bytes);

    // Whole-file helpers. Saving writes a temporary file beside the target and renames it,
    // so a failed save never damages the existing file. Paths are UTF-8.
    bool SaveToFile(const std::string& path, std::string* error = nullptr) const;
    static CArchive LoadFromFile(const std::string& path);  // raises FileError

private:
    void WriteLength(uint64_t length);
    uint64_t ReadLength(int& charSize);

    Mode m_mode;
    std::vector<uint8_t> m_buffer;
    size_t m_pos = 0;
};

// Writes bytes to a file beside it and renames it into place (CTargetFile); false with the
// Japanese message, in UTF-8, naming the file and the reason.
bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);
// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
