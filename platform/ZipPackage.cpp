/*
 * Packs and unpacks zip archives with libzip. ReadZip unpacks an in-memory archive into named
 * entries, within limits on entry count and total size. WriteZip packs entries into a byte string,
 * and WriteZipFile packs them through a function source straight into a CTargetFile, which is
 * committed only after libzip has closed the archive. Both writers go through AddEntries. There an
 * entry with a streamed part is sealed: the part's deflated bytes already sit in a temporary file,
 * the entry's data is compressed as the finishing tail, and ServeSealed hands the result to libzip
 * as compressed data.
 */
#include "platform/ZipPackage.h"

#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TargetFile.h"
#include "platform/TextEncoding.h"

namespace {

// Checked against the raw count, folder entries included, before any entry is read.
constexpr zip_int64_t kMaxEntries = 4096;
// Bounds the sum of the stated sizes of the file entries ReadZip unpacks.
constexpr zip_uint64_t kMaxUnpacked = 256ull << 20;  // all entries together
constexpr time_t kFixedTime = 946684800;             // 2000-01-01

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// zip_discard frees an archive without writing it, which is all a read-only archive needs.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Serves a sealed streamed part to libzip as data that is deflated already, so that it is copied
// into the archive as it stands.
struct SealedSource {
    // Points into the deque that AddEntries fills; emplace_back on a deque keeps earlier elements
    // in place, so the pointer stays valid.
    const CZipStreamedPart::Sealed* sealed;
    // Read position over the file bytes followed by the tail bytes.
    uint64_t at = 0;
    zip_error_t error;
};

// A read that spans the file and the in-memory end is split: with fileBytes 100, end of 8 bytes,
// at 96 and length 10, four bytes come from the file and six from the end.
zip_int64_t ServeSealed(void* state, void* data, zip_uint64_t length, zip_source_cmd_t cmd) {
    auto* source = static_cast<SealedSource*>(state);
    const CZipStreamedPart::Sealed& sealed = *source->sealed;
    const uint64_t total = sealed.fileBytes + sealed.end.size();
    switch (cmd) {
        case ZIP_SOURCE_OPEN:
            source->at = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            auto* out = static_cast<char*>(data);
            const uint64_t want = std::min<uint64_t>(length, total - source->at);
            uint64_t done = 0;
            while (done < want && source->at < sealed.fileBytes) {
                const size_t n = static_cast<size_t>(std::min(want - done, sealed.fileBytes - source->at));
                const ssize_t got =
                    ::pread(fileno(sealed.file), out + done, n, static_cast<off_t>(source->at));
                // Zero bytes before fileBytes means the file is shorter than recorded, so it is a
                // read error too.
                if (got <= 0) {
                    zip_error_set(&source->error, ZIP_ER_READ, 0);
                    return -1;
                }
                done += static_cast<uint64_t>(got);
                source->at += static_cast<uint64_t>(got);
            }
            if (done < want) {
                const size_t from = static_cast<size_t>(source->at - sealed.fileBytes);
                const size_t n = static_cast<size_t>(want - done);
                std::copy_n(sealed.end.data() + from, n, out + done);
                done += n;
                source->at += n;
            }
            return static_cast<zip_int64_t>(done);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
            // size is the uncompressed length including the tail, comp_size the bytes served, and
            // crc covers the uncompressed data.
            st->size = sealed.size;
            st->comp_size = total;
            st->comp_method = ZIP_CM_DEFLATE;
            st->crc = sealed.crc;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&source->error, data, length);
        // The source owns its state once zip_source_function succeeded; FREE deletes it.
        case ZIP_SOURCE_FREE:
            zip_error_fini(&source->error);
            delete source;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

// Lets libzip write the archive straight into the target's file, so that the package takes no
// temporary name but that one.
struct TargetSink {
    // Not owned; WriteZipFile keeps the file and this sink alive until the archive is closed.
    CTargetFile* file;
    uint64_t at = 0;
    // The furthest byte written; with at it forms the bases SEEK_WRITE resolves against.
    uint64_t end = 0;
    zip_error_t error;
};

zip_int64_t ServeTarget(void* state, void* data, zip_uint64_t length, zip_source_cmd_t cmd) {
    auto* sink = static_cast<TargetSink*>(state);
    // The file's error number becomes the system part of the zip error, where WriteZipFile finds
    // it again.
    auto fail = [sink](int code) {
        zip_error_set(&sink->error, code, sink->file->Error());
        return zip_int64_t{-1};
    };
    switch (cmd) {
        case ZIP_SOURCE_STAT:
            // Nothing to read: the archive is new whatever stands at the target.
            zip_error_set(&sink->error, ZIP_ER_READ, ENOENT);
            return -1;
        case ZIP_SOURCE_BEGIN_WRITE:
            sink->at = sink->end = 0;
            // Create empties and reopens the temporary file, so a restarted write starts clean.
            return sink->file->Create() ? 0 : fail(ZIP_ER_OPEN);
        case ZIP_SOURCE_WRITE: {
            const std::string_view bytes(static_cast<const char*>(data), static_cast<size_t>(length));
            if (!sink->file->WriteAt(sink->at, bytes)) return fail(ZIP_ER_WRITE);
            sink->at += length;
            // A seek back to patch earlier bytes never shrinks end.
            sink->end = std::max(sink->end, sink->at);
            return static_cast<zip_int64_t>(length);
        }
        case ZIP_SOURCE_SEEK_WRITE: {
            const zip_int64_t to =
                zip_source_seek_compute_offset(sink->at, sink->end, data, length, &sink->error);
            if (to < 0) return -1;
            sink->at = static_cast<uint64_t>(to);
            return 0;
        }
        case ZIP_SOURCE_TELL_WRITE:
            return static_cast<zip_int64_t>(sink->at);
        case ZIP_SOURCE_COMMIT_WRITE:
            return 0;  // the caller puts the file in place once libzip is done with it
        case ZIP_SOURCE_ROLLBACK_WRITE:
        case ZIP_SOURCE_REMOVE:
            // The temporary file is closed and removed; the target stays untouched.
            sink->file->Discard();
            return 0;
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&sink->error, data, length);
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(
                ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
                ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS,
                ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE,
                ZIP_SOURCE_SEEK_WRITE, ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1);
        default:
            zip_error_set(&sink->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

// Adds the entries to an archive opened for writing; the sealed parts must outlive its closing.
bool AddEntries(zip_t* za, const std::vector<CZipEntry>& entries,
                std::deque<CZipStreamedPart::Sealed>& sealed) {
    // Stops at the first entry that cannot be sealed or added; the caller then discards the
    // archive unwritten.
    for (const CZipEntry& e : entries) {
        zip_source_t* s = nullptr;
        if (e.streamed != nullptr) {
            sealed.emplace_back();
            // The entry's own data becomes the tail that finishes the part's deflate stream.
            if (!e.streamed->Seal(e.data, sealed.back())) return false;
            auto* state = new SealedSource{&sealed.back(), 0, {}};
            zip_error_init(&state->error);
            s = zip_source_function(za, &ServeSealed, state);
            if (!s) {
                // Without a source the state has no owner yet, so it is freed here.
                zip_error_fini(&state->error);
                delete state;
            }
        } else {
            // The buffer source neither copies nor frees e.data, so entries must stay unchanged
            // until the archive is closed.
            s = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
        }
        const zip_int64_t index = s ? zip_file_add(za, e.name.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // Freeing a function source sends it FREE, which deletes its state.
            if (s) zip_source_free(s);
            return false;
        }
        // Every entry gets the same fixed time, so the output never depends on the clock.
        zip_file_set_mtime(za, static_cast<zip_uint64_t>(index), kFixedTime, 0);
    }
    return true;
}

// Closes an archive that AddEntries filled, or drops it when that failed.
bool CloseArchive(zip_t* za, bool added) {
    // A failed zip_close leaves the archive open, so it is discarded like one whose entries
    // failed.
    if (added && zip_close(za) == 0) return true;
    zip_discard(za);
    return false;
}

}  // namespace

// ---- the streamed part ----

struct CZipStreamedPart::Stream {
    z_stream z{};
    // Set only after deflateInit2 succeeded, so the destructor ends only a stream that exists.
    bool open = false;
    char out[1 << 16];
    ~Stream() {
        if (open) deflateEnd(&z);
    }
};

CZipStreamedPart::CZipStreamedPart() = default;

CZipStreamedPart::~CZipStreamedPart() {
    if (m_file) std::fclose(m_file);
}

// Drops any earlier stream and file and resets every counter; m_sound becomes true only once both
// the file and the deflate stream exist.
bool CZipStreamedPart::Reset() {
    m_stream.reset();
    if (m_file) std::fclose(m_file);
    m_file = std::tmpfile();
    m_fileBytes = 0;
    m_size = 0;
    m_crc = static_cast<uint32_t>(crc32(0, nullptr, 0));
    m_sound = false;
    m_error = 0;
    if (!m_file) {
        m_error = errno;
        return false;
    }
    m_stream = std::make_unique<Stream>();
    // Negative window bits give raw deflate with no zlib header or trailer, the form a zip entry
    // stores.
    if (deflateInit2(&m_stream->z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return false;
    m_stream->open = true;
    m_sound = true;
    return true;
}

bool CZipStreamedPart::Append(std::string_view bytes) {
    // After one failed Append every later Append and Seal returns false until Reset.
    if (!m_sound) return false;
    m_sound = Deflate(bytes);
    return m_sound;
}

bool CZipStreamedPart::Deflate(std::string_view bytes) {
    z_stream& z = m_stream->z;
    while (!bytes.empty()) {
        // avail_in is a uInt, so input goes in chunks of at most 1 GiB; CRC and size count each
        // chunk before it is compressed.
        const size_t n = std::min<size_t>(bytes.size(), 1u << 30);
        m_crc = static_cast<uint32_t>(
            crc32(m_crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n)));
        m_size += n;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        z.avail_in = static_cast<uInt>(n);
        do {
            z.next_out = reinterpret_cast<Bytef*>(m_stream->out);
            z.avail_out = sizeof m_stream->out;
            if (deflate(&z, Z_NO_FLUSH) == Z_STREAM_ERROR) return false;
            const size_t made = sizeof m_stream->out - z.avail_out;
            if (made > 0 && std::fwrite(m_stream->out, 1, made, m_file) != made) {
                m_error = errno;
                return false;
            }
            m_fileBytes += made;
        } while (z.avail_in > 0 || z.avail_out == 0);
        bytes.remove_prefix(n);
    }
    return true;
}

bool CZipStreamedPart::Seal(std::string_view tail, Sealed& sealed) const {
    if (!m_sound) return false;
    // Flushes the stdio buffer so pread in ServeSealed finds all fileBytes in the file.
    if (std::fflush(m_file) != 0) {
        m_error = errno;
        return false;
    }
    z_stream copy{};
    // Finishing a copy leaves the live stream open, so the part can take more Appends and be
    // sealed again.
    if (deflateCopy(&copy, &m_stream->z) != Z_OK) return false;
    // The sealed record shares the part's file, so the part must be neither reset nor destroyed
    // before the archive is closed.
    sealed.file = m_file;
    sealed.fileBytes = m_fileBytes;
    sealed.end.clear();
    // Size and CRC include the tail: 1000 appended bytes and a 24-byte tail give size 1024.
    sealed.size = m_size + tail.size();
    sealed.crc = static_cast<uint32_t>(
        crc32(m_crc, reinterpret_cast<const Bytef*>(tail.data()), static_cast<uInt>(tail.size())));
    copy.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(tail.data()));
    copy.avail_in = static_cast<uInt>(tail.size());
    char out[1 << 14];
    int state = Z_OK;
    // With Z_FINISH, deflate returns Z_OK while output remains and Z_STREAM_END once done;
    // anything else ends the loop and fails the seal.
    while (state == Z_OK) {
        copy.next_out = reinterpret_cast<Bytef*>(out);
        copy.avail_out = sizeof out;
        state = deflate(&copy, Z_FINISH);
        sealed.end.append(out, sizeof out - copy.avail_out);
    }
    deflateEnd(&copy);
    return state == Z_STREAM_END;
}

// ---- reading and writing archives ----

bool ReadZip(const std::string& bytes, std::vector<CZipEntry>& entries, std::string* error) {
    // On a failure, entries keeps those read before it.
    entries.clear();
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
    if (!src) {
        zip_error_fini(&ze);
        SetError(error, "cannot read the archive");
        return false;
    }
    std::unique_ptr<zip_t, ZipCloser> za(zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze));
    if (!za) {
        // A failed open did not take the source, so it is freed here.
        zip_source_free(src);
        SetError(error, std::string("not a zip archive: ") + zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return false;
    }
    zip_error_fini(&ze);
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count < 0 || count > kMaxEntries) {
        SetError(error, "too many entries");
        return false;
    }
    zip_uint64_t total = 0;
    std::set<std::string> seen;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
            SetError(error, "unreadable entry");
            return false;
        }
        std::string name = st.name;
        // Names ending in a slash are folders with no data; they are skipped here but still
        // counted by the limit.
        if (name.empty() || name.back() == '/') continue;  // folders
        if (!seen.insert(name).second) {
            SetError(error, "duplicate entry " + name);
            return false;
        }
        // A subtraction cannot overflow: with 200 MiB already unpacked, a 60 MiB entry exceeds the
        // 56 MiB left and is refused.
        if (st.size > kMaxUnpacked - total) {
            SetError(error, "archive too large when unpacked");
            return false;
        }
        std::unique_ptr<zip_file_t, FileCloser> f(zip_fopen_index(za.get(), static_cast<zip_uint64_t>(i), 0));
        if (!f) {
            SetError(error, "cannot open entry " + name);
            return false;
        }
        std::string data;
        data.resize(static_cast<size_t>(st.size));
        zip_int64_t got = data.empty() ? 0 : zip_fread(f.get(), data.data(), data.size());
        char extra;
        // The data must fill the stated size exactly and a further one-byte read must find
        // nothing, so an entry longer or shorter than its header says is refused.
        if (got != static_cast<zip_int64_t>(data.size()) || zip_fread(f.get(), &extra, 1) != 0) {
            SetError(error, "damaged entry " + name);
            return false;
        }
        total += st.size;
        entries.push_back({std::move(name), std::move(data)});
    }
    return true;
}

