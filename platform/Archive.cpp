/*
 * Implements a byte buffer that works in one of two modes: storing appends to m_buffer, while
 * loading reads forward from m_pos, and each mode refuses the other's calls with BadFormat.
 * Scalars pass through PutLE and GetLE as raw bytes, which matches the format only because of the
 * little-endian static_assert. Strings carry a tiered length prefix. Stored wide strings always
 * get the UTF-16 marker, while strings read back without it are decoded as CP932. LoadFromFile
 * reads a whole file into a loading archive, and SaveToFile hands the buffer to WriteFileAtomic.
 */
#include "platform/Archive.h"

#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/TargetFile.h"
#include "platform/TextEncoding.h"

// A storing archive never reads, so m_pos stays 0.
CArchive::CArchive() : m_mode(store) {}

// Takes the bytes by move, and reading starts at position 0.
CArchive::CArchive(std::vector<uint8_t> bytes) : m_mode(load), m_buffer(std::move(bytes)) {}

void CArchive::Write(const void* data, size_t size) {
    if (!IsStoring()) throw CArchiveException(CArchiveException::BadFormat, "archive is not for storing");
    const uint8_t* p = static_cast<const uint8_t*>(data);
    m_buffer.insert(m_buffer.end(), p, p + size);
}

void CArchive::Read(void* data, size_t size) {
    if (!IsLoading()) throw CArchiveException(CArchiveException::BadFormat, "archive is not for loading");
    // On a short read nothing is copied and the position jumps to the end, so every later read
    // also fails. For example, with 3 bytes left a 4-byte read throws EndOfFile and GetRemaining
    // then reports 0.
    if (size > GetRemaining()) {
        m_pos = m_buffer.size();
        throw CArchiveException(CArchiveException::EndOfFile, "unexpected end of document");
    }
    // A zero-size read copies nothing, so data may be null.
    if (size > 0) std::memcpy(data, m_buffer.data() + m_pos, size);
    m_pos += size;
}

// Divides what remains instead of multiplying the count, so a huge count cannot overflow. For
// example, with 10 bytes left and 2 bytes per element, a count of 6 throws because 6 > 5, and a
// count of 5 passes.
void CArchive::CheckCount(int64_t count, size_t minBytesPerElement) const {
    if (count < 0) throw CArchiveException(CArchiveException::BadCount, "negative count in document");
    // A zero element size counts as one byte, which avoids division by zero and still limits the
    // count to the remaining bytes.
    if (minBytesPerElement == 0) minBytesPerElement = 1;
    if (static_cast<uint64_t>(count) > GetRemaining() / minBytesPerElement)
        throw CArchiveException(CArchiveException::BadCount, "count larger than the document holds");
}

namespace {
template <typename T>
void PutLE(CArchive& ar, T v) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));  // the machine is little-endian, as the format
    ar.Write(b, sizeof(T));
}
template <typename T>
T GetLE(CArchive& ar) {
    uint8_t b[sizeof(T)];
    ar.Read(b, sizeof(T));
    T v;
    std::memcpy(&v, b, sizeof(T));
    return v;
}
// PutLE and GetLE copy memory as it lies, so on a big-endian machine the build stops here.
static_assert(std::endian::native == std::endian::little, "the archive assumes a little-endian machine");
}  // namespace

