#pragma once

#include <functional>
#include <string>

namespace orbika::platform {

// What the game may know of itself and of the machine it runs on.
struct Device {
    // Three numbers, such as "1.0.0".
    std::string ApplicationVersion;
    std::string PackageId;

    std::string UniqueId;
    // Whether no start of this game has run in the data folder before: each one leaves the id's file there, and this
    // start found none.
    bool IsNewInstallation = false;
    std::string Model;
    std::string OperatingSystem;
    // A language code with its region when there is one, such as "en-GB".
    std::string Language;
};

class Files;

// An isolated device reads the same on every machine.
Device DescribeDevice(std::string uniqueId, bool isNewInstallation, bool isolated);
// The device of the data folder: its id as the id's file keeps it, or a new one from `newId`, which joins the open
// group of the files.
Device LoadDevice(Files& files, const std::function<std::string()>& newId, bool isolated);

}  // namespace orbika::platform
