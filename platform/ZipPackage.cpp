#include "platform/ZipPackage.h"

#include <zip.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <set>

namespace {

constexpr zip_int64_t kMaxEntries = 4096;
constexpr zip_uint64_t kMaxUnpacked = 256ull << 20;  // all entries together
constexpr time_t kFixedTime = 946684800;             // 2000-01-01

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

bool ReadZip(const std::string& bytes, std::vector<CZipEntry>& entries, std::string* error) {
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
        if (name.empty() || name.back() == '/') continue;  // folders
        if (!seen.insert(name).second) {
            SetError(error, "duplicate entry " + name);
            return false;
        }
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
    for (size_t i = 0; ok && i < entries.size(); ++i) {
        const CZipEntry& e = entries[i];
        zip_source_t* s = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
        zip_int64_t index = s ? zip_file_add(za, e.name.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (s) zip_source_free(s);
            ok = false;
            break;
        }
        zip_file_set_mtime(za, static_cast<zip_uint64_t>(index), kFixedTime, 0);
    }
    if (za) {
        if (!ok) {
            zip_discard(za);
        } else if (zip_close(za) != 0) {
            zip_discard(za);
            ok = false;
        }
    }
    if (ok) {
        ok = zip_source_open(out) == 0;
        if (ok) {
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