CArchive& CArchive::operator<<(bool v) {
    // A bool is stored as one byte, 1 or 0, and the reader treats any nonzero byte as true.
    PutLE<uint8_t>(*this, v ? 1 : 0);
    return *this;
}
CArchive& CArchive::operator<<(uint8_t v) {
    PutLE(*this, v);
    return *this;
}
CArchive& CArchive::operator<<(int8_t v) {
    PutLE(*this, v);
    return *this;
}
CArchive& CArchive::operator<<(char v) {
    PutLE(*this, v);
    return *this;
}
CArchive& CArchive::operator<<(int16_t v) {
    PutLE(*this, v);
    return *this;
}
CArchive& CArchive::operator<<(uint16_t v) {
    PutLE(*this, v);
    return *this;
}
CArchive& CArchive::operator<<(wchar_t v) {
    // Only the low 16 bits are stored, and the reader zero-extends them back.
    PutLE(*this, static_cast<uint16_t>(v));
    return *this;
}
CArchive& CArchive::operator<<(int32_t v) {
    PutLE(*this, v);
    return *this;
}
CArchive& CArchive::operator<<(uint32_t v) {
    PutLE(*this, v);
    return *this;
}
CArchive& CArchive::operator<<(int64_t v) {
    PutLE(*this, v);
    return *this;
}
CArchive& CArchive::operator<<(uint64_t v) {
    PutLE(*this, v);
    return *this;
}
CArchive& CArchive::operator<<(float v) {
    PutLE(*this, v);
    return *this;
}
CArchive& CArchive::operator<<(double v) {
    PutLE(*this, v);
    return *this;
}

CArchive& CArchive::operator>>(bool& v) {
    v = GetLE<uint8_t>(*this) != 0;
    return *this;
}
CArchive& CArchive::operator>>(uint8_t& v) {
    v = GetLE<uint8_t>(*this);
    return *this;
}
CArchive& CArchive::operator>>(int8_t& v) {
    v = GetLE<int8_t>(*this);
    return *this;
}
CArchive& CArchive::operator>>(char& v) {
    v = GetLE<char>(*this);
    return *this;
}
CArchive& CArchive::operator>>(int16_t& v) {
    v = GetLE<int16_t>(*this);
    return *this;
}
CArchive& CArchive::operator>>(uint16_t& v) {
    v = GetLE<uint16_t>(*this);
    return *this;
}
CArchive& CArchive::operator>>(wchar_t& v) {
    v = static_cast<wchar_t>(GetLE<uint16_t>(*this));
    return *this;
}
CArchive& CArchive::operator>>(int32_t& v) {
    v = GetLE<int32_t>(*this);
    return *this;
}
CArchive& CArchive::operator>>(uint32_t& v) {
    v = GetLE<uint32_t>(*this);
    return *this;
}
CArchive& CArchive::operator>>(int64_t& v) {
    v = GetLE<int64_t>(*this);
    return *this;
}
CArchive& CArchive::operator>>(uint64_t& v) {
    v = GetLE<uint64_t>(*this);
    return *this;
}
CArchive& CArchive::operator>>(float& v) {
    v = GetLE<float>(*this);
    return *this;
}
CArchive& CArchive::operator>>(double& v) {
    v = GetLE<double>(*this);
    return *this;
}

// Length prefix: a byte below 0xFF, else 0xFF and a 16-bit length below 0xFFFE, else 0xFFFF
// and a 32-bit length below 0xFFFFFFFF, else that and a 64-bit length.
void CArchive::WriteLength(uint64_t length) {
    // For example, a length of 200 is one byte, and 300 is 0xFF followed by a 16-bit 300. The
    // value 0xFFFE is kept out of the 16-bit tier because ReadLength takes it as the Unicode
    // marker, and 0xFFFF is the escape to 32 bits. A length of 0xFFFE is therefore written as FF,
    // FFFF and a 32-bit 0xFFFE.
    if (length < 0xFF) {
        PutLE<uint8_t>(*this, static_cast<uint8_t>(length));
    } else if (length < 0xFFFE) {
        PutLE<uint8_t>(*this, 0xFF);
        PutLE<uint16_t>(*this, static_cast<uint16_t>(length));
    } else if (length < 0xFFFFFFFF) {
        PutLE<uint8_t>(*this, 0xFF);
        PutLE<uint16_t>(*this, 0xFFFF);
        PutLE<uint32_t>(*this, static_cast<uint32_t>(length));
    } else {
        PutLE<uint8_t>(*this, 0xFF);
        PutLE<uint16_t>(*this, 0xFFFF);
        PutLE<uint32_t>(*this, 0xFFFFFFFF);
        PutLE<uint64_t>(*this, length);
    }
}

