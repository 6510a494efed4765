#pragma once

#include "engine/injection/injector.h"

namespace orbika {

struct CommandRun;

// One reaction to a signal: made and injected anew for every dispatch, then executed. It lives on for as long as it is
// retained, subscribed to something or running a routine. An exception ends it, and its sequence, and is logged.
class Command : public Object {
public:
    virtual void Execute() = 0;

    // In a sequence, the next command starts when Execute returns or, after `Retain`, at `Release`: inside that call.
    void Retain();
    void Release();
    // Ends the sequence here.
    void Fail();
    bool IsRetained() const { return _retention.IsSet(); }

private:
    friend struct CommandRun;

    Life _retention;
    // The sequence that waits for this command; cleared when it has been let go.
    std::shared_ptr<CommandRun> _waitingRun;
    std::shared_ptr<const void> _payload;
};

// A command class as a value, for lists of commands.
struct CommandType {
    template <class T>
    static CommandType Of() {
        return {TypeId::Of<T>(), []() -> std::shared_ptr<Command> { return std::shared_ptr<Command>(new T()); }};
    }

    explicit operator bool() const { return Create != nullptr; }
    bool operator==(const CommandType& other) const { return Type == other.Type; }

    TypeId Type;
    std::shared_ptr<Command> (*Create)() = nullptr;
};

template <class... Commands>
std::vector<CommandType> CommandTypes() {
    return {CommandType::Of<Commands>()...};
}

// The commands that one signal runs in one context, in the order they were added.
class CommandBinding : public Object {
public:
    explicit CommandBinding(Injector& injector) : _injector(injector) {}

    template <class... Commands>
    CommandBinding& To() {
        return (To(CommandType::Of<Commands>()), ...);
    }
    CommandBinding& To(CommandType command);
    // Each command waits for the one before it. Without this all run at once, retained or not.
    CommandBinding& InSequence();
    // Only the next dispatch runs them.
    CommandBinding& Once();

    const std::vector<CommandType>& Commands() const { return _commands; }
    void Run(const SignalPayload& payload);

private:
    Ref<Injector> _injector;
    std::vector<CommandType> _commands;
    bool _inSequence = false;
    bool _once = false;
};

// Binds a context's signals to commands:  commands.Bind<ModuleBuiltSignal>().To<RegisterModuleCommand>();
class CommandBinder {
public:
    explicit CommandBinder(Injector& injector) : _injector(injector) {}

    // The signal's binding, the same one each time. A signal that nobody has declared is declared here.
    template <class TSignal>
    CommandBinding& Bind() {
        if (!_injector.IsBound<TSignal>()) _injector.BindSignals<TSignal>();
        return Bind(TypeId::Of<TSignal>(), _injector.Get<TSignal>());
    }
    template <class TSignal>
    bool IsBound() const {
        return _bindings.contains(TypeId::Of<TSignal>());
    }
    template <class TSignal>
    void Unbind() {
        _bindings.erase(TypeId::Of<TSignal>());
    }

private:
    CommandBinding& Bind(TypeId type, SignalBase& signal);

    Injector& _injector;
    std::unordered_map<TypeId, std::shared_ptr<CommandBinding>, TypeId::Hash> _bindings;
};

}  // namespace orbika
