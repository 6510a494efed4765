#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/input/pointer_event.h"

namespace orbika {
class Text;
}

namespace orbika::ui {

// Shows the version, the build number and the platform on a panel that a tap slides away and back.
class ProjectVersionView : public Component, public IPointerClickHandler {
public:
    // Each is optional.
    struct Widgets {
        Ref<RectTransform> Panel;
        Ref<Text> VersionText;
        Ref<Text> PlatformText;
    };
    explicit ProjectVersionView(Widgets widgets) : _widgets(std::move(widgets)) {}

    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnCreate() override;

    Widgets _widgets;
    bool _isActive = true;
};

}  // namespace orbika::ui
