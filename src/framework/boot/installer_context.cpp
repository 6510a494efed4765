/*
 * Turns a context's installers into one command sequence and starts it. MapBindings collects the
 * installers, sorts them by priority, lets each bind its dependencies and appends its boot
 * commands to both the sequence and the manifest. Launch then dispatches the signals that run it,
 * so it must come after MapBindings. The manifest is shared with LogBootSequenceCommand, whose
 * cursor follows the boot and finds its end.
 */
#include "framework/boot/installer_context.h"

#include <malloc.h>

#include "engine/core/world.h"
#include "framework/boot/boot_signals.h"
#include "platform/log.h"

namespace orbika::framework {
namespace {

// Stands before every boot command: moves the loading bars, logs the timings and, after the last, ends the boot.
class LogBootSequenceCommand : public Command {
    void Execute() override {
        // Among n boot commands this one runs n + 1 times, with the cursor going from 0 to n. For
        // 2 commands, cursor 0 announces the first, 1 closes the first and announces the second,
        // and 2 closes the second and ends the boot.
        const int cursor = _manifest->Cursor;
        const auto now = static_cast<float>(Time::RealSinceStart());
        _updateSignal->Dispatch(cursor);

        CommandType command;
        if (_manifest->TryGetCommandType(cursor - 1, command)) {
            Log::Info("[CONTEXT::Release] {}{}", command.Type.ReadableName(), TimeText(now - _manifest->LastTime));
        } else {
            Log::Info("[CONTEXT] PreExecuted time {}", TimeText(now));
        }
        if (_manifest->TryGetCommandType(cursor, command)) {
            Log::Info("[CONTEXT::Execute] {}", command.Type.ReadableName());
        } else {
            _initializedSignal->Dispatch();
            Log::Info("[CONTEXT] Launch time {}", TimeText(now));
        }
        _manifest->LastTime = now;
        _manifest->Cursor = cursor + 1;
    }

    static std::string TimeText(float seconds) { return fmt::format(" - {}ms", static_cast<int64_t>(seconds * 1000)); }

    Inject<BootSequenceManifest> _manifest{this};
    Inject<NextInstallerCommandSignal> _updateSignal{this};
    Inject<PostInstallersSignal> _initializedSignal{this};
};

// Gives the memory that the boot has freed back to the system.
class ForceGCCollectCommand : public Command {
    void Execute() override { malloc_trim(0); }
};

}  // namespace

void InstallerContext::MapBindings() {
    MapInstallers();
    Injections().BindSignals<PostInstallersSignal, NextInstallerCommandSignal, PreInstallersSignal>();
    CommandBinding& sequence = Commands().Bind<StartContextSignal>().InSequence();

    AddSceneInstallers();
    // Higher priorities come first, and the stable sort keeps installers of equal priority in the
    // order they were added.
    std::ranges::stable_sort(_register, std::greater(), &InstallMapper::Priority);
    // The register is emptied before the loop, so an installer added during Install cannot disturb
    // the list being walked.
    for (const InstallMapper& entry : std::exchange(_register, {})) Install(*entry.Installer, sequence);

    if (const CommandType last = PostInstallCommand()) Append(last, sequence);
    // The final log command has no boot command after it and so raises PostInstallersSignal. These
    // two are not entered in the manifest and do not count towards its total.
    sequence.To<LogBootSequenceCommand, ForceGCCollectCommand>();
    Injections().BindValue<BootSequenceManifest>(_manifest);
}

void InstallerContext::Launch() {
    Injections().Get<PreInstallersSignal>().Dispatch(_manifest->Count());
    Injections().Get<StartContextSignal>().Dispatch();
}

void InstallerContext::Add(IInstaller* installer, int priority) {
    if (!installer) {
        Log::Error("Installer is null");
        return;
    }
    // An installer that overrides its priority keeps its own number; the argument serves the
    // others.
    _register.push_back({installer->OverridePriority() ? installer->Priority() : priority, installer});
}

void InstallerContext::AddCreated(TypeId type, int priority, Installer& (*create)(SceneObject&)) {
    // A failure while creating one installer is logged and goes no further, so the rest can still
    // be added.
    try {
        Add(&create(Root().AddChild(std::string(type.FullName()))), priority);
    } catch (const std::exception& error) {
        Log::Error("Installer {0} wasn't added. {1}", type.FullName(), error.what());
    }
}

void InstallerContext::AddSceneInstallers() {
    const Ref<InstallerContextView> view = Root().GetComponent<InstallerContextView>();
    if (!view) return;
    int priority = static_cast<int>(view->Installers.size());
    // Falling numbers preserve the order of the list: three installers get 3, 2 and 1. An empty
    // entry is logged by Add and still uses up its number.
    for (const Ref<Installer>& installer : view->Installers) Add(installer.Get(), priority--);
}

void InstallerContext::Install(IInstaller& installer, CommandBinding& sequence) {
    Log::Info("[CONTEXT::Binding] {}", installer.ToString());
    installer.MapDependencies(Injections(), Mediators(), Commands());
    _manifest->Add(installer);
    for (CommandType command : installer.BootSequenceCommands()) Append(command, sequence);
}

void InstallerContext::Append(CommandType command, CommandBinding& sequence) {
    // The log command goes in front of each boot command, and the manifest must receive the same
    // commands in the same order, or the cursor would name the wrong one.
    sequence.To<LogBootSequenceCommand>().To(command);
    _manifest->Add(command);
}

}  // namespace orbika::framework
