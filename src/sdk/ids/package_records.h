#pragma once

#include <string>
#include <vector>

#include "engine/data/ordered_map.h"

namespace orbika {
class Archive;
}

// How the SDK's packages describe themselves. The game reads only the version; the rest serves whoever updates the SDK.
namespace orbika::sdk {

// An installed package.
struct LocalInfos {
    std::string Name;
    std::string Version;
    std::vector<std::string> Files;

    void Fields(Archive& a);
};

namespace VersionManager {

// Empty when the resource "Core" is missing or cannot be read.
std::string GetCorePackageVersion();
inline std::string GetBundleVersion() { return GetCorePackageVersion(); }

}  // namespace VersionManager

namespace VersionMediationManager {

inline std::string GetBundleMediationName() { return "AdNetwork"; }

}  // namespace VersionMediationManager

namespace LocalPackageInfos {

// The packages described in the assets' two package-info folders, by name.
OrderedMap<std::string, LocalInfos> ScanFolder();

}  // namespace LocalPackageInfos

// The listing of packages on offer

struct Dependencies {
    std::string PackageId;
    std::string DependencyName;
    std::string DependencyVersionName;
    std::string DependencyIndicator;

    void Fields(Archive& a);
};

struct PackageInfos {
    std::string Name;
    std::string Version;
    std::string File;
    std::vector<std::string> Category;
    std::vector<sdk::Dependencies> Dependencies;

    void Fields(Archive& a);
};

struct PackageByLabel {
    std::string Label;
    std::vector<PackageInfos> Packages;

    void Fields(Archive& a);
};

struct PackageAPIJSONData {
    std::string ID;
    std::vector<PackageByLabel> PackagesByLabel;

    void Fields(Archive& a);
};

namespace BundleAPIJSONParsing {

PackageAPIJSONData ParseJSON(std::string_view json);

}  // namespace BundleAPIJSONParsing

// What to import, and what to clear first

struct SDKClearData {
    std::vector<std::string> DirectoriesToClear;
    std::vector<std::string> IgnoreFiles;
    std::vector<std::string> IgnoreDirectories;
};

struct SDKIntegrationData {
    // The path of the package's file.
    std::string PackageAsset;
    std::string Name;
    SDKClearData ClearData;
};

struct SDKImportDataAsset {
    std::vector<SDKIntegrationData> IntegrationDataList;
};

}  // namespace orbika::sdk
