#include <set>

#include "fuzz/fuzz_target.h"
#include "platform/files.h"
#include "platform/zip_archive.h"

// A remote snapshot arrives as an archive, whose files become saves under the names that it gives.
namespace orbika::fuzz {

void FuzzOne(std::string_view bytes) {
    std::vector<platform::ZipEntry> entries;
    try {
        entries = platform::UnpackZip(bytes);
    } catch (const platform::ZipError&) {
        return;
    }
    size_t unpacked = 0;
    for (const platform::ZipEntry& entry : entries) {
        unpacked += entry.Bytes.size();
        // As the snapshot service flattens them.
        const std::string name = entry.Name.substr(entry.Name.find_last_of("/\\") + 1);
        if (!platform::IsPlainFileName(name)) continue;
        Require(!name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
                    name.find('\0') == std::string::npos,
                "a plain file name stays in its folder");
    }
    Require(unpacked <= 256u << 20, "an archive unpacks to 256 MB at most");
    // What was unpacked packs and unpacks the same, unless two files share a name, which packing refuses.
    std::set<std::string> names;
    for (const platform::ZipEntry& entry : entries) {
        if (!names.insert(entry.Name).second) return;
    }
    Require(platform::UnpackZip(platform::PackZip(entries)) == entries, "the entries survive being packed again");
}

std::vector<std::string> Seeds() {
    const std::string save = R"({"BuildVersionData":{"Version":"1.0.0","BuildNumber":1},"SaveVersion":3,"Save":{}})";
    return {
        platform::PackZip({{"Saves/Wallet.data", save}, {"Saves/Station.data", save + save}}),
        platform::PackZip({{"Language.data", "English"}, {"empty.data", ""}}),
        platform::PackZip({{"../outside.data", "x"}, {"a\\b.data", "y"}, {"Saves/", ""}}),
        platform::PackZip({}),
        platform::PackZip({{"big.data", std::string(100'000, 'a')}}),
    };
}

}  // namespace orbika::fuzz
