/*
 * Fills the version and platform labels once on creation, then slides the panel on taps between
 * its anchored origin and a point 500 units below. One flag, which starts as shown, holds the
 * state.
 */
#include "ui/device/project_version_view.h"

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/text/text.h"
#include "engine/tweens/ui_tweens.h"
#include "platform/device.h"
#include "platform/host.h"
#include "platform/log.h"
#include "ui/device/runtime_platform.h"

namespace orbika::ui {
namespace {

std::string BuildNumber() {
    constexpr const char* kPath = "BuildPipeline/buildNumber";
    if (const auto number = Resources::LoadText(kPath)) return *number;
    // A missing file costs a warning and gives "0", so a label would read, say, "v1.2 (0)".
    Log::Warning("Can't read build number file {}", kPath);
    return "0";
}

}  // namespace

void ProjectVersionView::OnCreate() {
    const std::string version = fmt::format("v{} ({})", CurrentHost().Device().ApplicationVersion, BuildNumber());
    if (_widgets.VersionText) _widgets.VersionText->SetText(version);
    if (_widgets.PlatformText) _widgets.PlatformText->SetText(EnumName(kRunningPlatform));
}

void ProjectVersionView::OnPointerClick(const PointerEvent&) {
    constexpr float kSlideSeconds = 0.25f;
    constexpr Vec2 kAway{0, -500};
    _isActive = !_isActive;
    if (!_widgets.Panel) return;
    // Without this, a second tap within the quarter second would leave two slides pulling the
    // panel opposite ways.
    Tweens::Kill(_widgets.Panel);
    Tweens::AnchoredMove(_widgets.Panel, _isActive ? Vec2(0) : kAway, kSlideSeconds)
        .SetEase(_isActive ? Ease::OutQuad : Ease::InQuad);
}

}  // namespace orbika::ui
