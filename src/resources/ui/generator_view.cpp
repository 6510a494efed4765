/*
 * Shows a resource generator on its knob and lets a tap collect its yield. The view listens to the
 * generator and the station's stock, and passes what changed to the counter. The counter keeps
 * three flags (stacking, storage full, collectable) and derives its marks, look and animations
 * from them. A tap collects through the model, or starts a delayed toast when the stock is full.
 * BuildResourceGenerator only lays the knob out and leaves it hidden. Initialize must then supply
 * the model, since the counter's refreshes read it.
 */
#include "resources/ui/generator_view.h"

#include "engine/canvas/image.h"
#include "engine/controls/button.h"
#include "engine/data/strings.h"
#include "engine/text/text.h"
#include "framework/format/string_formatter.h"
#include "framework/services/localization.h"
#include "resources/ui/markers.h"
#include "station/api/station_configurator.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "ui/api/toasts.h"
#include "ui/kit/theme.h"
#include "ui/kit/widgets/collect_knob.h"

namespace orbika::resources {
namespace {

constexpr float kAnimationTime = 0.5f;
constexpr float kDelayBeforeRotateAnimation = 0.75f;
constexpr float kCollectAnimationDelayBetweenLoops = 5;

// A missing widget is skipped, so a knob may leave parts out.
void SetShown(const Ref<Graphic>& graphic, bool shown) {
    if (graphic) graphic->GetObject().SetActive(shown);
}

// Food and unknown ids both end up green.
Color RingOf(const std::string& resourceId) {
    if (resourceId == PowerStationResource::kId) return theme::kAmber;
    if (resourceId == OxygenStationResource::kId) return theme::kCyan;
    return theme::kGreen;
}

std::string IdleText(float amount) {
    return framework::ModifiedStringFormatter::ToIdleFormat(amount, true, 0, 3, true);
}

}  // namespace

// The collection is a temporary and its lookup returns a reference into it, so the sprite has to
// leave here by value.
Sprite IconOfResource(std::string_view resourceId) {
    return ResourceSpriteCollection{}.GetResourceSpriteById(resourceId);
}

// The counter

ResourceGenerationCounter::ResourceGenerationCounter(Widgets widgets, Look stackingAvailable, Look stackingUnavailable)
    : _widgets(std::move(widgets)),
      _available(std::move(stackingAvailable)),
      _unavailable(std::move(stackingUnavailable)),
      _changeStackingState(kAnimationTime, _widgets.AnimationBodyScaled, _widgets.Particles),
      _availableToCollectAnimation(kAnimationTime, kCollectAnimationDelayBetweenLoops, _widgets.AnimationBody,
                                   _widgets.Highlight, _widgets.AnimationBodyScaled),
      _tapButtonAnimation(kAnimationTime, _widgets.AnimationBody, _widgets.TapButtonShadow) {}

void ResourceGenerationCounter::Initialize(GeneratorPtr generator) {
    _generator = std::move(generator);
    SetShown(_widgets.BoostImage, false);
    if (_widgets.ResourceImage) _widgets.ResourceImage->SetSprite(IconOfResource(_generator->ResourceId));
    // Has to come before ApplyStackingView, which copies the ring's colour out of the look: a
    // power generator that cannot stack gets an amber ring, whatever the constructor was given.
    _unavailable.Ring = RingOf(_generator->ResourceId);
    RefreshAmount();
    // The first look is applied directly, without the flip that a later change plays.
    ApplyStackingView(_generator->StackingAvailable());

    _generator->OnAmountChanged.Add(this, &ResourceGenerationCounter::RefreshAmount);
    _generator->OnMultiplicationStarted.Add(this, [this](bool isReward) {
        if (!_widgets.BoostImage) return;
        _widgets.BoostImage->SetSprite(isReward ? "UI/Icons/ui_icn_upgrade_arrow" : "UI/Icons/ui_icn_arrow_down");
        SetShown(_widgets.BoostImage, true);
    });
    _generator->OnMultiplicationStopped.Add(this, [this] { SetShown(_widgets.BoostImage, false); });
    _generator->OnStackStatusChanged.Add(this, &ResourceGenerationCounter::OnStackStatusChanged);
    _generator->OnResourceCollected.Add(this, [this](ResourceGenerator&) { OnCollected(); });
}

void ResourceGenerationCounter::RefreshAmount() { ShowAmount(_generator->ShownShare(), _generator->CollectedAmount); }

void ResourceGenerationCounter::ShowAmount(float fill, float stored) {
    // std::clamp would let a NaN through, so a fill that is not finite becomes an empty ring. A
    // share of 1.3 shows as a full one.
    if (_widgets.Fill) _widgets.Fill->SetFillAmount(std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 0);
    SetShown(_widgets.AmountText, stored > 0);
    SetShown(_widgets.BackGroundImage, stored > 0);
    if (_widgets.AmountText) _widgets.AmountText->SetText(IdleText(stored));
}

void ResourceGenerationCounter::MockView(float amount, float maxAmount, float storedAmount) {
    // With no maximum the ring stays empty instead of dividing by zero; 30 of 120 fills a quarter.
    ShowAmount(maxAmount > 0 ? amount / maxAmount : 0, storedAmount);
}

// The mark has two independent causes, so both are tested again whenever either may have changed.
// With room in the station, 1 stack where 2 are needed still shows it. Before Initialize only the
// storage counts.
void ResourceGenerationCounter::RefreshUnavailable() {
    SetShown(_widgets.UnAvailableToCollect,
             _storageIsFull || (_generator && _generator->Stacks < _generator->StacksCollectableAmount));
}

void ResourceGenerationCounter::ApplyStackingView(bool active) {
    const Look& look = active ? _available : _unavailable;
    if (_widgets.Fill) _widgets.Fill->SetColor(look.Ring);
    if (_widgets.BackGroundImage) _widgets.BackGroundImage->SetSprite(look.Background);
    _stackingIsAvailable = active;
    // Needs both flags. OnCollectable makes the same test, so the result is the same whichever
    // flag changes last.
    SetShown(_widgets.StackBgInProgress, active && _isCollectable);
}

// Losing the stacking shows at once, while gaining it waits and flips if the knob is on screen. A
// repeated status changes no look and leaves a waiting flip alone.
void ResourceGenerationCounter::OnStackStatusChanged(bool active) {
    if (active != _stackingIsAvailable) {
        // A flip that is still waiting must not apply the stacking look after the status has gone
        // back.
        _flip.Stop();
        if (!active) {
            ApplyStackingView(false);
        } else if (GetObject().IsActiveInHierarchy()) {
            // Set ahead of the look, so that a second "active" during the wait counts as no change
            // and does not restart the flip.
            _stackingIsAvailable = true;
            _flip = StartRoutine(FlipToStacking());
        } else {
            ApplyStackingView(true);
        }
    }
    RefreshUnavailable();
}

Routine ResourceGenerationCounter::FlipToStacking() {
    co_await WaitSeconds(kDelayBeforeRotateAnimation);
    // The look changes in the callback handed to the animation, so the knob keeps its old ring and
    // background throughout the wait.
    _changeStackingState.Play({this, [this] { ApplyStackingView(true); }});
}

// A full station ends the animation but leaves _isCollectable as it is, which is how the animation
// can resume once there is room again.
void ResourceGenerationCounter::OnStorageIsFull(bool full) {
    _storageIsFull = full;
    RefreshUnavailable();
    if (full) {
        _availableToCollectAnimation.Kill(true);
    } else if (_isCollectable) {
        _availableToCollectAnimation.Play();
    }
}

void ResourceGenerationCounter::OnCollectable(bool value) {
    _isCollectable = value;
    RefreshUnavailable();
    SetShown(_widgets.StackBgInProgress, value && _stackingIsAvailable);
    // A yield that becomes collectable while the station is full starts nothing here;
    // OnStorageIsFull(false) starts the animation later.
    if (value && !_storageIsFull) {
        _availableToCollectAnimation.Play();
    } else if (!value) {
        _availableToCollectAnimation.Kill(true);
    }
}

// Hides the mark without touching the flags, so the next RefreshUnavailable decides afresh. The
// collect animation is ended before the tap's begins because both work on AnimationBody.
void ResourceGenerationCounter::OnCollected() {
    SetShown(_widgets.UnAvailableToCollect, false);
    _availableToCollectAnimation.Kill(true);
    _tapButtonAnimation.Play();
}

// The view

void ResourceGeneratorView::Initialize(GeneratorPtr model, Template /*resourceMarker*/,
                                       AStationResource* stationResource) {
    _model = std::move(model);
    _model->OnStatusChanged.Add(this, &ResourceGeneratorView::RefreshCounter);
    _model->OnResourceCollected.Add(this, [this](ResourceGenerator&) { RefreshCounter(); });
    _model->OnCollectable.Add(this, &ResourceGeneratorView::OnCollectableChanged);
    // A full generator is treated as collectable, whatever OnCollectable last reported.
    _model->OnFull.Add(this, [this](ResourceGenerator&) { OnCollectableChanged(true); });
    _model->OnGenerationStarted.Add(this, &ResourceGeneratorView::RefreshCounter);
    _model->MockGenerator = {this, &ResourceGeneratorView::MockGenerator};

    _stationResource = stationResource;
    // The stock may be null. StorageIsFull is then false, so a tap goes straight to collecting.
    if (_stationResource) {
        _stationResource->OnAmountChanged.Add(this, [this](float) { CheckStorage(); });
        _stationResource->OnMaxAmountChanged.Add(this, [this](float) { CheckStorage(); });
    }
    if (_widgets.Counter) {
        _widgets.Counter->Initialize(_model);
        RefreshCounter();
    }
    if (_widgets.CollectButton) {
        // Power and oxygen share the template.
        _widgets.CollectButton->GetObject().SetName("Collect" + ToTitleCase(_model->ResourceId));
        _widgets.CollectButton->OnClick.Add(this, &ResourceGeneratorView::Collect);
    }
    // The events report only later changes, so the present state is pushed by hand. Storage goes
    // first: OnCollectable then already knows of a full station and does not start the animation.
    CheckStorage();
    OnCollectableChanged(_model->IsCollectable());
}

void ResourceGeneratorView::Start() {
    _windowOpened->AddListener(this, [this](const Ref<ui::IBaseWindow>& window) {
        if (window && window->WindowLayer() == ui::WindowLayers::Popup && window->Is<ui::NotificationWindowView>()) {
            _openedWarningNotification = true;
        }
    });
    // Closing any popup, not just a notification, clears the flag and lets go of the alert's
    // handle, so that Collect can start another alert.
    _windowClosed->AddListener(this, [this](const Ref<ui::IBaseWindow>& window) {
        if (!window || window->WindowLayer() != ui::WindowLayers::Popup) return;
        _openedWarningNotification = false;
        _showAlert = nullptr;
    });
}

void ResourceGeneratorView::OnDestroy() {
    if (!_model) return;
    _model->OnCollectable.RemoveAll(this);
    _model->OnGenerationStarted.RemoveAll(this);
    _model->OnStatusChanged.RemoveAll(this);
    _model->OnFull.RemoveAll(this);
    if (_stationResource) {
        _stationResource->OnAmountChanged.RemoveAll(this);
        _stationResource->OnMaxAmountChanged.RemoveAll(this);
    }
}

// Input is held back only while a tutorial is in progress and also holds the camera. Without a
// tutorial service it is allowed.
bool ResourceGeneratorView::IsInputAllowed() const {
    return !TutorialServiceProvider || !TutorialServiceProvider->IsTutorialInProgress() ||
           !TutorialServiceProvider->IsTutorialHoldCamera();
}

// Stricter than IsInputAllowed: the main tutorials must be completed, even if none is running now.
bool ResourceGeneratorView::MayShowCounter() const {
    return !TutorialServiceProvider || TutorialServiceProvider->IsMainTutorialsCompleted();
}

void ResourceGeneratorView::RefreshCounter() {
    if (!_widgets.Counter || !_model) return;
    if (!MayShowCounter()) {
        // Several events lead here, so a wait that is already running is kept instead of adding
        // another.
        if (!_waitForTutorial.IsRunning()) _waitForTutorial = StartRoutine(RefreshWhenAllowed());
        return;
    }
    // A generator that is no longer available keeps its knob for as long as there is something to
    // collect.
    _widgets.Counter->SetActive(_model->IsAvailable() || _model->IsCollectable());
}

// Carries no state through the wait: RefreshCounter reads the model again when it ends.
Routine ResourceGeneratorView::RefreshWhenAllowed() {
    co_await WaitUntil([&] { return MayShowCounter(); });
    RefreshCounter();
}

void ResourceGeneratorView::OnCollectableChanged(bool value) {
    if (!IsInputAllowed()) {
        StartRoutine(CollectableWhenAllowed(value));
        return;
    }
    if (_widgets.Counter) _widgets.Counter->OnCollectable(value);
    if (_widgets.CollectButton) _widgets.CollectButton->SetInteractable(value);
}

// Unlike RefreshWhenAllowed, this replays the value it was given. Going back through
// OnCollectableChanged checks the permission once more.
Routine ResourceGeneratorView::CollectableWhenAllowed(bool value) {
    co_await WaitUntil([&] { return IsInputAllowed(); });
    OnCollectableChanged(value);
}

// Draws made-up figures in place of the model's and shows the counter without asking
// MayShowCounter. The button and the storage flag stay as they were.
void ResourceGeneratorView::MockGenerator(const MockGeneratorIncomeData& data) {
    if (!_widgets.Counter) return;
    _widgets.Counter->OnCollectable(data.IsCollectable);
    _widgets.Counter->MockView(data.Amount, data.MaxAmount, data.CollectedAmount);
    _widgets.Counter->SetActive(true);
}

void ResourceGeneratorView::CheckStorage() {
    if (_widgets.Counter) _widgets.Counter->OnStorageIsFull(StorageIsFull());
}

void ResourceGeneratorView::Collect() {
    if (!_model) return;
    if (StorageIsFull()) {
        // While the handle is held, further taps on a full station add no second alert.
        if (!_showAlert) _showAlert = StartRoutine(ShowAlert());
        return;
    }
    // Read before CollectResources acts on the model, and stored before the event, so that
    // listeners can already ask for LastCollectedAmount.
    _lastCollected = _model->CollectedAmount;
    _model->CollectResources();
    OnCollectedResourcesEvent.Invoke(*_model);
}

Routine ResourceGeneratorView::ShowAlert() {
    co_await WaitSeconds(kAlertDelayInSeconds);
    // Tested after the delay, so a notification that opened in the meantime suppresses this one,
    // as does a module that is ready to build.
    if (_openedWarningNotification || _configurator->State() == station::EConfiguratorState::ReadyToBuild) co_return;
    const std::string name = ToTitleCase(ToLower(_model->ResourceId));
    auto options = std::make_shared<ui::AlertNotificationOptions>(
        this, name + " " + _localization->GetTranslation(kAlertLocalizationKey), ui::AlertNotificationType::Error);
    options->Force = true;
    _openWindow->Open<ui::NotificationWindowView>(
        {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force, .IsShadingEnabled = false});
}

// The layout: the same knob as the mining modules', in the resource's colour.

Ref<ResourceGeneratorView> BuildResourceGenerator(SceneObject& root, const std::string& resourceId) {
    // The counter sits on a child and the view on the root, so hiding the counter leaves the
    // view's own object active.
    SceneObject& counterObject = root.AddChild("Counter");
    const Color ring = RingOf(resourceId);
    const kit::CollectKnob knob = kit::BuildCollectKnob(counterObject, "Collect" + ToTitleCase(resourceId),
                                                        "UI/Icons/ui_icn_" + resourceId, {ring, ring, ring});

    ResourceGenerationCounter::Widgets widgets;
    widgets.AnimationBody = knob.AnimationBody;
    widgets.AnimationBodyScaled = knob.AnimationBodyScaled;
    widgets.StackBgInProgress = knob.Stacking;
    widgets.Fill = knob.Fill;
    widgets.ResourceImage = knob.Icon;
    widgets.Highlight = knob.Highlight;
    widgets.UnAvailableToCollect = knob.Empty;
    widgets.TapButtonShadow = knob.TapShadow;
    widgets.BackGroundImage = knob.Plate;
    widgets.AmountText = knob.Amount;
    widgets.BoostImage = knob.Boost;
    widgets.Particles = knob.Particles;

    const ResourceGenerationCounter::Look stacking{theme::kGreen, "UI/Kit/button_green"};
    // This ring holds until the counter's Initialize, which sets it again from the generator's own
    // id.
    const ResourceGenerationCounter::Look single{ring, "UI/Kit/button_amber"};
    auto& counter = counterObject.AddComponent<ResourceGenerationCounter>(widgets, stacking, single);
    // Stays hidden until RefreshCounter or a mock shows it.
    counterObject.SetActive(false);
    return root.AddComponent<ResourceGeneratorView>(ResourceGeneratorView::Widgets{counter, knob.CollectButton});
}

}  // namespace orbika::resources
