/*
 * Builds and drives the window in which a module's equipment is picked and upgraded, with its
 * price button and timer bar. AddTo lays out a fixed set of widgets; Init ties them to a module,
 * fills the equipment buttons and selects the first unit. Select rewrites the details, the stat
 * lines and the price button, whose tap leads to Upgrade. Level, module and currency events then
 * refresh parts of the view from the shared module, selected unit and currency. Init has to come
 * before a selection, since the details read _module untested, and it adds the module listeners
 * that OnDisable removes.
 */
#include "module_window/upgradables/upgradables_window.h"

#include "balance/api/currencies.h"
#include "balance/api/unit_model.h"
#include "balance/api/upgradable_view.h"
#include "balance/api/upgrade_cost.h"
#include "framework/format/string_formatter.h"
#include "framework/services/localization.h"
#include "module_window/widgets/button_parts.h"
#include "station/api/module_assets.h"
#include "station/api/requirements.h"
#include "station/api/station_config_provider.h"
#include "tutorial/api/markers.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/toasts.h"
#include "ui/kit/buttons/hold_button.h"

namespace orbika::module_window {
namespace {

constexpr const char* kDefaultTint = "FFFFFF";
constexpr const char* kTransparentTint = "#FFFFFFB3";
constexpr const char* kAlertKey = "Menus/alert_upgrade_module";
constexpr const char* kLevelKey = "Menus/module_main_level_number";
constexpr const char* kArrowSprite = "<sprite=\"ui_icn_upgrade_arrow\" index=0 color=#29D446>";
// Neither tag is closed, so they hold to the end of the string; in a stat line they follow the
// arrow and style only the next level's amount.
constexpr const char* kFont = "<font=\"Barlow-Medium SDF\"><color=#29D446>";

// Takes the first currency of the cost. A unit without a cost, or with an empty one, counts as
// costing 0.
double FirstCost(const balance::UnitModel& unit) {
    const balance::IUpgradeCost* cost = unit.Cost();
    return cost && !cost->Value().empty() ? cost->Value().front()->Amount() : 0;
}

// Finds the unit by address and not by id, so it must be the module's own object. Null means that
// no entry covers the next level: for a unit at level 4, none with a ForLevel of 5. MeetsNext
// reads that as nothing to fulfil.
const station::EquipmentUpgradeRequirement* NextEntry(const station::IModule& module, const balance::UnitModel& unit) {
    for (const auto& [model, config] : module.EquipmentConfigs()) {
        if (model.get() != &unit) continue;
        for (const station::EquipmentUpgradeRequirement& entry : config->EquipmentUpgradeRequirements) {
            if (entry.ForLevel == unit.Level() + 1) return &entry;
        }
    }
    return nullptr;
}

}  // namespace

// The price button

void LevelUpButtonView::SetButtonClickHandler(Callback<> handler) {
    // The old listeners go first; otherwise each newly selected unit would add one more purchase
    // to a single tap. Subscribe is virtual, so UpgradeButtonView's tutorial listener is added
    // here as well.
    Unsubscribe();
    Subscribe(std::move(handler));
}

void LevelUpButtonView::Subscribe(Callback<> handler) {
    _handler = std::move(handler);
    _widgets.Button->OnClick.Add(this, [this] {
        if (_handler) _handler();
        // The lock comes after the handler, because the handler can lead to Activate, which makes
        // the button interactable again.
        _widgets.Button->SetInteractable(false);
        // The handler may have hidden the button, as at the last level. No wait starts then, and
        // OnEnable lifts the lock when the button is next shown.
        if (IsEnabled() && GetObject().IsActiveInHierarchy()) _wait = StartRoutine(PressDelay());
    });
}

void LevelUpButtonView::Unsubscribe() {
    _widgets.Button->OnClick.RemoveAll(this);
    _handler = {};
}

// Ends the lock set by a tap. Activate may end it sooner, for it too makes the button
// interactable.
Routine LevelUpButtonView::PressDelay() {
    co_await WaitSeconds(kPressDelay);
    _widgets.Button->SetInteractable(true);
}

void LevelUpButtonView::OnEnable() {
    View::OnEnable();
    _widgets.Button->SetInteractable(true);
}

void LevelUpButtonView::OnDisable() {
    // A stopped wait leaves the button locked until OnEnable unlocks it. The handler is dropped
    // too, so a new one is needed after each hiding.
    _wait.Stop();
    Unsubscribe();
    View::OnDisable();
}

// _price is kept apart from the label so that Activate and Deactivate can repaint the same text in
// another tint.
void LevelUpButtonView::WritePrice(const char* tint) {
    _widgets.PriceText->SetText(
        fmt::format("<sprite=\"{}\" name=\"{}\" color={}> {}", "ui_icn_sc", "ui_icn_sc", tint, _price));
}

void LevelUpButtonView::SetPriceText(const std::string& text) {
    _price = text;
    WritePrice(kDefaultTint);
}

void LevelUpButtonView::SetPriceText(double price) { _widgets.PriceText->SetText(fmt::format("{}", price)); }

void LevelUpButtonView::Activate() {
    _widgets.Button->SetColor(kit::ButtonColor::Green);
    _widgets.Button->SetInteractable(true);
    if (_widgets.Haptic) _widgets.Haptic->SetEnabled(true);
    WritePrice(kDefaultTint);
}

// Greys the button but leaves it interactable, so a tap still reaches the handler; that is how
// Upgrade gets to show the alert about an unmet requirement.
void LevelUpButtonView::Deactivate() {
    _widgets.Button->SetColor(kit::ButtonColor::Grey);
    if (_widgets.Haptic) _widgets.Haptic->SetEnabled(false);
    WritePrice(kTransparentTint);
}

// The upgrade button of the window

class UpgradeButtonView : public LevelUpButtonView {
public:
    // The hold is optional.
    UpgradeButtonView(Widgets widgets, Ref<Text> upgradeText, Ref<ui::UiButtonHoldHaptics> holdHaptic)
        : LevelUpButtonView(std::move(widgets)),
          _upgradeText(std::move(upgradeText)),
          _holdHaptic(std::move(holdHaptic)) {}

