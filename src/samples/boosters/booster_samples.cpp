/*
 * Runs the two booster samples. In the panel, a press picks an object by a ray, an add button
 * makes a booster from its method's blueprint and aims it at the picked boostable, and the
 * boostable's change event brings the list up to date. In the excavator sample, boot commands put
 * a timed and a permanent booster into shared models and give the excavator its two boostables.
 * The booster views switch those boosters through the service, and the excavator works out its
 * values again from the starting ones. The views' click handlers use the model's booster
 * unchecked, so the boot commands must have run before a click.
 */
#include "samples/boosters/booster_samples.h"

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/records/archive.h"
#include "engine/scene/scene.h"
#include "persistence/api/remote_config.h"
#include "ui/kit/theme.h"

namespace orbika::samples {
namespace {

using balance::EBoosterApplyMethod;
using balance::EBoosterState;

// Yellow, for the label of the picked object; the other labels are white.
constexpr Color kPickedLabel{1, 0.92156863f, 0.015686275f, 1};

// Where the panel's blueprints come from, by apply method.
constexpr std::pair<EBoosterApplyMethod, const char*> kBlueprints[] = {
    {EBoosterApplyMethod::Plus, "Config/AdditionBoosterConfig"},
    {EBoosterApplyMethod::Minus, "Config/SubtractBoosterConfig"},
    {EBoosterApplyMethod::Divide, "Config/DivideBoosterConfig"},
    {EBoosterApplyMethod::Multiply, "Config/MultiplyBoosterConfig"},
    {EBoosterApplyMethod::Percent, "Config/PercentBoosterConfig"},
    {EBoosterApplyMethod::PercentMinus, "Config/PercentNegativeBoosterConfig"},
};

// The shared body of the two commands below; TModel needs a Booster member that can hold what the
// factory returns.
template <class TModel>
class FeatureBoosterCommand : public Command {
protected:
    void Create(const char* path, const char* begin, const char* end) {
        _logger->PrintLog(begin);
        const auto config = persistence::ReadBuiltInConfig<BoosterFeatureConfig>(path);
        // The booster is only created here. It is switched on later, by a click in its view.
        _featureModel->Booster = _factory->Create(config.BoosterConfig);
        _logger->PrintLog(end);
    }

    Inject<TModel> _featureModel{this};
    Inject<balance::IBoosterFactory> _factory{this};
    Inject<framework::ILoggerService> _logger{this};
};

class ActiveBoosterInstallerCommand : public FeatureBoosterCommand<ActiveBoosterFeatureModel> {
    void Execute() override {
        Create("Configurations/ActiveBoosterFeatureConfig", "Initialize Active Booster Feature Command Begin",
               "Initialize Active Booster Feature End");
    }
};

class PassiveBoosterInstallerCommand : public FeatureBoosterCommand<PassiveBoosterFeatureModel> {
    void Execute() override {
        Create("Configurations/PassiveBoosterFeatureConfig", "Initialize Passive Booster Feature Command Begin",
               "Initialize Passive Booster Feature Command End");
    }
};

class InitializeExcavatorCommand : public Command {
    void Execute() override {
        _logger->PrintLog("Initialize Excavator Command Begin");
        const Ref<Excavator> excavator = FindComponent<Excavator>();
        // A scene without an excavator is allowed: the command logs that and ends.
        if (!excavator) {
            _logger->PrintLog("End Of The Boostables Initialization Command. No Boostables were initialized");
            return;
        }
        excavator->SetLoadingTimeBoostable(_factory->Create("loading_time_boostable"));
        excavator->SetCapacityBoostable(_factory->Create("capacity_boostable"));
        _logger->PrintLog("End Of The Excavator Initialization Command");
    }

