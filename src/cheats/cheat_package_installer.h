#pragma once

#include "engine/scene/template.h"
#include "framework/boot/installer.h"

namespace orbika::cheats {

class ICheatService;
class IMainCheatView;

// The console's settings. The two templates are optional tools, which the console itself does not make.
class ICheatSettings {
public:
    virtual ~ICheatSettings() = default;

    virtual bool EnableCheats() const = 0;
    virtual Template PerformanceMonitorObject() const = 0;
    virtual Template LogConsoleObject() const = 0;
};

// The settings that the game ships with: no extra tools.
class CheatSettings : public ICheatSettings {
public:
    explicit CheatSettings(bool enableCheats = true) : _enableCheats(enableCheats) {}

    bool EnableCheats() const override { return _enableCheats; }
    Template PerformanceMonitorObject() const override { return {}; }
    Template LogConsoleObject() const override { return {}; }

private:
    bool _enableCheats;
};

// Attaches the console to the app context. Unless cheats are enabled, the null objects stay and it is inert.
class CheatPackageInstaller : public framework::Installer {
public:
    explicit CheatPackageInstaller(bool enableCheats) : _settings(std::make_shared<CheatSettings>(enableCheats)) {}

private:
    std::vector<CommandType> BootSequenceCommands() const override;
    void MapInjections(Injector& injector) override;

    std::shared_ptr<CheatSettings> _settings;
};

// Marks the place, inside a canvas, where the console goes.
class CheatsRoot : public Component {};

// Takes the core cheats out of the registry and off the screen.
class ReleaseContextCheatsCommand : public Command {
    void Execute() override;

    Inject<ICheatService> _service{this};
    Inject<IMainCheatView> _cheatView{this};
};

// A canvas for the console. It lasts as long as `parent` does.
void AddCheatsRoot(SceneObject& parent);

// The console's templates, its own settings page and the game-wide cheats.
void RegisterContent();

}  // namespace orbika::cheats
