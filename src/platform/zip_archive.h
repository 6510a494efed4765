#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orbika::platform {

class ZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One file of an archive. The name is whatever the archive says: check it before it becomes a path.
struct ZipEntry {
    std::string Name;
    std::string Bytes;

    bool operator==(const ZipEntry&) const = default;
};

// The bytes of an archive whose entries are deflated.
std::string PackZip(const std::vector<ZipEntry>& entries);

// The files of an archive, without its folder entries. Throws ZipError when it is damaged or unpacks to over 256 MB.
std::vector<ZipEntry> UnpackZip(std::string_view archive);

}  // namespace orbika::platform
