/*
 * Fills a slider and its label from a current value and a goal, either at once or through a tween.
 * Both paths stop the running tween first, so at most one animation drives the slider.
 */
#include "missions/ui/progress_bar.h"

#include <cmath>
#include <string>

#include "engine/controls/slider.h"
#include "engine/text/text.h"
#include "engine/tweens/tweens.h"
#include "framework/services/localization.h"
#include "ui/kit/kit.h"

namespace orbika::missions {
namespace {

// Truncates toward zero instead of rounding, so 9.7 of 10 reads "9/10" and never looks finished
// early.
std::string Whole(double value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

}  // namespace

UiNode<ProgressBar> ProgressBar::Build(Ui parent, Color color, float height) {
    const auto slider = kit::ProgressBar(parent, color, height);
    const auto label = kit::BarLabel(Ui(slider->GetObject()));
    return slider.Add<ProgressBar>(Widgets{.Bar = slider, .ProgressText = label});
}

void ProgressBar::OnCreate() {
    if (_widgets.Bar) _widgets.Bar->SetMinValue(0);
}

void ProgressBar::SetText(double current, double goal) {
    if (_widgets.ProgressText) _widgets.ProgressText->SetText(Whole(current) + "/" + Whole(goal));
}

void ProgressBar::InitProgressBar(double current, double goal) {
    // Stopped before the values are set, or an older fill would go on overwriting them.
    _animation.Kill();
    if (!_widgets.Bar) return;
    _widgets.Bar->SetMaxValue(static_cast<float>(goal));
    _widgets.Bar->SetValue(static_cast<float>(current));
    SetText(current, goal);
}

void ProgressBar::UpdateBar(float current, float goal, Callback<> onComplete) {
    _animation.Kill();
    if (!_widgets.Bar) return;
    _widgets.Bar->SetMaxValue(goal);
    // The label shows the final numbers at once, while the slider is still moving.
    SetText(current, goal);
    _animation = Tweens::To(Tweens::Of(_widgets.Bar, &Slider::Value, &Slider::SetValue), current, _speedAnim)
                     .OnComplete(this, [this, current, goal, onComplete] {
                         // The callback runs before the label changes. With 5 of 5 the translated
                         // text then replaces "5/5"; 4 of 5 keeps its numbers.
                         if (onComplete) onComplete();
                         if (_widgets.ProgressText && current >= goal && _localization)
                             _widgets.ProgressText->SetText(_localization->GetTranslation(kLocKey));
                     });
}

}  // namespace orbika::missions
