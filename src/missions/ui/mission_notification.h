/*
 * Declares the banner for a finished mission: the option carries the mission, Build lays out the
 * widgets, and Announce, started on enable, fills them and at last asks for the window to close.
 */
#pragma once

#include "engine/routines/routine.h"
#include "ui/kit/kit.h"
#include "ui/windows/window.h"

namespace orbika::framework {
class ILocalization;
}

namespace orbika::missions {

class AMissionStrategy;

struct MissionCompleteNotificationOption : ui::WindowOptions {
    AMissionStrategy* Mission = nullptr;
};

// A banner on the top bar: it slides in, names the finished mission, ticks its check mark and closes itself.
class MissionCompleteNotification : public ui::BaseOptionsWindow<MissionCompleteNotificationOption> {
public:
    static constexpr const char* kCompleteKey = "Missions/mission_notofication_complete";
    // Both the banner's height and the distance it slides, so at a local y of 264 it sits one full
    // height above its place.
    static constexpr float kHeight = 264;

    struct Widgets {
        Ref<SceneObject> Banner;
        Ref<Text> Label;
        Ref<SceneObject> Check;
        Ref<Image> Icon;
    };
    struct Settings {
        // The duration of both slides, and also the wait before the check mark ticks.
        float DelayStart = 0.4f;
        float DelayClose = 1.6f;
        // Spent in two halves: 0.33 s up to UpScale, then 0.33 s back to 1.
        float TimeAnimation = 0.66f;
        float UpScale = 1.3f;
    };
    explicit MissionCompleteNotification(Widgets widgets) : _widgets(widgets) {}

    static void Build(Ui root);
    Tween ShowAnimation() override;
    Tween HideAnimation() override;
    bool CoversToasts() const override { return false; }

private:
    void OnEnable() override;
    Routine Announce();

    Widgets _widgets;
    Settings _settings;
    Inject<ui::CloseWindowSignal> _closeWindow{this};
    Inject<framework::ILocalization> _localization{this};
};

}  // namespace orbika::missions