// Runs at most two passes. A marker in the first pass sets charSize to 2 and reads the real
// prefix, so the bytes FF, FFFE and 05 give length 5 with 2-byte units.
uint64_t CArchive::ReadLength(int& charSize) {
    charSize = 1;
    for (int tag = 0; tag < 2; ++tag) {
        uint8_t b = GetLE<uint8_t>(*this);
        if (b < 0xFF) return b;
        uint16_t w = GetLE<uint16_t>(*this);
        if (w == 0xFFFE) {  // Unicode marker; the real length follows
            // A second marker right after the first is not a valid prefix, so the loop falls
            // through to the throw.
            if (charSize == 2) break;
            charSize = 2;
            continue;
        }
        if (w < 0xFFFF) return w;
        uint32_t d = GetLE<uint32_t>(*this);
        if (d < 0xFFFFFFFF) return d;
        return GetLE<uint64_t>(*this);
    }
    throw CArchiveException(CArchiveException::BadFormat, "malformed string length in document");
}

CArchive& CArchive::operator<<(const std::wstring& v) {
    std::u16string units = WideToUtf16(v);
    // The marker is always written, even for an empty string, so every stored wide string reads
    // back as UTF-16.
    PutLE<uint8_t>(*this, 0xFF);
    PutLE<uint16_t>(*this, 0xFFFE);
    WriteLength(units.size());
    for (char16_t u : units)
        PutLE<uint16_t>(*this, static_cast<uint16_t>(u));
    return *this;
}

CArchive& CArchive::operator<<(const wchar_t* v) {
    // A null pointer is stored as an empty string.
    return *this << std::wstring(v ? v : L"");
}

void CArchive::WriteAnsiString(const std::string& bytes) {
    // No marker is written, so ReadLength reports 1-byte units and the string reader decodes these
    // bytes as CP932.
    WriteLength(bytes.size());
    Write(bytes.data(), bytes.size());
}

CArchive& CArchive::operator>>(std::wstring& v) {
    int charSize = 1;
    uint64_t length = ReadLength(charSize);
    // The length is capped at INT64_MAX so the signed count cannot turn negative. The check then
    // runs before any allocation: a length of 1000 in 2-byte units with 100 bytes left throws
    // BadCount.
    CheckCount(static_cast<int64_t>(std::min<uint64_t>(length, INT64_MAX)), static_cast<size_t>(charSize));
    if (charSize == 2) {
        std::u16string units(static_cast<size_t>(length), u'\0');
        for (auto& u : units)
            u = static_cast<char16_t>(GetLE<uint16_t>(*this));
        v = Utf16ToWide(units);
    } else {
        std::string bytes(static_cast<size_t>(length), '\0');
        Read(bytes.data(), bytes.size());
        // An empty result means the bytes are not valid CP932, and the string stays as it was.
        auto w = Cp932ToWide(bytes);
        if (!w) throw CArchiveException(CArchiveException::BadFormat, "string in document is not Shift_JIS");
        v = *w;
    }
    return *this;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error) {
    CTargetFile file(path);
    // Each step runs only if the one before it succeeded. On any failure the file object's message
    // is converted to UTF-8, but only when the caller asked for it.
    if (file.Create() && file.Write(bytes) && file.Commit()) return true;
    if (error) *error = WideToUtf8(file.Message());
    return false;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::error_code ec;
    // The error_code form does not throw, and a missing path or a directory returns false.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    // Reaching the end of the stream sets eof and fail, but not bad, so only a real read error
    // returns false.
    return !f.bad();
}

bool CArchive::SaveToFile(const std::string& path, std::string* error) const {
    return WriteFileAtomic(path, std::string(m_buffer.begin(), m_buffer.end()), error);
}

CArchive CArchive::LoadFromFile(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        throw CArchiveException(CArchiveException::FileError, "cannot read " + path);
    // The bytes are copied into a loading archive that reads from position 0.
    return CArchive(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}