bool WriteZip(const std::vector<CZipEntry>& entries, std::string& bytes, std::string* error) {
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &ze);
    if (!out) {
        zip_error_fini(&ze);
        SetError(error, "out of memory");
        return false;
    }
    zip_source_keep(out);  // the archive frees its reference on close; the bytes are read after
    zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &ze);
    zip_error_fini(&ze);
    bool ok = za != nullptr;
    if (!ok) zip_source_free(out);  // the reference the failed open did not take
    std::deque<CZipStreamedPart::Sealed> sealed;
    // CloseArchive writes into the buffer source; sealed must live until then.
    if (za) ok = CloseArchive(za, AddEntries(za, entries, sealed));
    if (ok) {
        // Reopens the source to read the archive back; a read of zero ends it, a negative one
        // fails.
        ok = zip_source_open(out) == 0;
        if (ok) {
            // Cleared only here, so after an earlier failure bytes keeps its old content.
            bytes.clear();
            char buffer[65536];
            zip_int64_t n;
            while ((n = zip_source_read(out, buffer, sizeof buffer)) > 0)
                bytes.append(buffer, static_cast<size_t>(n));
            ok = n == 0;
            zip_source_close(out);
        }
    }
    zip_source_free(out);
    if (!ok) SetError(error, "cannot pack the archive");
    return ok;
}

