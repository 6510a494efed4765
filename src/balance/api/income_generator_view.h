#pragma once

#include "balance/api/income_node.h"
#include "engine/injection/view.h"
#include "engine/routines/routine.h"

namespace orbika {
class Button;
class Image;
}  // namespace orbika
namespace orbika::tutorial {
class ITutorialServiceProvider;
struct SoftCurrencyCollectSignal;
}  // namespace orbika::tutorial

namespace orbika::balance {

class IncomeGenerationCounter;

// What shows an income node to the player.
class IIncomeGeneratorView {
public:
    virtual ~IIncomeGeneratorView() = default;
    virtual void Initialize(std::shared_ptr<IIncomeNode> incomeNode) = 0;
};

// The knob over a producing module: it decides when the counter shows, and collects the node at a tap.
class IncomeGeneratorView : public View, public IIncomeGeneratorView {
public:
    struct Widgets {
        Ref<IncomeGenerationCounter> Counter;
        Ref<SceneObject> CounterTransform;
        Ref<Button> CollectButton;
    };

    explicit IncomeGeneratorView(Widgets widgets) : _widgets(std::move(widgets)) {}

    void Initialize(std::shared_ptr<IIncomeNode> incomeNode) override;
    // Undoes the mirroring of a mirrored module, so that the amount reads the right way round.
    void MirrorCounter(bool value);
    void CollectResources();

    // The tutorial's hold on whether it shows
    void AllowKnob() { _isAllowedByTutorial = true; }
    void ProhibitKnob() { _isAllowedByTutorial = false; }
    void ForceShowKnob();
    void TutorialHideKnob() { GenerationStoppedHandler(); }
    void TutorialResumeGeneration() { GenerationStartedHandler(); }

    // The tutorial's hold on the node. The first two remember its normal values, and report collects from then on;
    // its stacking, remembered, follows what its crew reports meanwhile.
    void TutorialSetNodeWorkTime(float timer);
    void TutorialGenerateStack(float values);
    void TutorialSetNodeProgress(float percentage);
    // Makes the next stack worth that much.
    void TutorialGenerateAmountForTime(float values);
    void ActivateNode() { _node->ChangeState(ENodeState::Active); }
    void TickNode() { _node->OnTick(); }
    void TutorialReturnToNormalValues();

    // Set by the creator before Initialize. Without one, the player is taken to be past the tutorials.
    Ref<tutorial::ITutorialServiceProvider> TutorialServiceProvider;
    Event<> OnCollectedResourcesEvent;

private:
    struct NormalValues {
        float WithdrawDelay;
        double IncomePerTick;
        bool StackingAvailable;
        ENodeState State;
    };

    bool IsMainTutorialCompleted() const;
    bool IsInputAllowed() const;
    Routine AddAnimationsAfterTutorial();
    void OnCollectableHandler();
    void CheckCounterStatus();
    void GenerationStoppedHandler();
    void GenerationStartedHandler();
    void RememberNormalValues();
    void ReportCollect();

    InjectOptional<tutorial::SoftCurrencyCollectSignal> _softCurrencyCollectSignal{this};
    Widgets _widgets;
    std::shared_ptr<IIncomeNode> _node;
    std::optional<NormalValues> _normalValues;
    bool _isAllowedByTutorial = false;
    bool _forceHide = false;
};

// What a template may build on.
struct IncomeGeneratorParts {
    Ref<IncomeGeneratorView> View;
    // The knob's face, which hops and flips.
    Ref<SceneObject> Face;
    // A hidden badge on its rim, for a boost or a penalty.
    Ref<Image> BoostImage;
};

// Lays the knob out under `root`, facing the camera, with the sprite at that path in its middle.
IncomeGeneratorParts BuildIncomeGenerator(SceneObject& root, const std::string& resourceIcon);

}  // namespace orbika::balance
