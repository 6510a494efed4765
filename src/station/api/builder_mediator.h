#pragma once

namespace orbika::station {

// What tutorial steps may ask of the builder's screen. They find it among the scene's components.
class IBuilderMediator {
public:
    virtual ~IBuilderMediator() = default;

    // Skips the timer of the module whose skip button was pressed last, if there is one.
    virtual void OnSpeedUp() = 0;
    // Leaves build mode.
    virtual void SetAsIdle() = 0;
};

}  // namespace orbika::station
