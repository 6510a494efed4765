#include "engine/injection/command.h"

#include "engine/core/guard.h"
#include "engine/core/world.h"

namespace orbika {

// One dispatch's way through the commands of a binding.
struct CommandRun : std::enable_shared_from_this<CommandRun> {
    void Continue() {
        while (Source && Next < Commands.size()) {
            const CommandType type = Commands[Next++];
            const std::shared_ptr<Command> command = type.Create();
            command->_payload = Payload.Storage;
            if (InSequence) command->_waitingRun = shared_from_this();
            const bool succeeded = Guard(type.Type.FullName(), [&] {
                Source->InjectInto(*command, &Payload);
                command->Execute();
            });
            if (!succeeded) command->Fail();
            if (Source && command->IsReferenced()) Source->KeepWhileReferenced(command);

            if (!InSequence) continue;
            // A retained command goes on later; one that released or failed has decided already.
            if (command->IsRetained() || !std::exchange(command->_waitingRun, nullptr)) return;
        }
    }

    Ref<Injector> Source;
    std::vector<CommandType> Commands;
    SignalPayload Payload;
    bool InSequence = false;
    size_t Next = 0;
};

void Command::Retain() { _retention = GetLife(); }

void Command::Release() {
    const std::shared_ptr<Object> pin = weak_from_this().lock();
    _retention = {};
    const std::shared_ptr<CommandRun> run = std::exchange(_waitingRun, nullptr);
    // Once the game quits, what waited goes no further: a popup that held the boot and closes as the world ends would
    // run the rest of the boot after the quit had saved everything.
    if (World::Exists() && (World::Current().IsQuitting() || World::Current().IsEnding())) return;
    if (run) run->Continue();
}

void Command::Fail() {
    _retention = {};
    _waitingRun = nullptr;
}

CommandBinding& CommandBinding::To(CommandType command) {
    _commands.push_back(command);
    return *this;
}

CommandBinding& CommandBinding::InSequence() {
    _inSequence = true;
    return *this;
}

CommandBinding& CommandBinding::Once() {
    _once = true;
    return *this;
}

void CommandBinding::Run(const SignalPayload& payload) {
    const auto run = std::make_shared<CommandRun>();
    run->Source = _injector;
    run->Commands = _once ? std::exchange(_commands, {}) : _commands;
    run->Payload = payload;
    run->InSequence = _inSequence;
    run->Continue();
}

CommandBinding& CommandBinder::Bind(TypeId type, SignalBase& signal) {
    std::shared_ptr<CommandBinding>& binding = _bindings[type];
    if (!binding) {
        binding = std::make_shared<CommandBinding>(_injector);
        signal._commands.Add(binding.get(), &CommandBinding::Run);
    }
    return *binding;
}

}  // namespace orbika
