#pragma once

#include "engine/canvas/ui_builder.h"
#include "engine/core/callback.h"
#include "engine/scene/component.h"
#include "engine/tweens/tween.h"

namespace orbika {
class Slider;
class Text;
struct Color;
}  // namespace orbika
namespace orbika::framework {
class ILocalization;
}

namespace orbika::missions {

// The bar of every mission view: "current/goal" on a slider whose maximum is the goal, set at once or filled over a
// short animation, after which a full bar reads as complete.
class ProgressBar : public Component {
public:
    static constexpr const char* kLocKey = "Missions/button_complete";

    struct Widgets {
        Ref<Slider> Bar;
        // Optional.
        Ref<Text> ProgressText;
    };
    explicit ProgressBar(Widgets widgets, float speedAnim = 0.5f) : _widgets(widgets), _speedAnim(speedAnim) {}

    // A kit bar with its "current/goal" label.
    static UiNode<ProgressBar> Build(Ui parent, Color color, float height);

    void Init(framework::ILocalization* localization) { _localization = localization; }
    void InitProgressBar(double current, double goal);
    void UpdateBar(float current, float goal, Callback<> onComplete = {});
    float SpeedAnim() const { return _speedAnim; }

private:
    void OnCreate() override;
    void SetText(double current, double goal);

    Widgets _widgets;
    float _speedAnim;
    framework::ILocalization* _localization = nullptr;
    Tween _animation;
};

}  // namespace orbika::missions
