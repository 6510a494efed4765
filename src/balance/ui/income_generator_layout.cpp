/*
 * Builds the collect knob under the given root and connects it to a counter and a view. The result
 * hands back the view and two of the knob's parts. The view still has to be given its node through
 * Initialize.
 */
#include "balance/api/income_generator_view.h"
#include "balance/ui/income_generation_counter.h"
#include "ui/kit/theme.h"
#include "ui/kit/widgets/collect_knob.h"

namespace orbika::balance {

IncomeGeneratorParts BuildIncomeGenerator(SceneObject& root, const std::string& resourceIcon) {
    SceneObject& counterObject = root.AddChild("Counter");
    const kit::CollectKnob knob = kit::BuildCollectKnob(counterObject, "CollectIncome", resourceIcon,
                                                        {theme::kGreen, theme::kAmber, theme::kGreen});

    // Some names differ between the two sides: Stacking becomes StackInProgress, Empty becomes
    // UnavailableToCollect, and Plate becomes Background.
    IncomeGenerationCounter::Widgets widgets;
    widgets.AnimationBody = knob.AnimationBody;
    widgets.AnimationBodyScaled = knob.AnimationBodyScaled;
    widgets.StackInProgress = knob.Stacking;
    widgets.Fill = knob.Fill;
    widgets.Highlight = knob.Highlight;
    widgets.UnavailableToCollect = knob.Empty;
    widgets.TapShadow = knob.TapShadow;
    widgets.Background = knob.Plate;
    widgets.Amount = knob.Amount;
    widgets.Particles = knob.Particles;

    const IncomeGenerationCounter::Look stacking{theme::kGreen, "UI/Kit/button_green"};
    const IncomeGenerationCounter::Look single{theme::kAmber, "UI/Kit/button_amber"};
    // The look for available stacking comes first. Both have the same type, so swapping them would
    // still compile.
    auto& counter = counterObject.AddComponent<IncomeGenerationCounter>(widgets, stacking, single);
    // Hidden until the view's Initialize decides whether it should show. The view sits on the
    // root, so it stays active while the counter is off.
    counterObject.SetActive(false);
    auto& view = root.AddComponent<IncomeGeneratorView>(
        IncomeGeneratorView::Widgets{counter, counterObject, knob.CollectButton});
    return {view, knob.Face, knob.Boost};
}

}  // namespace orbika::balance
