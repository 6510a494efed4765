/*
 * Wraps the kit's frames for window roots and gives each root the animation strategy that
 * BaseAnimatedWindow looks up on its own object.
 */
#include "ui/windows/window_frames.h"

#include "ui/windows/animation/strategies.h"

namespace orbika::ui {
namespace {

// Scaling goes about the pivot, so from the middle the button grows and shrinks in place.
SceneObject& CloseViewOf(const kit::Frame& frame) { return frame.Close.Pivot(Anchor::kCenter).GetObject(); }

// The frame's picture fades as the background, and `body` rises.
kit::Frame Rising(Ui root, const kit::Frame& frame, Ui body) {
    SceneObject& close = CloseViewOf(frame);
    root.Add<MissionWindowAnimationStrategy>(MissionWindowAnimationStrategy::Widgets{
        .CloseButtonView = close,
        .Content = root.Add<CanvasGroup>(),
        .CloseButtonAnim = close,
        .Body = body,
        .MainBg = frame.Root.GetObject().GetComponent<Image>(),
    });
    return frame;
}

}  // namespace

kit::Frame PopupFrame(Ui root, kit::Wording title, float width) {
    const kit::Frame frame = kit::Popup(root, std::move(title), width);
    root.With<CanvasGroup>().Add<PopupAnimationStrategy>(PopupAnimationStrategy::Settings{CloseViewOf(frame)});
    return frame;
}

kit::Frame SheetFrame(Ui root, kit::Wording title, float height) {
    // The frame is built inside a child, which can then move while the root stays put and keeps
    // covering the screen.
    const Ui body = root.Child("Slide");
    return Rising(root, kit::BottomSheet(body, std::move(title), height), body);
}

kit::Frame PageFrame(Ui root, kit::Wording title) {
    const Ui body = root.Child("Slide");
    return Rising(root, kit::Page(body, std::move(title)), body);
}

}  // namespace orbika::ui
