/*
 * Reads the JSON records that describe the SDK's packages, those installed and those on offer. The
 * Fields methods name the keys, and the functions below them choose the text to parse and decide
 * what a failure means. A listing nests labels, packages and their dependencies, so parsing the
 * outermost record fills them all.
 */
#include "sdk/ids/package_records.h"

#include "engine/records/archive.h"
#include "engine/resources/resources.h"

namespace orbika::sdk {

void LocalInfos::Fields(Archive& a) {
    a("Name", Name);
    a("Version", Version);
    a("Files", Files);
}

void Dependencies::Fields(Archive& a) {
    a("package_id", PackageId);
    a("dependency_name", DependencyName);
    a("dependency_version_name", DependencyVersionName);
    a("dependency_indicator", DependencyIndicator);
}

void PackageInfos::Fields(Archive& a) {
    a("Name", Name);
    a("Version", Version);
    a("File", File);
    a("Category", Category);
    a("dependencies", Dependencies);
}

void PackageByLabel::Fields(Archive& a) {
    a("Label", Label);
    a("Packages", Packages);
}

void PackageAPIJSONData::Fields(Archive& a) {
    a("ID", ID);
    a("Package_by_label", PackagesByLabel);
}

std::string VersionManager::GetCorePackageVersion() {
    try {
        // A missing resource is parsed as empty text, so it ends as an empty version, just as
        // malformed JSON does.
        return FromJsonText<LocalInfos>(Resources::LoadText("Core").value_or("")).Version;
    } catch (const JsonError&) {
        return "";
    }
}

OrderedMap<std::string, LocalInfos> LocalPackageInfos::ScanFolder() {
    OrderedMap<std::string, LocalInfos> packages;
    for (const char* folder : {"MorvixSDK/PackagesInfos/Resources", "MediationManager/PackagesInfos/Resources"}) {
        for (const Resources::File& file : Resources::ListFiles(folder)) {
            // These are side files that lie next to the records and hold no package JSON.
            if (file.Extension == "meta" || file.Extension == "DS_Store") continue;
            // A JsonError is not caught here, unlike in GetCorePackageVersion: one malformed
            // record ends the scan, and no map is returned.
            const auto package = FromJsonText<LocalInfos>(Resources::Read(file), file.Path);
            // The key is the name given inside the record, not the name of its file.
            packages.Set(package.Name, package);
        }
    }
    return packages;
}

// A JsonError from malformed text goes on to the caller.
PackageAPIJSONData BundleAPIJSONParsing::ParseJSON(std::string_view json) {
    return FromJsonText<PackageAPIJSONData>(json);
}

}  // namespace orbika::sdk