bool WriteZipFile(const std::vector<CZipEntry>& entries, const std::string& path, std::string* error) {
    CTargetFile file(path);
    // sink and sealed stay on this frame until the archive is closed.
    TargetSink sink{&file, 0, 0, {}};
    zip_error_init(&sink.error);
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* out = zip_source_function_create(&ServeTarget, &sink, &ze);
    // ZIP_CREATE lets the open succeed although STAT reports no existing archive.
    zip_t* za = out ? zip_open_from_source(out, ZIP_CREATE | ZIP_TRUNCATE, &ze) : nullptr;
    zip_error_fini(&ze);
    if (out && !za) zip_source_free(out);
    std::deque<CZipStreamedPart::Sealed> sealed;
    bool ok = za != nullptr;
    if (za) ok = CloseArchive(za, AddEntries(za, entries, sealed));
    // Only after libzip has finished does the temporary file replace the target.
    if (ok) ok = file.Commit();
    if (!ok) {
        // A failure from libzip rather than the file records the system number ServeTarget put in
        // the sink's error; 0 leads to the reason-unknown message.
        if (!file.Failed()) file.Fail(zip_error_code_system(&sink.error));
        SetError(error, WideToUtf8(file.Message()));
    }
    // When nothing was committed, the destructor of file removes the temporary file after this.
    zip_error_fini(&sink.error);
    return ok;
}
