#pragma once

#include <deque>
#include <string>

#include "tutorial/api/tutorial_service_provider.h"

namespace orbika::tutorial {

// A queue of the ids of conditional tutorials, each at most once.
class IConditionalTutorialManager {
public:
    virtual ~IConditionalTutorialManager() = default;

    virtual int QueueSize() const = 0;
    // Despite its name, this queues the id, and tells whether it is the only one.
    virtual bool IsTutorialRunning(const std::string& id) = 0;
    virtual bool PutTutorialInQueue(const std::string& id) = 0;
};

// What outlives the game scene's provider: `Global<SharedTutorialState>()`.
struct SharedTutorialState {
    // The provider that was initialised last.
    Ref<ITutorialServiceProvider> Instance;
    std::deque<std::string> TutorialQueue;
};

}  // namespace orbika::tutorial
