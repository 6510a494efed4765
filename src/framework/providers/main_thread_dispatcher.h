#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace orbika::framework {

// Runs actions from any thread on the main thread, in order, at its next update.
class MainThreadDispatcher : public Component {
public:
    // The live dispatcher, made at the first call. Main thread only.
    static MainThreadDispatcher& Instance();
    static bool Exists();

    // From any thread. A Callback or a Ref must not be captured off the main thread.
    void Enqueue(std::function<void()> action);

private:
    struct Shared;

    void OnCreate() override;
    void Update() override;

    Shared* _shared = nullptr;
};

}  // namespace orbika::framework
