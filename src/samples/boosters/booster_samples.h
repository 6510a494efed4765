#pragma once

#include <map>

#include "balance/api/boosters.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/controls/input_field.h"
#include "engine/drawing/camera.h"
#include "engine/injection/view.h"
#include "engine/routines/routine.h"
#include "engine/text/text.h"
#include "framework/boot/installer.h"
#include "framework/services/logging.h"
#include "ui/kit/buttons.h"

// Two samples of the booster module: a panel that puts boosters of every kind on a picked object, and an excavator
// whose loading time and capacity a timed and a permanent booster change.
namespace orbika::samples {

// The panel

class UIBoosterControlPanel;

// Turns about its vertical axis a little every frame.
class ObjectRotation : public Component {
public:
    explicit ObjectRotation(float rotationAngle = 0.01f) : _rotationAngle(rotationAngle) {}

    // What a boost would change about the turning: nothing.
    void OnBoost() {}

private:
    void Update() override;

    float _rotationAngle;
};

// An object that owns one boostable value, named after the object.
class BoostableObject : public Component {
public:
    BoostableObject(Ref<Text> label, Ref<ObjectRotation> rotation, Ref<UIBoosterControlPanel> panel)
        : _label(label), _rotation(rotation), _panel(panel) {}

    void Initialize(balance::IBoostableFactory& factory);
    void OnSelect();
    void OnDeSelect();

    const std::shared_ptr<balance::IBoostable>& BoostableComponent() const { return _boostable; }

private:
    void OnDisable() override;
    void OnModifierChange(balance::IBoostable&, const balance::BoostableStateEventArgs&);

    Ref<Text> _label;
    Ref<ObjectRotation> _rotation;
    Ref<UIBoosterControlPanel> _panel;
    std::shared_ptr<balance::IBoostable> _boostable;
};

// Gives each of its objects a boostable once it has been injected.
class BoostablesRegister : public View {
public:
    explicit BoostablesRegister(std::vector<Ref<BoostableObject>> boostables) : _boostables(std::move(boostables)) {}

private:
    void OnCreate() override;

    std::vector<Ref<BoostableObject>> _boostables;
    Inject<balance::IBoostableFactory> _factory{this};
};

class UIBoosterButton : public Component {
public:
    UIBoosterButton(Ref<Text> text, Ref<Image> icon) : _text(text), _icon(icon) {}
    void Init(Sprite icon, const std::string& label);

private:
    Ref<Text> _text;
    Ref<Image> _icon;
};

// Picks the object under a press, adds boosters to it by apply method, and lists those on it.
class UIBoosterControlPanel : public View {
public:
    struct Widgets {
        // Plus, Minus, Divide, Multiply, Percent, PercentMinus.
        std::vector<Ref<kit::ChunkyButton>> AddButtons;
        std::vector<Ref<kit::ChunkyButton>> RemoveButtons;
        Ref<InputField> ValueInput;
        Ref<InputField> DurationInput;
        Ref<Text> BoosterModStateDebugText;
        Ref<Text> BoosterDebugText;
    };
    explicit UIBoosterControlPanel(Widgets widgets) : _widgets(std::move(widgets)) {}

    // A press on an object: its boostable object, or none for one that has no boostable.
    void Pick(Ref<BoostableObject> picked);
    void RefreshList(const balance::IBoostable& boostable);
    void AddBooster(balance::EBoosterApplyMethod method);

private:
    void Start() override;
    void Update() override;
    void OnDisable() override { _blueprints.clear(); }

    Widgets _widgets;
    Ref<Camera> _mainCamera;
    Ref<BoostableObject> _picked;
    std::map<balance::EBoosterApplyMethod, balance::BoosterConfig> _blueprints;
    Inject<balance::IBoosterService> _service{this};
    Inject<balance::IBoosterFactory> _factory{this};
};

// Lines like "Plus: 5", one for each booster on the boostable, in the order they apply.
std::string DescribeBoosters(const std::vector<std::shared_ptr<balance::IBooster>>& boosters);

// The excavator

class UIExcavatorView;

// Loads for LoadingTime seconds at a go, carrying Capacity. Boosters change both from the values it started with.
class Excavator : public Component {
public:
    Excavator(float loadingTime, float capacity, Ref<UIExcavatorView> view, Ref<Image> loadingBar,
              Ref<Animator> animator)
        : _loadingTime(loadingTime),
          _capacity(capacity),
          _initialLoadingTime(loadingTime),
          _initialCapacity(capacity),
          _view(view),
          _loadingBar(loadingBar),
          _animator(animator) {}

