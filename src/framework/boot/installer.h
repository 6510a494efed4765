#pragma once

#include "engine/injection/command.h"
#include "engine/injection/view.h"

namespace orbika::framework {

// A feature's entry into a context: what it binds, and what it runs during the boot.
class IInstaller {
public:
    virtual ~IInstaller() = default;

    // The package's set-up wizard; none of the game's packages has one.
    virtual TypeId Wizard() const { return {}; }

    // The place in the boot is the context's choice unless the installer overrides it. Higher goes first.
    virtual int Priority() const = 0;
    virtual void SetPriority(int priority) = 0;
    virtual bool OverridePriority() const = 0;
    virtual void SetOverridePriority(bool overridePriority) = 0;

    virtual std::vector<CommandType> BootSequenceCommands() const = 0;
    virtual void MapDependencies(Injector& injector, MediationBinder& mediators, CommandBinder& commands) = 0;

    // How the boot log names it.
    virtual std::string ToString() const = 0;
};

// The base of every feature's installer, which overrides the steps that it needs.
class Installer : public Component, public IInstaller {
public:
    int Priority() const override { return _priority; }
    void SetPriority(int priority) override { _priority = priority; }
    bool OverridePriority() const override { return _overridePriority; }
    void SetOverridePriority(bool overridePriority) override { _overridePriority = overridePriority; }

    std::vector<CommandType> BootSequenceCommands() const override { return {}; }
    void MapDependencies(Injector& injector, MediationBinder& mediators, CommandBinder& commands) override;
    std::string ToString() const override;

protected:
    virtual void MapInjections(Injector& /*injector*/) {}
    virtual void MapMediators(MediationBinder& /*mediators*/) {}
    virtual void MapCommands(CommandBinder& /*commands*/) {}

private:
    int _priority = 0;
    bool _overridePriority = false;
};

// A boot command that makes the singleton T exist from this point of the boot on.
template <class T>
class InjectCommand : public Command {
    void Execute() override {}

    Inject<T> _module{this};
};

// A command that dispatches a signal without payload, if that signal is bound.
template <class TSignal>
class DispatchCommand : public Command {
    void Execute() override {
        if (_signal) _signal->Dispatch();
    }

    InjectOptional<TSignal> _signal{this};
};

// Lets several packages attach commands to one signal, and logs which of them came first.
class CommandBindingHelper {
public:
    template <class TSignal>
    static CommandBinding& Bind(CommandBinder& commands) {
        Report(TypeId::Of<TSignal>(), commands.IsBound<TSignal>());
        return commands.Bind<TSignal>();
    }

private:
    static void Report(TypeId signal, bool wasBound);
};

}  // namespace orbika::framework
