#pragma once

#include "engine/injection/command.h"

namespace orbika::framework {

class IInstaller;

// The boot commands that one installer added.
struct PackageManifest {
    const IInstaller* Installer = nullptr;
    std::vector<CommandType> CommandList;
};

// A context's boot commands in the order they run, and how far the boot has come.
class BootSequenceManifest {
public:
    BootSequenceManifest& Add(CommandType command);
    // Starts the package that the next commands belong to.
    BootSequenceManifest& Add(const IInstaller& installer);

    int Count() const { return static_cast<int>(CommandList.size()); }
    std::pair<int, int> Current() const { return {Cursor, Count()}; }
    bool TryGetCommandType(int index, CommandType& command) const;

    std::vector<CommandType> CommandList;
    // The command that runs next.
    int Cursor = 0;
    // Seconds since the application started, at the last step.
    float LastTime = 0;

private:
    PackageManifest _current;
};

}  // namespace orbika::framework
