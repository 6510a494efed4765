#pragma once

#include <string_view>

#include "platform/log.h"

namespace orbika {

// Runs `work`; an exception ends only that work and is logged with its place. Tells whether it ran to its end.
template <class Work>
bool Guard(std::string_view place, Work&& work) {
    try {
        work();
        return true;
    } catch (...) {
        Log::CurrentException(place);
        return false;
    }
}

// Runs an action when its scope is left, by whatever way.
template <class Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) : _action(std::move(action)) {}
    ~ScopeExit() { _action(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action _action;
};

}  // namespace orbika