    Inject<balance::IBoostableFactory> _factory{this};
    Inject<framework::ILoggerService> _logger{this};
};

// Gives the shortest text that reads back as the same number, so 2.5 shows as 2.5 without trailing
// zeros.
std::string DefaultNumber(double value) { return fmt::format("{}", value); }

}  // namespace

// The panel

void ObjectRotation::Update() {
    SceneObject& object = GetObject();
    // The step is a thousandth of the angle per frame, whatever the frame's length: an angle of
    // 100 adds 0.1 each frame.
    object.SetLocalEulerAngles(object.LocalEulerAngles() + Vec3(0, _rotationAngle * 0.001f, 0));
}

void BoostableObject::Initialize(balance::IBoostableFactory& factory) {
    _label->SetColor(Color::White());
    _boostable = factory.Create(GetObject().Name());
    // Taken off again in OnDisable.
    _boostable->OnBoostModifierChangeHandler.Add(this, &BoostableObject::OnModifierChange);
}

void BoostableObject::OnModifierChange(balance::IBoostable& boostable, const balance::BoostableStateEventArgs&) {
    // Both the rotation and the panel may be empty.
    if (_rotation) _rotation->OnBoost();
    if (_panel) _panel->RefreshList(boostable);
}

void BoostableObject::OnSelect() {
    _label->SetColor(kPickedLabel);
    // The list is otherwise redrawn only on a change, so a fresh pick has to ask for it.
    if (_panel && _boostable) _panel->RefreshList(*_boostable);
}

void BoostableObject::OnDeSelect() { _label->SetColor(Color::White()); }

void BoostableObject::OnDisable() {
    // The boostable is null if Initialize has not run.
    if (_boostable) _boostable->OnBoostModifierChangeHandler.Remove(this, &BoostableObject::OnModifierChange);
}

void BoostablesRegister::OnCreate() {
    for (const Ref<BoostableObject>& boostable : _boostables) {
        if (boostable) boostable->Initialize(*_factory);
    }
}

void UIBoosterButton::Init(Sprite icon, const std::string& label) {
    // An empty icon or label leaves what the button already shows.
    if (icon && _icon) _icon->SetSprite(icon);
    if (!label.empty() && _text) _text->SetText(label);
}

void UIBoosterControlPanel::Start() {
    // The order must match that of AddButtons, because a button gets its method by position alone.
    constexpr EBoosterApplyMethod kMethods[] = {EBoosterApplyMethod::Plus,    EBoosterApplyMethod::Minus,
                                                EBoosterApplyMethod::Divide,  EBoosterApplyMethod::Multiply,
                                                EBoosterApplyMethod::Percent, EBoosterApplyMethod::PercentMinus};
    // Stops at the shorter of the two lists, so a button past the sixth gets no handler.
    for (size_t i = 0; i < _widgets.AddButtons.size() && i < std::size(kMethods); ++i) {
        const EBoosterApplyMethod method = kMethods[i];
        _widgets.AddButtons[i]->OnClick.Add(this, [this, method] { AddBooster(method); });
    }
    // Taking boosters off is not part of this sample.
    for (const auto& button : _widgets.RemoveButtons) button->OnClick.Add(this, [] {});
    _picked = nullptr;
    _mainCamera = Camera::Main();
    for (const auto& [method, path] : kBlueprints) {
        // The panel keeps its own copies, which AddBooster changes before use.
        _blueprints[method] = persistence::ReadBuiltInConfig<balance::BoosterConfig>(path);
    }
}

void UIBoosterControlPanel::Update() {
    // A press on empty space keeps the pick; one on an object without a boostable clears it.
    const Input& input = Input::Current();
    if (!_mainCamera || !input.WasButtonPressed(MouseButton::Left)) return;
    // The ray reaches as far as the camera sees and tests only the layers it draws, so an object
    // hidden by the mask can't be picked.
    const auto hit = Physics::Raycast(_mainCamera->ScreenPointToRay(input.PointerPosition()), _mainCamera->FarClip,
                                      _mainCamera->CullingMask);
    // An object without the component gives an empty reference, which Pick takes as clearing the
    // pick.
    if (hit) Pick(hit->GetObject().GetComponent<BoostableObject>());
}

void UIBoosterControlPanel::Pick(Ref<BoostableObject> picked) {
    // The old pick is released before the new one is marked. When the same object is picked twice,
    // its label turns white and then yellow; the other way round it would end up white.
    if (_picked) _picked->OnDeSelect();
    _picked = picked;
    // Must come after the assignment, since OnSelect calls RefreshList, which compares the
    // boostable with _picked.
    if (_picked) _picked->OnSelect();
    if (_widgets.BoosterModStateDebugText) {
        _widgets.BoosterModStateDebugText->SetText(_picked ? "Picked: " + _picked->GetObject().Name()
                                                           : "Pick an object");
    }
    if (!_picked) _widgets.BoosterDebugText->SetText("");
}

void UIBoosterControlPanel::AddBooster(EBoosterApplyMethod method) {
    if (!_picked || !_picked->BoostableComponent()) return;
    const auto blueprint = _blueprints.find(method);
    // The blueprints are missing before Start and after OnDisable, which empties the map.
    if (blueprint == _blueprints.end()) return;
    // Replaces the target left by the last use of this blueprint, so the new booster affects the
    // picked boostable alone.
    blueprint->second.AffectedBoostableIds = {_picked->BoostableComponent()->Id()};
    const auto booster = _factory->Create(blueprint->second);
    _service->Activate(*booster);
}

void UIBoosterControlPanel::RefreshList(const balance::IBoostable& boostable) {
    // While an object is picked, changes on others are ignored. With no pick, the boostable that
    // changed last is listed.
    if (_picked && _picked->BoostableComponent().get() != &boostable) return;
    _widgets.BoosterDebugText->SetText(DescribeBoosters(_service->GetActiveBoosters(boostable)));
}

std::string DescribeBoosters(const std::vector<std::shared_ptr<balance::IBooster>>& boosters) {
    std::string text;
    for (const auto& booster : boosters) {
        // Each line ends in a break, the last one too; no boosters give an empty text.
        text += fmt::format("{}: {}\r\n", EnumName(booster->ApplyMethod()), DefaultNumber(booster->Value()));
    }
    return text;
}

// The excavator

void Excavator::SetLoadingTimeBoostable(std::shared_ptr<balance::IBoostable> boostable) {
    _loadingTimeBoostable = std::move(boostable);
    _loadingTimeBoostable->OnBoostModifierChangeHandler.Add(this, &Excavator::OnLoadingTimeModifiers);
    // The view is connected before the direct call below, so that call also fills its text for the
    // first time.
    if (_view) OnLoadingSpeedChanged.Add(&*_view, &UIExcavatorView::OnLoadingSpeedChanged);
    // A booster resumed at start-up may hold the value already.
    OnLoadingTimeModifiers(*_loadingTimeBoostable, {});
}

// Takes a boostable that is not null, as it is used at once.
void Excavator::SetCapacityBoostable(std::shared_ptr<balance::IBoostable> boostable) {
    _capacityBoostable = std::move(boostable);
    _capacityBoostable->OnBoostModifierChangeHandler.Add(this, &Excavator::OnCapacityModifiers);
    if (_view) OnCapacityChanged.Add(&*_view, &UIExcavatorView::OnCapacityChanged);
    // Applies whatever already acts on the capacity and shows the result, without waiting for a
    // change.
    OnCapacityModifiers(*_capacityBoostable, {});
}

void Excavator::OnLoadingTimeModifiers(balance::IBoostable& boostable, const balance::BoostableStateEventArgs&) {
    // Worked out from the starting time, not the present one, so repeated changes don't pile up
    // and the start value returns when no booster acts on it.
    _loadingTime = static_cast<float>(boostable.ApplyToValue(_initialLoadingTime));
    // With 10 seconds at the start and 5 now, the speed is 2 and the animation plays twice as
    // fast.
    if (_animator) _animator->Speed = Speed();
    OnLoadingSpeedChanged.Invoke();
}

void Excavator::OnCapacityModifiers(balance::IBoostable& boostable, const balance::BoostableStateEventArgs&) {
    _capacity = static_cast<float>(boostable.ApplyToValue(_initialCapacity));
    OnCapacityChanged.Invoke();
}

// The loading plays at the speed that the boosted loading time gives it.
void Excavator::Update() {
    // Speed divides by the loading time, so zero must not get past here.
    if (_loadingTime <= 0) return;
    // Comes to the frame's time over the boosted time: starting at 10 seconds and boosted to 5, a
    // frame of 0.1 seconds adds 0.1 / 10 * 2 = 0.02, which fills the bar in 5 seconds.
    _loaded += Time::Delta() / _initialLoadingTime * Speed();
    // Takes off 1 and keeps the rest, so 1.01 goes on from 0.01 and the overshoot counts towards
    // the next load.
    if (_loaded >= 1) _loaded -= 1;
    if (_loadingBar) _loadingBar->SetFillAmount(_loaded);
}

void UIExcavatorView::OnLoadingSpeedChanged() {
    // Until an excavator is set the text stays as it was built.
    if (_excavator) _loadingSpeedText->SetText(DefaultNumber(_excavator->LoadingTime()) + " sec");
}

void UIExcavatorView::OnCapacityChanged() {
    if (_excavator) _capacityText->SetText(DefaultNumber(_excavator->Capacity()));
}

void BoosterFeatureConfig::Fields(Archive& a) { a("BoosterConfig", BoosterConfig); }

void ActiveBoosterInstaller::MapInjections(Injector& injector) {
    // One shared instance, so the view reads the booster that the boot command stored.
    injector.BindSingleton<ActiveBoosterFeatureModel>(Scope::Shared);
}
std::vector<CommandType> ActiveBoosterInstaller::BootSequenceCommands() const {
    return CommandTypes<ActiveBoosterInstallerCommand>();
}
void PassiveBoosterInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<PassiveBoosterFeatureModel>(Scope::Shared);
}
std::vector<CommandType> PassiveBoosterInstaller::BootSequenceCommands() const {
    return CommandTypes<PassiveBoosterInstallerCommand>();
}
std::vector<CommandType> ExcavatorInstaller::BootSequenceCommands() const {
    return CommandTypes<InitializeExcavatorCommand>();
}

