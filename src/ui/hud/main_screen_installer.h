#pragma once

#include "framework/boot/installer.h"

namespace orbika::ui {

inline constexpr const char* kMainScreenCanvas = "MainScreenCanvas";
inline constexpr const char* kTopScreenCanvas = "TopScreenCanvas";

// Declares the HUD's signals, and builds its two canvases from their templates during the boot.
class MainScreenInstaller : public framework::Installer {
public:
    std::vector<CommandType> BootSequenceCommands() const override;

private:
    void MapInjections(Injector& injector) override;
};

}  // namespace orbika::ui
