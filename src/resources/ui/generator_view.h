#pragma once

#include "engine/injection/view.h"
#include "engine/routines/routine.h"
#include "engine/tweens/tween.h"
#include "resources/api/resource_generator.h"
#include "resources/generation/generator_setup.h"
#include "ui/api/window_signals.h"
#include "ui/kit/animations/counter_animations.h"

namespace orbika {
class Button;
class Image;
class Text;
}  // namespace orbika
namespace orbika::framework {
class ILocalization;
}
namespace orbika::station {
class IStationConfigurator;
}

namespace orbika::resources {

// Draws a generator on its knob: a ring that fills over the cycle, the yield that waits, and whether the module's crew
// lets it stack.
class ResourceGenerationCounter : public Component {
public:
    struct Widgets {
        Ref<Image> Fill;
        Ref<Image> StackBgInProgress;
        Ref<Image> ResourceImage;
        Ref<Text> AmountText;
        Ref<Image> BackGroundImage;
        Ref<Image> UnAvailableToCollect;
        Ref<Image> BoostImage;
        Ref<SceneObject> AnimationBody;
        Ref<SceneObject> AnimationBodyScaled;
        Ref<SceneObject> Highlight;
        Ref<Image> TapButtonShadow;
        Ref<ParticleSystem> Particles;
    };
    struct Look {
        Color Ring;
        Sprite Background;
    };
    ResourceGenerationCounter(Widgets widgets, Look stackingAvailable, Look stackingUnavailable);

    void Initialize(GeneratorPtr generator);
    void SetActive(bool value) { GetObject().SetActive(value); }
    void OnCollectable(bool value);
    void OnStorageIsFull(bool full);
    void MockView(float amount, float maxAmount, float storedAmount);

private:
    void RefreshAmount();
    void ShowAmount(float fill, float stored);
    void ApplyStackingView(bool active);
    void OnStackStatusChanged(bool active);
    Routine FlipToStacking();
    void OnCollected();
    void RefreshUnavailable();

    Widgets _widgets;
    Look _available;
    Look _unavailable;
    ui::RotateAnimation _changeStackingState;
    ui::ScaleAndHighlightAnimation _availableToCollectAnimation;
    ui::TapButtonAnimation _tapButtonAnimation;
    GeneratorPtr _generator;
    RoutineHandle _flip;
    bool _stackingIsAvailable = false;
    bool _storageIsFull = false;
    bool _isCollectable = false;
};

// The knob over a power, oxygen or food module. A tap collects, unless the station has no room for more, which a toast
// then says.
class ResourceGeneratorView : public View, public IResourceGenerator {
public:
    static constexpr const char* kAlertLocalizationKey = "Menus/alert_storage_is_full";
    static constexpr float kAlertDelayInSeconds = 0.3f;

    struct Widgets {
        Ref<ResourceGenerationCounter> Counter;
        Ref<Button> CollectButton;
    };
    explicit ResourceGeneratorView(Widgets widgets) : _widgets(std::move(widgets)) {}

    void Initialize(GeneratorPtr model, Template resourceMarker, AStationResource* stationResource) override;
    void MockGenerator(const MockGeneratorIncomeData& data);
    bool StorageIsFull() const { return _stationResource && _stationResource->Amount >= _stationResource->MaxAmount; }
    const GeneratorPtr& Model() const { return _model; }
    // What the last tap collected.
    float LastCollectedAmount() const { return _lastCollected; }
    // After each collection, with the generator; the HUD's effects listen.
    Event<ResourceGenerator&> OnCollectedResourcesEvent;

private:
    void Start() override;
    void OnDestroy() override;
    bool IsInputAllowed() const;
    bool MayShowCounter() const;
    void RefreshCounter();
    Routine RefreshWhenAllowed();
    void OnCollectableChanged(bool value);
    Routine CollectableWhenAllowed(bool value);
    void CheckStorage();
    void Collect();
    Routine ShowAlert();

    Inject<ui::OpenWindowSignal> _openWindow{this};
    Inject<ui::HandleOpenWindowSignal> _windowOpened{this};
    Inject<ui::HandleCloseWindowSignal> _windowClosed{this};
    Inject<station::IStationConfigurator> _configurator{this};
    Inject<framework::ILocalization> _localization{this};

    Widgets _widgets;
    GeneratorPtr _model;
    AStationResource* _stationResource = nullptr;
    RoutineHandle _showAlert;
    RoutineHandle _waitForTutorial;
    bool _openedWarningNotification = false;
    float _lastCollected = 0;
};

// The resource's picture, or a plain knob for an unknown one.
Sprite IconOfResource(std::string_view resourceId);

// Lays the knob out under `root` with the resource's icon in its middle.
Ref<ResourceGeneratorView> BuildResourceGenerator(SceneObject& root, const std::string& resourceId);

}  // namespace orbika::resources