void UIActiveBoosterView::Start() {
    _ring->SetActive(false);
    _button->OnClick.Add(this, &UIActiveBoosterView::OnClick);
}

void UIActiveBoosterView::OnClick() {
    balance::IBooster& booster = *_featureModel->Booster;
    // The time left is read before Activate, so the countdown runs on what the booster reports at
    // the click.
    StartRoutine(Countdown(booster.ActiveTimeLeft()));
    // A booster that is already running gets a countdown but is not activated a second time.
    if (booster.State() != EBoosterState::Activated) _service->Activate(booster);
}

Routine UIActiveBoosterView::Countdown(float duration) {
    // Locked for the whole countdown, so a second click can't start another beside it.
    _button->SetInteractable(false);
    _ring->SetActive(true);
    _radialImage->SetFillAmount(1);
    // Adds a second to the lock: for a duration of 10 it starts at 11, the ratio stays at 1 or
    // more for the first second, and the button comes back after about 11.
    float timeLeft = duration + 1;
    while (timeLeft > 0) {
        co_await EndOfFrame();
        // A duration of zero shows an empty fill for that one second instead of dividing by zero.
        _radialImage->SetFillAmount(duration > 0 ? timeLeft / duration : 0);
        timeLeft -= Time::Delta();
    }
    _radialImage->SetFillAmount(0);
    _ring->SetActive(false);
    _button->SetInteractable(true);
}

void UIPassiveBoosterView::Start() {
    // Off at the start whatever the booster's state; the first click brings it into line.
    _indicator->SetActive(false);
    _button->OnClick.Add(this, &UIPassiveBoosterView::OnClick);
}

void UIPassiveBoosterView::OnClick() {
    balance::IBooster& booster = *_featureModel->Booster;
    if (booster.State() == EBoosterState::Activated) {
        _service->Deactivate(booster);
    } else {
        _service->Activate(booster);
    }
    // Reads the state back instead of assuming that the switch worked, so the indicator shows what
    // the booster really is.
    _indicator->SetActive(booster.State() == EBoosterState::Activated);
}

}  // namespace orbika::samples