    void SetLoadingTimeBoostable(std::shared_ptr<balance::IBoostable> boostable);
    void SetCapacityBoostable(std::shared_ptr<balance::IBoostable> boostable);

    float LoadingTime() const { return _loadingTime; }
    float Capacity() const { return _capacity; }
    // How fast the loading plays: 1 at the starting loading time.
    float Speed() const { return _initialLoadingTime / _loadingTime; }

    Event<> OnLoadingSpeedChanged;
    Event<> OnCapacityChanged;

private:
    void Update() override;
    void OnLoadingTimeModifiers(balance::IBoostable&, const balance::BoostableStateEventArgs&);
    void OnCapacityModifiers(balance::IBoostable&, const balance::BoostableStateEventArgs&);

    float _loadingTime;
    float _capacity;
    float _initialLoadingTime;
    float _initialCapacity;
    float _loaded = 0;
    Ref<UIExcavatorView> _view;
    Ref<Image> _loadingBar;
    Ref<Animator> _animator;
    std::shared_ptr<balance::IBoostable> _loadingTimeBoostable;
    std::shared_ptr<balance::IBoostable> _capacityBoostable;
};

class UIExcavatorView : public Component {
public:
    UIExcavatorView(Ref<Text> loadingSpeedText, Ref<Text> capacityText, Ref<Excavator> excavator = nullptr)
        : _loadingSpeedText(loadingSpeedText), _capacityText(capacityText), _excavator(excavator) {}

    void SetExcavator(Ref<Excavator> excavator) { _excavator = excavator; }
    void OnLoadingSpeedChanged();
    void OnCapacityChanged();

private:
    Ref<Text> _loadingSpeedText;
    Ref<Text> _capacityText;
    Ref<Excavator> _excavator;
};

struct BoosterFeatureConfig {
    balance::BoosterConfig BoosterConfig;

    void Fields(Archive& a);
};

struct ActiveBoosterFeatureModel {
    std::shared_ptr<balance::IBooster> Booster;
};
struct PassiveBoosterFeatureModel {
    std::shared_ptr<balance::IBooster> Booster;
};

class ActiveBoosterInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};
class PassiveBoosterInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};
class ExcavatorInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
};

// Runs the timed booster, and is locked under a radial countdown until it has worn off.
class UIActiveBoosterView : public View {
public:
    // The radial image fills while the ring, which holds it, is shown.
    UIActiveBoosterView(Ref<kit::ChunkyButton> button, Ref<Image> radialImage, Ref<SceneObject> ring)
        : _button(button), _radialImage(radialImage), _ring(ring) {}

private:
    void Start() override;
    void OnClick();
    Routine Countdown(float duration);

    Ref<kit::ChunkyButton> _button;
    Ref<Image> _radialImage;
    Ref<SceneObject> _ring;
    Inject<ActiveBoosterFeatureModel> _featureModel{this};
    Inject<balance::IBoosterService> _service{this};
    Inject<balance::IBoosterFactory> _factory{this};
};

// Switches the permanent booster on and off, and shows whether it is on.
class UIPassiveBoosterView : public View {
public:
    UIPassiveBoosterView(Ref<kit::ChunkyButton> button, Ref<SceneObject> indicator)
        : _button(button), _indicator(indicator) {}

private:
    void Start() override;
    void OnClick();

    Ref<kit::ChunkyButton> _button;
    Ref<SceneObject> _indicator;
    Inject<PassiveBoosterFeatureModel> _featureModel{this};
    Inject<balance::IBoosterService> _service{this};
};

void BuildBoosterPanelSample(SceneObject& scene);
void BuildExcavatorSample(SceneObject& scene);

}  // namespace orbika::samples
