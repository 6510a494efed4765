#pragma once

#include "engine/injection/view.h"

// Components that gate objects which are only for debugging.
namespace orbika::cheats {

// Keeps its object active only when a preference says so.
class BaseUtilityView : public View {
protected:
    virtual std::string_view PreferenceKey() const = 0;

private:
    void Start() override;
};

// Gates the performance overlay.
class PerformanceMonitorUtilityView : public BaseUtilityView {
    std::string_view PreferenceKey() const override;
};

// Takes its object out of the game altogether.
class DebugCheatView : public Component {
    void OnCreate() override { GetObject().Destroy(); }
};

}  // namespace orbika::cheats