    void Show() { GetObject().SetActive(true); }
    void Hide() { GetObject().SetActive(false); }
    // Callers pass Level() != 0, so the purchase that takes a unit from level 0 to 1 reads as a
    // build and later ones as upgrades.
    void ActivateUpgradeText(bool isUpgrade) {
        SetTerm(_upgradeText, isUpgrade ? "Menus/module_main_button_upgrade" : "Menus/build_screen_button_build");
    }
    // The signal has a listener of its own, so a tap is reported whether it buys or only raises
    // the alert.
    void Subscribe(Callback<> handler) override {
        LevelUpButtonView::Subscribe(std::move(handler));
        _widgets.Button->OnClick.Add(this, [this] {
            if (_tapped) _tapped->Dispatch();
        });
    }
    // A hold keeps buying only while the button is active.
    void Activate() override {
        LevelUpButtonView::Activate();
        if (_holdHaptic) _holdHaptic->SetEnabled(true);
    }
    void Deactivate() override {
        LevelUpButtonView::Deactivate();
        if (_holdHaptic) _holdHaptic->SetEnabled(false);
    }

private:
    Inject<framework::ILocalization> _localization{this};
    InjectOptional<tutorial::TutorialUpgradeEquipmentButtonSelectionSignal> _tapped{this};
    Ref<Text> _upgradeText;
    Ref<ui::UiButtonHoldHaptics> _holdHaptic;
};

// The timer bar

UiNode<ProgressBarView> ProgressBarView::AddTo(Ui parent) {
    const auto bar = kit::ProgressBar(parent, theme::kAmber, 56).Named("UpgradeTimer");
    const auto label = kit::BarLabel(bar);
    // The view sits on the very object it switches as TimerObject, so Deactivate also brings on
    // OnDisable, which drops the module listeners.
    return bar.Add<ProgressBarView>(Widgets{bar, label, bar.GetObject()});
}

// Must come before Activate each time the bar returns, because OnDisable has removed the
// listeners. Forget runs while _module is still the previous one, so no listener stays behind on
// it.
void ProgressBarView::Initialize(const station::ModulePtr& module) {
    Forget();
    _module = module;
    _widgets.Label->SetText("");
    _widgets.Bar->SetRange(0, 1);
    _widgets.Bar->SetValue(0);
    const auto onDone = [this] {
        if (!IsEnabled() || !GetObject().IsActiveInHierarchy()) return;
        Write();
        _widgets.Bar->SetValue(0);
    };
    module->OnUnlockFinishedEventHandler.Add(this, [onDone](station::IModule&, const auto&) { onDone(); });
    module->OnUpgradeHandler.Add(this, [onDone](station::IModule&, const auto&) { onDone(); });
}

void ProgressBarView::Write() {
    _widgets.Label->SetText(
        _module ? framework::ModifiedStringFormatter::HumanTimeFormat(*_localization, _module->TimeLeft()) : "0s");
}

void ProgressBarView::Activate() {
    // The object is switched on before the routine starts, because the routine runs on that
    // object. Stopping the old routine keeps two from writing to the same bar.
    _widgets.TimerObject->SetActive(true);
    _routine.Stop();
    _routine = StartRoutine(Follow());
}

Routine ProgressBarView::Follow() {
    // Written before the first wait, so the label that Initialize cleared isn't blank for a frame.
    Write();
    while (_module && _module->IsInUnlockProcess()) {
        co_await EndOfFrame();
        // The floor of 0.001 keeps a zero construction time from dividing by zero. With 60 in
        // total and 45 left the bar stands at 1 - 45 / 60 = 0.25, and the clamp holds it within
        // the range set in Initialize.
        const float total = std::max(_module->ConstructionTime(), 0.001f);
        _widgets.Bar->SetValue(std::clamp(1 - _module->TimeLeft() / total, 0.0f, 1.0f));
        Write();
    }
}

void ProgressBarView::Deactivate() {
    _widgets.TimerObject->SetActive(false);
    _routine.Stop();
}

void ProgressBarView::OnDisable() {
    _routine.Stop();
    Forget();
    Component::OnDisable();
}

// Keeps _module itself, so a second call does no harm and the time can still be written.
void ProgressBarView::Forget() {
    if (!_module) return;
    _module->OnUnlockFinishedEventHandler.RemoveAll(this);
    _module->OnUpgradeHandler.RemoveAll(this);
}

// The level label

void LevelIndicator::Show(std::string_view text) {
    GetObject().SetActive(true);
    // An empty text still shows the object, with whatever the label held before.
    if (!_label || text.empty()) return;
    std::string padded(text);
    // Pads to a least width and never cuts: with a _padLeft of 3, "7" gets two spaces in front,
    // while "1234" stays as it is.
    if (static_cast<int>(padded.size()) < _padLeft) padded.insert(0, _padLeft - padded.size(), ' ');
    _label->SetText(_preFormattedString + padded);
}

// Upgrade stat lines

Sprite UpgradeHelper::GetIcon(const station::Upgrade& upgrade) {
    // One cache, keyed by asset name, serves all calls, and nothing here empties it. Whatever the
    // first lookup returns is kept, so an icon that came back empty isn't asked for again.
    auto& cache = Global<std::map<std::string, Sprite>>();
    if (const auto found = cache.find(upgrade.IconAssetName); found != cache.end()) return found->second;
    Sprite sprite = station::DataAssetsHelper::GetIcon(upgrade.IconAssetName);
    cache[upgrade.IconAssetName] = sprite;
    return sprite;
}

float UpgradeHelper::GetAmountByLevel(const station::Upgrade& upgrade, int facilityLevel) {
    // Level 0 gives StartValue itself: a start of 10 and a step of 5 make 10 at level 0 and 25 at
    // level 3.
    return upgrade.StartValue + upgrade.Step * static_cast<float>(facilityLevel);
}

// Objects that follow a unit's level

void UpgradableMediator::Start() {
    View::Start();
    _view = GetObject().GetComponent<balance::IUpgradableView>();
    _model = _register->GetUnitById(_unitId);
    if (!_model || !_view) return;
    _model->OnLevelChange.Add(this, [this](const auto&...) {
        if (_view) _view->UpdateSkin(_model->Level(), _model->MaxLevel(), false, false, -1);
    });
    // The listener reports only later changes, so the level the unit already has must be drawn
    // here. The third argument sets this first call apart from those.
    _view->UpdateSkin(_model->Level(), _model->MaxLevel(), true, false, -1);
}

std::vector<std::shared_ptr<balance::UnitModel>> UpgradableArea::GetModels() const {
    std::vector<std::shared_ptr<balance::UnitModel>> models;
    // A missing mediator leaves a null in its place, so positions match _upgradableMediators;
    // callers must test each entry.
    for (const auto& mediator : _upgradableMediators) models.push_back(mediator ? mediator->Model() : nullptr);
    return models;
}

// An equipment button

class UpgradableButtonView : public Component {
public:
    struct Widgets {
        Ref<kit::ChunkyButton> Button;
        Ref<Image> MainImage;
        Ref<Text> LevelText;
        Ref<SceneObject> LevelPanel;
        Ref<SceneObject> AvailableUpgradePanel;
        Ref<SceneObject> AddUpgradePanel;
    };
    explicit UpgradableButtonView(Widgets widgets) : _widgets(std::move(widgets)) {}

