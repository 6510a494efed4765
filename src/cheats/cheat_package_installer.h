#pragma once

#include "framework/boot/installer.h"

namespace orbika::cheats {

// Attaches the cheat console to the app context. Unless it is wired, the null objects stay and the console is inert.
class CheatPackageInstaller : public framework::Installer {
public:
    explicit CheatPackageInstaller(bool isWired) : _isWired(isWired) {}

private:
    std::vector<CommandType> BootSequenceCommands() const override;
    void MapInjections(Injector& injector) override;

    bool _isWired;
};

}  // namespace orbika::cheats
