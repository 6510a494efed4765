/*
 * Runs the screen that covers the game scene during its boot. On start the view writes the
 * version, brings in the hint and draws the progress made so far, then follows the boot's signals
 * until the last one slides and fades the section away. LoaderInstaller adds WaitForLoaderCommand
 * to the boot sequence, which lifts the screen above the windows and holds the boot for a moment.
 */
#include "framework/loading/loader_view.h"

#include "engine/canvas/canvas.h"
#include "engine/controls/slider.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/tweens/ui_tweens.h"
#include "framework/boot/boot_manifest.h"
#include "framework/loading/loading_screen_view.h"
#include "framework/services/localization.h"
#include "platform/device.h"
#include "platform/host.h"

namespace orbika::framework {
namespace {

constexpr const char* kVersionTerm = "Menus/loader_version";
constexpr float kLoaderHoldTime = 1.25f;
// Only the cheat console is higher.
constexpr int kCoveringOrder = 28000;
constexpr float kHintAnimationTime = 0.75f;
constexpr float kHintRise = 100;
constexpr float kHideAnimationTime = 0.5f;
// The share of its own height by which the section slides up.
constexpr float kHideAnimationShift = 0.5f;

}  // namespace

class WaitForLoaderCommand : public Command {
    void Execute() override {
        // Execute returns long before the hold is over, so the command is retained until the
        // posted Release. The hold runs even when no loader is found.
        Retain();
        if (const auto loader = FindComponent<LoaderView>()) loader->CoverGame();
        World::Current().Post({this, &WaitForLoaderCommand::Release}, kLoaderHoldTime);
    }
};

bool IsLoadingScreenUp() {
    const Ref<LoaderView> loader = FindComponent<LoaderView>();
    // The launcher's screen destroys itself after its fade, so its existence is enough. The
    // loader's view stays, so its section has to be asked.
    return (loader && loader->IsShowing()) || FindComponent<LoadingScreenView>();
}

bool LoaderView::IsShowing() const { return _widgets.LoadSection->GetObject().IsActiveSelf(); }

// The order is not lowered afterwards, as HideSection switches the section off.
void LoaderView::CoverGame() { _widgets.Surface->SetSortingOrder(kCoveringOrder); }

void LoaderView::Start() {
    _widgets.Version->SetText(_localization->GetTranslation(kVersionTerm) + CurrentHost().Device().ApplicationVersion);
    _widgets.LoadSection->SetAlpha(1);
    ShowHint();
    // The boot began before this view did.
    ShowProgress();
    _updateSignal->AddListener(this, &LoaderView::ShowProgress);
    _hideSignal->AddListener(this, &LoaderView::HideSection);
}

void LoaderView::ShowHint() {
    const Ref<Text>& hint = _widgets.HintText;
    RectTransform& rect = RectTransform::Of(hint->GetObject());
    // The colour and position from the layout are the targets of the tweens, so they are read
    // before the hint is made clear and moved down by kHintRise.
    const Color color = hint->GetColor();
    const Vec2 position = rect.AnchoredPosition();

    hint->SetColor(Color::Clear());
    rect.SetAnchoredPosition(position - Vec2(0, kHintRise));
    Tweens::Recolor(hint, color, kHintAnimationTime);
    Tweens::AnchoredMove(rect, position, kHintAnimationTime);
}

// Reads the manifest rather than a signal's value, so the same method serves the first draw and
// the later updates.
void LoaderView::ShowProgress() {
    _widgets.LoadBar->SetMaxValue(static_cast<float>(_manifest->Count()));
    _widgets.LoadBar->SetValue(static_cast<float>(_manifest->Cursor));
}

void LoaderView::HideSection() {
    const Ref<SceneObject> section = _widgets.LoadSection->GetObject();
    // A section 1920 high moves up by 960 while it fades.
    const float shift = RectTransform::Of(*section).Height() * kHideAnimationShift;
    Tweens::LocalMoveY(section, section->LocalPosition().y + shift, kHideAnimationTime);
    // Switched off at the end, or the invisible backdrop would go on taking touches.
    Tweens::Fade(_widgets.LoadSection, 0, kHideAnimationTime).OnComplete(this, [section] {
        section->SetActive(false);
    });
}

std::vector<CommandType> LoaderInstaller::BootSequenceCommands() const { return CommandTypes<WaitForLoaderCommand>(); }

}  // namespace orbika::framework
