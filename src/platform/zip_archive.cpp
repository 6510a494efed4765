/*
 * Packs named byte strings into a zip archive in memory and unpacks them again through libzip.
 * Both ways wrap memory in a library source and open an archive over it; packing then closes the
 * archive, which writes the result into that source. Sources are reference-counted, so each one
 * shared with an archive is kept once more for its own smart pointer.
 */
#include "platform/zip_archive.h"

#include <zip.h>

#include <memory>

namespace orbika::platform {
namespace {

// 268,435,456 bytes, for all entries of one archive together.
constexpr std::size_t kMaxUnpackedBytes = 256 << 20;
// The library writes nothing at all for an archive without entries; this is its end record alone.
constexpr std::string_view kEmptyArchive("PK\5\6\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);

using ZipSource = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using ZipArchive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// The library does not copy the bytes, so they must outlive the source and any archive that reads
// from it.
ZipSource SourceOver(std::string_view bytes) {
    ZipSource source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
    if (!source) throw std::bad_alloc();
    return source;
}

ZipArchive OpenArchive(const ZipSource& source, int flags) {
    ZipArchive archive(zip_open_from_source(source.get(), flags, nullptr), zip_discard);
    if (!archive) throw ZipError("The data is not a zip archive");
    // The archive now owns one reference and frees it when closed or discarded; this adds the one
    // that `source` frees. A failed open takes none, so the order matters.
    zip_source_keep(source.get());
    return archive;
}

std::string ReadWholeSource(const ZipSource& source) {
    zip_stat_t status;
    if (zip_source_stat(source.get(), &status) != 0 || zip_source_open(source.get()) != 0) {
        throw ZipError("The packed archive cannot be read");
    }
    std::string bytes(status.size, '\0');
    zip_source_read(source.get(), bytes.data(), bytes.size());
    zip_source_close(source.get());
    return bytes;
}

// The size that an entry claims is not trusted: what it really unpacks to is counted against `allowance`.
std::string ReadEntry(zip_t* archive, zip_uint64_t index, std::size_t& allowance) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!file) throw ZipError(zip_strerror(archive));

    std::string bytes;
    char buffer[16 * 1024];
    // 0 ends the entry, while an error is -1 and so enters the loop, where it throws.
    while (const zip_int64_t count = zip_fread(file.get(), buffer, sizeof buffer)) {
        if (count < 0) throw ZipError(zip_file_strerror(file.get()));
        // Checked before appending, so the output never outgrows the limit. After an entry of 200
        // MB, 56 MB are left for the rest.
        if (static_cast<std::size_t>(count) > allowance) throw ZipError("The archive unpacks to too much data");
        allowance -= count;
        bytes.append(buffer, count);
    }
    return bytes;
}

}  // namespace

std::string PackZip(const std::vector<ZipEntry>& entries) {
    if (entries.empty()) return std::string(kEmptyArchive);

    const ZipSource packed = SourceOver({});
    ZipArchive archive = OpenArchive(packed, ZIP_TRUNCATE);
    for (const ZipEntry& entry : entries) {
        const ZipSource content = SourceOver(entry.Bytes);
        const zip_int64_t index = zip_file_add(archive.get(), entry.Name.c_str(), content.get(), ZIP_FL_ENC_UTF_8);
        // Without an overwrite flag a second entry of the same name is refused, so duplicates
        // throw here.
        if (index < 0) throw ZipError(zip_strerror(archive.get()));
        // Only a successful add takes over the reference, so the extra one is taken after the
        // check.
        zip_source_keep(content.get());
        zip_set_file_compression(archive.get(), index, ZIP_CM_DEFLATE, 0);
    }
    // The entries' bytes are read and deflated only now, which is why `entries` must stay
    // unchanged until here. After a failure the archive still exists, and its pointer discards it.
    if (zip_close(archive.get()) != 0) throw ZipError(zip_strerror(archive.get()));
    static_cast<void>(archive.release());  // closing it has freed it
    return ReadWholeSource(packed);
}

std::vector<ZipEntry> UnpackZip(std::string_view bytes) {
    // The library would take no bytes for an archive without entries.
    if (bytes.empty()) throw ZipError("The data is not a zip archive");

    const ZipSource source = SourceOver(bytes);
    const ZipArchive archive = OpenArchive(source, ZIP_RDONLY);
    std::vector<ZipEntry> entries;
    // Shared by all entries, so many small ones cannot exceed the limit together.
    std::size_t allowance = kMaxUnpackedBytes;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        const char* name = zip_get_name(archive.get(), index, 0);
        if (!name) throw ZipError(zip_strerror(archive.get()));
        if (std::string_view(name).ends_with('/')) continue;
        std::string content = ReadEntry(archive.get(), index, allowance);
        entries.push_back({name, std::move(content)});
    }
    return entries;
}

}  // namespace orbika::platform