    // Hands over the view itself, so a listener can read its MarkerTag at the time of the tap.
    Event<UpgradableButtonView&> OnClick;
    std::string MarkerTag;

    void Bind() {
        // BuildButtons calls this on every Init. The flag keeps the inner button from getting a
        // second listener, which would raise OnClick twice for one tap.
        if (std::exchange(_isBound, true)) return;
        _widgets.Button->OnClick.Add(this, [this] { OnClick.Invoke(*this); });
    }
    void Select() {
        _widgets.Button->SetColor(kit::ButtonColor::Blue);
        _widgets.MainImage->SetColor(Color::White());
        _widgets.LevelPanel->SetActive(false);
    }
    void Deselect() {
        _widgets.Button->SetColor(kit::ButtonColor::Navy);
        _widgets.MainImage->SetColor(Color::White().WithAlpha(0.85f));
        _widgets.LevelPanel->SetActive(true);
    }
    void Disable() {
        _widgets.Button->SetColor(kit::ButtonColor::Navy);
        _widgets.MainImage->SetColor(Color::White().WithAlpha(0.4f));
        _widgets.LevelPanel->SetActive(false);
    }
    void SetMaxLevel() {
        SetDefaultState();
        _widgets.LevelText->SetText("Max");
    }
    // Both marks sit in the same corner of the button, so a state that shows one must hide the
    // other.
    void SetAvailableState() {
        _widgets.AvailableUpgradePanel->SetActive(true);
        _widgets.AddUpgradePanel->SetActive(false);
    }
    void SetAddState() {
        _widgets.AvailableUpgradePanel->SetActive(false);
        _widgets.AddUpgradePanel->SetActive(true);
    }
    void SetDefaultState() {
        _widgets.AvailableUpgradePanel->SetActive(false);
        _widgets.AddUpgradePanel->SetActive(false);
    }
    void SetMainSprite(Sprite sprite) { _widgets.MainImage->SetSprite(std::move(sprite)); }
    void SetLevel(const std::string& text) { _widgets.LevelText->SetText(text); }

private:
    Widgets _widgets;
    bool _isBound = false;
};

// The window

UiNode<UpgradablesWindowView> UpgradablesWindowView::AddTo(Ui parent, int buttonCount) {
    // The count of buttons is fixed here: BuildButtons hides those it doesn't need and leaves
    // units past the count without one.
    const Ui root = kit::Panel(parent).Named("UpgradablesWindow").Column(kInnerGap).Pad(Edges::All(24));
    Widgets widgets;
    const Ui buttons = root.Child("Buttons").Row(kInnerGap, Anchor::kCenter);
    for (int index = 0; index < buttonCount; ++index) {
        const Ui place = buttons.Child("Upgradable" + std::to_string(index)).Size(150, 150);
        const auto button = kit::IconButton(place, {}, kit::ButtonColor::Navy, 150).Stretch();
        // The kit button's own icon stays off, because the picture is a separate image on the same
        // face.
        button->Icon()->GetObject().SetActive(false);
        const Ui face = Ui(button->Face()->GetObject());
        const auto image = kit::Icon(face, {}, 110);
        const auto levelPanel = kit::Pill(face).Size(80, 44).At(Anchor::kBottomRight, -4, 4);
        const auto level = Line(levelPanel, 28, TextAlign::Center).Stretch();
        const auto available = kit::Icon(face, "UI/Icons/ui_icn_upgrade_arrow", 40).At(Anchor::kTopRight, -4, -4);
        const auto add = kit::Icon(face, "UI/Icons/ui_icn_add", 40).At(Anchor::kTopRight, -4, -4);
        // The view is put on the cell and not on the button inside it, so switching its object off
        // hides the whole cell.
        widgets.UpgradableButtons.push_back(place.Add<UpgradableButtonView>(UpgradableButtonView::Widgets{
            button, image, level, levelPanel.GetObject(), available.GetObject(), add.GetObject()}));
    }

    const Ui details = root.Child("Details").Row(theme::kGap, Anchor::kTop);
    const Ui picture = kit::Well(details).Size(170, 170);
    widgets.Picture = kit::Icon(picture, {}, 140);
    widgets.MaxLevelPanel = kit::Icon(picture, "UI/Icons/ui_icn_star", 48).At(Anchor::kTopRight, -4, -4).GetObject();
    const Ui info = details.Child("Info").Column(4).Grow();
    widgets.Title = Line(info, theme::kNumber.Size, TextAlign::Left).Named("UpgradableTitle");
    widgets.Level = Line(info, 30, TextAlign::Left, theme::kTextSecondary).Named("UpgradableLevel");
    widgets.Description = Prose(info).Height(64);
    const Ui statuses = info.Child("Status").Row(8);
    widgets.StatusReady = kit::Icon(statuses, "UI/Icons/ui_icn_check", 40).GetObject();
    widgets.StatusMaxed = kit::Icon(statuses, "UI/Icons/ui_icn_star", 40).GetObject();
    widgets.StatusRequirement = kit::Icon(statuses, "UI/Icons/ui_icn_lock", 40).GetObject();
    widgets.InProcessPanel =
        Line(statuses, 30, TextAlign::Left, theme::kCyan, kit::Term("Menus/module_equipment_in_progress")).GetObject();

    const Ui lines = kit::Well(root).Named("Upgrades").Column(6).Pad(Edges::All(14));
    widgets.EmptyText =
        Line(lines, 30, TextAlign::Center, theme::kTextSecondary, kit::Term("Menus/module_no_stats")).GetObject();
    for (int index = 0; index < 3; ++index) {
        // A divider stands before each line but the first, so divider index - 1 belongs to line
        // index; ShowUpgrades counts on this.
        if (index > 0) widgets.SplitImages.push_back(kit::Divider(lines).GetObject());
        const Ui line = lines.Child("Upgrade" + std::to_string(index)).Row(kInnerGap);
        widgets.UpgradeIcons.push_back(kit::Icon(line, {}, 44));
        widgets.UpgradeTexts.push_back(Line(line, 32, TextAlign::Left).Grow());
        widgets.UpgradeLines.push_back(line.GetObject());
    }
    widgets.ProgressBar = ProgressBarView::AddTo(root);
    const auto requirement = kit::Well(root).Named("LevelRequirement");
    const Ui requirementRow = requirement.Row(kInnerGap, Anchor::kCenter).Pad(Edges::All(12));
    widgets.LevelRequirementIcon = kit::Icon(requirementRow, {}, 56).Named("RequiredModule");
    widgets.LevelRequirementText = Line(requirementRow, 32, TextAlign::Left, theme::kTextBad).Grow();
    widgets.LevelRequirementPanel = requirement.GetObject();

    const auto button = kit::PriceButton(root, "UI/Icons/ui_icn_sc", kit::Term("Menus/module_main_button_upgrade"))
                            .Named("UpgradeUpgradable");
    const Ref<ClickableHapticEventSource> haptic =
        button.Add<ClickableHapticEventSource>(platform::HapticPreset::LightImpact);
    // The casts to UpgradeButtonView in the window's methods rely on this being the type created
    // here.
    widgets.Button = button.Add<UpgradeButtonView>(LevelUpButtonView::Widgets{button, button->Label(), haptic},
                                                   button->Caption(), AddHoldToRepeat(*button));
    return root.Add<UpgradablesWindowView>(widgets);
}

void UpgradablesWindowView::Start() {
    View::Start();
    _softCurrency = _wallet->GetCurrency<balance::SoftCurrency>();
    _softCurrency->OnAmountChange.Add(this, [this](balance::ICurrency&, double) {
        // This listener is added once and stays through OnDisable, so changes also arrive while
        // the window is hidden. OnEnable repaints through Select.
        if (!IsEnabled() || !GetObject().IsActiveInHierarchy()) return;
        RefreshButtonStatus();
        CurrencyPass();
    });
}

void UpgradablesWindowView::OnEnable() {
    View::OnEnable();
    // Fetched here as well as in Start, because Select below compares prices with the balance and
    // may run first.
    _softCurrency = _wallet->GetCurrency<balance::SoftCurrency>();
    // Cleared before Select, which turns it on again for a unit at its maximum.
    _widgets.MaxLevelPanel->SetActive(false);
    if (_currentSelectedEquipment) Select(_currentSelectedEquipment);
    if (_module && _module->IsUpgradeInProcess()) {
        _widgets.ProgressBar->Initialize(_module);
        _widgets.ProgressBar->Activate();
    } else {
        _widgets.ProgressBar->Deactivate();
    }
}

void UpgradablesWindowView::OnDisable() {
    if (_cachedModel) _cachedModel->OnLevelChange.RemoveAll(this);
    if (_module) {
        _module->DeselectEquipment({});
        ListenToModule(false);
    }
    for (const auto& button : _widgets.UpgradableButtons) {
        if (const auto marker = button->GetObject().GetComponent<tutorial::PointerMarkerView>()) marker->Destroy();
    }
    View::OnDisable();
}

void UpgradablesWindowView::ListenToModule(bool listen) {
    if (!_module) return;
    // Removing first makes the call repeatable: a second call with true still leaves one listener
    // for each event.
    _module->OnUpgradeHandler.RemoveAll(this);
    _module->OnUnlockStartEventHandler.RemoveAll(this);
    _module->OnUnlockFinishedEventHandler.RemoveAll(this);
    if (!listen) return;
    _module->OnUpgradeHandler.Add(this,
                                  [this](station::IModule& sender, const auto&) { OnModuleEvent(sender, false); });
    _module->OnUnlockStartEventHandler.Add(
        this, [this](station::IModule& sender, const auto&) { OnModuleEvent(sender, true); });
    _module->OnUnlockFinishedEventHandler.Add(
        this, [this](station::IModule& sender, const auto&) { OnModuleEvent(sender, false); });
}

void UpgradablesWindowView::Init(const station::ModulePtr& module, station::IStationConfigProvider& provider) {
    // This and the next call work on the previous module, so they must come before _module is
    // replaced; afterwards its selection and listeners would be out of reach.
    if (_currentSelectedEquipment && _module) _module->DeselectEquipment(_currentSelectedEquipment->Id());
    ListenToModule(false);
    _widgets.InProcessPanel->SetActive(module->IsInUnlockProcess());
    _widgets.MaxLevelPanel->SetActive(module->IsMaxLevel());
    _module = module;
    // Kept as a plain pointer without ownership, so the provider must live as long as the window
    // uses it.
    _provider = &provider;
    ListenToModule(true);
    if (!_softCurrency) _softCurrency = _wallet->GetCurrency<balance::SoftCurrency>();
    // Goes first, because the two calls after it read the new _equipments and the unit selected
    // here.
    BuildButtons();
    RefreshButtonStatus();
    CurrencyPass();
    if (module->IsUpgradeInProcess()) {
        _widgets.ProgressBar->Initialize(module);
        // A hidden window only prepares the bar; OnEnable starts it once the window is shown.
        if (GetObject().IsActiveInHierarchy()) _widgets.ProgressBar->Activate();
        ShowStatus(nullptr);
    } else {
        _widgets.ProgressBar->Deactivate();
    }
}

void UpgradablesWindowView::BuildButtons() {
    _equipments.clear();
    for (const auto& [unit, config] : _module->EquipmentConfigs()) _equipments.push_back(unit);
    const char* const pointers[][2] = {{"equipment-ore-processing", "MiningConveyorTargetPoint"},
                                       {"equipment-bunkbed2", "DormitoryBunkbed2TargetPoint"}};
    // Remembers which tags are given, so each goes to the first unit whose id contains its text
    // and to no other.
    std::vector<bool> used(std::size(pointers), false);
    _markerTags.assign(_widgets.UpgradableButtons.size(), {});
    for (const auto& button : _widgets.UpgradableButtons) {
        // Removed at once, since the loop below may add a new marker to the same object within
        // this call.
        if (const auto marker = button->GetObject().GetComponent<tutorial::PointerMarkerView>())
            marker->DestroyImmediate();
        button->MarkerTag.clear();
    }
    for (size_t index = 0; index < _widgets.UpgradableButtons.size(); ++index) {
        UpgradableButtonView& button = *_widgets.UpgradableButtons[index];
        if (index >= _equipments.size()) {
            button.GetObject().SetActive(false);
            continue;
        }
        const station::UnitPtr& unit = _equipments[index];
        button.Bind();
        // The buttons are used again for the next module, so the listener from the last Init has
        // to go. The new one holds an index into _equipments, which is rebuilt along with it.
        button.OnClick.RemoveAll(this);
        button.OnClick.Add(this, [this, index](UpgradableButtonView& tapped) {
            Select(_equipments[index]);
            if (tapped.MarkerTag == "MiningConveyorTargetPoint" && _conveyorSelected) _conveyorSelected->Dispatch();
            if (tapped.MarkerTag == "DormitoryBunkbed2TargetPoint" && _bunkbedSelected) _bunkbedSelected->Dispatch();
        });
        button.GetObject().SetActive(true);
        button.SetMainSprite(station::DataAssetsHelper::GetIcon(unit->ImageSource()));
        button.SetLevel(std::to_string(unit->Level()));
        // Comes after SetLevel, because for a unit at its maximum it may replace the number with
        // "Max".
        ApplyButtonState(index);
        for (size_t key = 0; key < std::size(pointers); ++key) {
            if (used[key] || unit->Id().find(pointers[key][0]) == std::string::npos) continue;
            used[key] = true;
            button.MarkerTag = pointers[key][1];
            button.GetObject().AddComponent<tutorial::PointerMarkerView>(button.MarkerTag);
            _markerTags[index] = button.MarkerTag;
            break;
        }
    }
    if (!_equipments.empty()) Select(_equipments.front());
    // A hidden window keeps the first unit and its details ready, but the module is told to drop
    // the selection. OnEnable selects the unit again.
    if (!GetObject().IsActiveInHierarchy() && _currentSelectedEquipment) {
        _module->DeselectEquipment(_currentSelectedEquipment->Id());
    }
}

int UpgradablesWindowView::ShownButtons() const {
    int shown = 0;
    // Reads each button's own flag, so the count holds even while the window itself is hidden.
    for (const auto& button : _widgets.UpgradableButtons) shown += button->GetObject().IsActiveSelf() ? 1 : 0;
    return shown;
}

std::vector<std::string> UpgradablesWindowView::MarkerTags() const { return _markerTags; }

void UpgradablesWindowView::Select(const station::UnitPtr& unit) {
    // Selecting the same unit again, as OnEnable does, leaves a message on screen.
    if (unit != _currentSelectedEquipment) _hideNotification->Dispatch(this);
    // Set before ShowDetails, whose RefreshButtonStatus prices the selected unit and takes no
    // argument.
    _currentSelectedEquipment = unit;
    ShowDetails(unit);
    ShowUpgrades(*unit);
    // All buttons are reset before the chosen one is marked, so the former choice needs no
    // tracking.
    for (size_t index = 0; index < _equipments.size() && index < _widgets.UpgradableButtons.size(); ++index) {
        _widgets.UpgradableButtons[index]->Deselect();
    }
    CurrencyPass();
    for (size_t index = 0; index < _equipments.size(); ++index) {
        if (_equipments[index] == unit && index < _widgets.UpgradableButtons.size())
            _widgets.UpgradableButtons[index]->Select();
    }
    _module->SelectEquipment(unit->Id());
}

void UpgradablesWindowView::ShowDetails(const station::UnitPtr& unit) {
    _widgets.Title->SetText(_localization->GetTranslation(unit->Name()));
    _widgets.Level->SetText(_localization->GetLocale(kLevelKey, unit->Level()));
    _widgets.Picture->SetSprite(station::DataAssetsHelper::GetIcon(unit->ImageSource()));
    _widgets.Description->SetText(_localization->GetTranslation(unit->Description()));

    // Moves the level listener to the new unit. Removing comes first, so choosing the same unit
    // twice doesn't add it twice.
    if (_cachedModel) _cachedModel->OnLevelChange.RemoveAll(this);
    _cachedModel = unit;
    unit->OnLevelChange.Add(this, [this](const auto&...) { OnLevelChange(); });
    RefreshButtonStatus();
    _widgets.Button->SetPriceText(framework::ModifiedStringFormatter::ToIdleFormat(FirstCost(*unit), true, 1, 3, true));
    auto& button = static_cast<UpgradeButtonView&>(*_widgets.Button);
    const bool isMax = unit->Level() >= unit->MaxLevel();
    _widgets.MaxLevelPanel->SetActive(isMax);
    // The status is settled in steps and the last one holds: ready or maxed, then the lock for an
    // unmet requirement, then no mark while the module is upgrading.
    ShowStatus(isMax ? _widgets.StatusMaxed : _widgets.StatusReady);
    isMax ? button.Hide() : button.Show();
    button.ActivateUpgradeText(unit->Level() != 0);
    // Set after Hide or Show, because hiding brings on the button's OnDisable, which would drop a
    // handler set earlier.
    button.SetButtonClickHandler({this, [this, unit] { Upgrade(unit); }});

    _widgets.LevelRequirementPanel->SetActive(false);
    if (!MeetsNext(*unit) && !_module->IsUpgradeInProcess()) ShowRequirement(*unit);
    if (_module->IsUpgradeInProcess()) ShowStatus(nullptr);
}

void UpgradablesWindowView::ShowUpgrades(const balance::UnitModel& unit) {
    // Without a provider, as before Init, the unit is shown as one that has no stats.
    const std::vector<station::Upgrade> upgrades =
        _provider ? _provider->GetEquipmentUpgrades(unit.Id()) : std::vector<station::Upgrade>{};
    for (const auto& line : _widgets.UpgradeLines) line->SetActive(false);
    for (const auto& split : _widgets.SplitImages) split->SetActive(false);
    _widgets.EmptyText->SetActive(upgrades.empty());
    // Stats beyond the lines made in AddTo are left out.
    for (size_t index = 0; index < upgrades.size() && index < _widgets.UpgradeLines.size(); ++index) {
        if (index >= 1) _widgets.SplitImages[index - 1]->SetActive(true);
        _widgets.UpgradeLines[index]->SetActive(true);
        _widgets.UpgradeIcons[index]->SetSprite(UpgradeHelper::GetIcon(upgrades[index]));
        // At unit level 2, a stat that starts at 10 and steps by 5 reads "+20", the arrow, "+25".
        _widgets.UpgradeTexts[index]->SetText(
            fmt::format("+{} {} {} +{}", UpgradeHelper::GetAmountByLevel(upgrades[index], unit.Level()), kArrowSprite,
                        kFont, UpgradeHelper::GetAmountByLevel(upgrades[index], unit.Level() + 1)));
    }
}

bool UpgradablesWindowView::MeetsNext(const balance::UnitModel& unit) const {
    const station::EquipmentUpgradeRequirement* entry = NextEntry(*_module, unit);
    // No entry means that nothing stands in the way of the next level.
    return !entry || _progressValidator->MeetsRequirements(entry->Requirements, _module.get());
}

int UpgradablesWindowView::RequiredLevel(const balance::UnitModel& unit) const {
    const station::EquipmentUpgradeRequirement* entry = NextEntry(*_module, unit);
    return entry && !entry->Requirements.empty() ? entry->Requirements.front().Level : 0;
}

void UpgradablesWindowView::RefreshButtonStatus() {
    // The selected unit is tested before _module is used, because a currency change can arrive
    // before Init has set either of them.
    const bool available = IsEnabled() && GetObject().IsActiveInHierarchy() && _softCurrency &&
                           _currentSelectedEquipment && !_module->IsUpgradeInProcess() &&
                           FirstCost(*_currentSelectedEquipment) < _softCurrency->Amount() &&
                           MeetsNext(*_currentSelectedEquipment);
    available ? _widgets.Button->Activate() : _widgets.Button->Deactivate();
}

void UpgradablesWindowView::CurrencyPass() {
    for (size_t index = 0; index < _equipments.size() && index < _widgets.UpgradableButtons.size(); ++index) {
        ApplyButtonState(index);
    }
}

// The caller must keep index below the number of units and of buttons. A unit below its maximum
// that can be paid for shows the plus at level 0 and the arrow from level 1 up; one that costs
// more than the balance shows neither.
void UpgradablesWindowView::ApplyButtonState(size_t index) {
    const balance::UnitModel& unit = *_equipments[index];
    UpgradableButtonView& button = *_widgets.UpgradableButtons[index];
    if (!_softCurrency || FirstCost(unit) > _softCurrency->Amount()) return button.SetDefaultState();
    if (unit.Level() >= unit.MaxLevel()) return button.SetMaxLevel();
    unit.Level() >= 1 ? button.SetAvailableState() : button.SetAddState();
}

std::string UpgradablesWindowView::ModuleTitle() const {
    if (_module->ModuleType() == station::EModuleType::CommandModule)
        return _localization->GetTranslation(_module->ModuleName());
    // An Idx() of 0 is written as number 1, while a command module goes by its name alone.
    return _localization->GetLocale(_module->ModuleName(), _module->Idx() + 1);
}

void UpgradablesWindowView::Upgrade(const station::UnitPtr& unit) {
    // The button itself tells the tutorial of the tap.
    if (MeetsNext(*unit)) {
        _module->UpgradeEquipment(unit, _balance->GetUpgradeCurrencies());
        return;
    }
    auto toast = std::make_shared<ui::AlertNotificationOptions>(
        this, _localization->GetLocale(kAlertKey, ModuleTitle(), RequiredLevel(*unit)),
        ui::AlertNotificationType::Error);
    toast->Force = true;
    _showNotification->Dispatch(toast);
}

void UpgradablesWindowView::ShowStatus(const Ref<SceneObject>& status) {
    for (const auto& mark : {_widgets.StatusReady, _widgets.StatusMaxed, _widgets.StatusRequirement}) {
        // A null status switches all three marks off and another leaves only its own on, so
        // callers needn't clear the old mark.
        mark->SetActive(status && mark == status);
    }
}

void UpgradablesWindowView::ShowRequirement(const balance::UnitModel& unit) {
    ShowStatus(_widgets.StatusRequirement);
    _widgets.LevelRequirementPanel->SetActive(true);
    _widgets.LevelRequirementIcon->SetSprite(station::DataAssetsHelper::GetIcon(_module->ImageSource()));
    _widgets.LevelRequirementText->SetText(
        _localization->GetLocale("Menus/module_mining_shuttles_level", RequiredLevel(unit)));
}

// Repaints in place and not through Select, which would replace the click handler and the level
// listener; either may be running at this moment, as Upgrade can set off this event.
void UpgradablesWindowView::OnLevelChange() {
    if (!IsEnabled() || !GetObject().IsActiveInHierarchy() || !_cachedModel) return;
    const station::UnitPtr unit = _cachedModel;
    _widgets.Button->SetPriceText(framework::ModifiedStringFormatter::ToIdleFormat(FirstCost(*unit), true, 1, 3, true));
    auto& button = static_cast<UpgradeButtonView&>(*_widgets.Button);
    button.ActivateUpgradeText(unit->Level() != 0);
    _widgets.Level->SetText(_localization->GetLocale(kLevelKey, unit->Level()));
    ShowUpgrades(*unit);
    RefreshButtonStatus();
    for (size_t index = 0; index < _equipments.size(); ++index) {
        if (_equipments[index] != unit || index >= _widgets.UpgradableButtons.size()) continue;
        ApplyButtonState(index);
        _widgets.UpgradableButtons[index]->SetLevel(std::to_string(unit->Level()));
    }
    if (unit->Level() >= unit->MaxLevel()) {
        _widgets.MaxLevelPanel->SetActive(true);
        ShowStatus(_widgets.StatusMaxed);
        button.Hide();
    } else {
        _widgets.MaxLevelPanel->SetActive(false);
        button.Show();
        MeetsNext(*unit) ? ShowStatus(_widgets.StatusReady) : ShowRequirement(*unit);
    }
}

void UpgradablesWindowView::OnModuleEvent(station::IModule& sender, bool started) {
    // The sender is compared by address, so an event from a module other than the one shown
    // changes nothing.
    if (!IsEnabled() || !GetObject().IsActiveInHierarchy() || &sender != _module.get()) return;
    _widgets.InProcessPanel->SetActive(started);
    RefreshButtonStatus();
    if (started) {
        _widgets.ProgressBar->Initialize(_module);
        _widgets.ProgressBar->Activate();
        ShowStatus(nullptr);
        return;
    }
    // Reached for an upgrade and for a finished unlock alike, so it may run twice in a row; the
    // steps from here on only set states and bear that.
    _widgets.ProgressBar->Deactivate();
    auto& button = static_cast<UpgradeButtonView&>(*_widgets.Button);
    const bool isMax = _module->IsMaxLevel();
    _widgets.MaxLevelPanel->SetActive(isMax);
    ShowStatus(isMax ? _widgets.StatusMaxed : _widgets.StatusReady);
    isMax ? button.Hide() : button.Show();
}

}  // namespace orbika::module_window
