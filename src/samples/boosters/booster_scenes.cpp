#include "balance/api/installers.h"
#include "samples/boosters/booster_samples.h"
#include "samples/sample_root.h"
#include "ui/kit/kit.h"

namespace orbika::samples {
namespace {

struct PanelButton {
    const char* Name;
    Sprite Icon;
    const char* Label;
};

Ref<InputField> LabelledInput(Ui parent, const std::string& name, const std::string& label) {
    const Ui column = parent.Child(name).Column(theme::kGapSmall).Grow();
    kit::Caption(column, label, TextAlign::Left);
    const Ui well = kit::Well(column).Named(name + "Input").Height(96);
    const auto value = kit::Heading(well, "").Named("Value").Stretch(Edges::Sides(16, 0));
    return well.Add<InputField>(value, nullptr, InputField::Content::Decimal);
}

Ref<BoostableObject> AddObject(Ui parent, const std::string& name, Sprite icon, Ref<UIBoosterControlPanel> panel,
                               bool boostable) {
    const Ui card = kit::Card(parent).Named(name).Column(theme::kGapSmall).Pad(theme::kGap).Grow();
    const auto picture = kit::Icon(card, icon, 150);
    const auto label = kit::Heading(card, name).Named("Label");
    const auto tap = kit::TapArea(card).Named("Pick");
    if (!boostable) {
        kit::Caption(card, "no boostable");
        tap->OnClick.Add(&*panel, [panel] { panel->Pick(nullptr); });
        return nullptr;
    }
    auto& rotation = picture.GetObject().AddComponent<ObjectRotation>();
    auto& object = card.GetObject().AddComponent<BoostableObject>(label, Ref<ObjectRotation>(rotation), panel);
    Ref<BoostableObject> objectRef = object;
    tap->OnClick.Add(&*panel, [panel, objectRef] { panel->Pick(objectRef); });
    return objectRef;
}

}  // namespace

void BuildBoosterPanelSample(SceneObject& scene) {
    SceneObject& object = scene.AddChild("SampleRoot");
    auto& root = object.AddComponent<SampleRoot>();
    AddFoundationInstallers(root);
    root.AddInstaller<balance::BoosterServiceInstaller>();
    AddStartInstaller(root);

    const kit::Frame page =
        SamplePage(object, "Booster panel", "Tap an object to pick it, then put a booster of each kind on it.");

    UIBoosterControlPanel::Widgets widgets;
    const Ui state = kit::Panel(page.Body).Named("Boosters").Column(theme::kGapSmall).Pad(theme::kPadding);
    widgets.BoosterModStateDebugText = kit::Heading(state, "Pick an object", TextAlign::Left).Named("Picked");
    widgets.BoosterDebugText = kit::Body(state, "", TextAlign::Left).Named("BoosterList").MinHeight(160);

    const Ui controls = kit::Panel(page.Body).Named("Controls").Column(theme::kGap).Pad(theme::kPadding);
    const Ui grid = controls.Child("Buttons").Grid(2, {480, 110}, theme::kGapSmall);
    const PanelButton buttons[] = {
        {"AddPlus", "UI/Icons/ui_icn_add", "Add 5"},
        {"AddMinus", "UI/Icons/ui_icn_remove", "Subtract 3"},
        {"AddDivide", "UI/Icons/ui_icn_swap", "Divide by 2"},
        {"AddMultiply", "UI/Icons/ui_icn_boost", "Times 3"},
        {"AddPercent", "UI/Icons/ui_icn_upgrade_arrow", "Plus 25%"},
        {"AddPercentMinus", "UI/Icons/ui_icn_arrow_down", "Minus 10%"},
    };
    for (const PanelButton& button : buttons) {
        const Ui cell = grid.Child(button.Name).Row(theme::kGapSmall);
        const auto add = kit::Button(cell, "", kit::ButtonColor::Blue, button.Icon).Named(button.Name).Grow();
        add.GetObject().AddComponent<UIBoosterButton>(add->Label(), add->Icon()).Init({}, button.Label);
        const auto remove = kit::IconButton(cell, "UI/Icons/ui_icn_trash", kit::ButtonColor::Navy).Named("Remove");
        widgets.AddButtons.push_back(add);
        widgets.RemoveButtons.push_back(remove);
    }
    const Ui inputs = controls.Child("Inputs").Row(theme::kGap);
    widgets.ValueInput = LabelledInput(inputs, "Value", "Value");
    widgets.DurationInput = LabelledInput(inputs, "Duration", "Duration (s)");

    auto& panel = controls.GetObject().AddComponent<UIBoosterControlPanel>(widgets);
    const Ref<UIBoosterControlPanel> panelRef = panel;

    const Ui objects = page.Body.Child("Objects").Row(theme::kGap);
    std::vector<Ref<BoostableObject>> boostables;
    boostables.push_back(AddObject(objects, "Satellite", "UI/Icons/ui_icn_capsule", panelRef, true));
    boostables.push_back(AddObject(objects, "Drill", "UI/Icons/ui_icn_mining", panelRef, true));
    boostables.push_back(AddObject(objects, "Reactor", "UI/Icons/ui_icn_power", panelRef, true));
    AddObject(objects, "Crate", "UI/Icons/ui_icn_storage", panelRef, false);
    objects.GetObject().SetSiblingIndex(1);
    objects.GetObject().AddComponent<BoostablesRegister>(boostables);
}

void BuildExcavatorSample(SceneObject& scene) {
    SceneObject& object = scene.AddChild("SampleRoot");
    auto& root = object.AddComponent<SampleRoot>();
    AddFoundationInstallers(root);
    root.AddInstaller<balance::BoosterServiceInstaller>();
    root.AddInstaller<ActiveBoosterInstaller>();
    root.AddInstaller<PassiveBoosterInstaller>();
    root.AddInstaller<ExcavatorInstaller>();
    AddStartInstaller(root);

    const kit::Frame page = SamplePage(
        object, "Excavator", "A timed booster halves the loading time for 10 s; a permanent one doubles the bucket.");

    const Ui machine = kit::Panel(page.Body).Named("Excavator").Column(theme::kGap).Pad(theme::kPadding);
    const Ui top = machine.Child("Top").Row(theme::kGap);
    const Ui picture = top.Child("Picture").Size(200, 200);
    kit::Icon(picture, "UI/Icons/ui_icn_mining", 150);
    const auto loading = kit::ProgressRing(picture, 200, theme::kAmber).Named("Loading");
    const Ui stats = top.Child("Stats").Column(theme::kGapSmall).Grow();
    const auto speed = kit::StatRow(stats, "UI/Icons/ui_icn_hourglass", "Loading time");
    const auto capacity = kit::StatRow(stats, "UI/Icons/ui_icn_storage", "Capacity");
    auto& view = machine.GetObject().AddComponent<UIExcavatorView>(speed.Value.Named("LoadingTime"),
                                                                   capacity.Value.Named("Capacity"));
    auto& excavator = machine.GetObject().AddComponent<Excavator>(4.f, 10.f, Ref<UIExcavatorView>(view), loading);
    view.SetExcavator(excavator);

    const Ui buttons = page.Body.Child("Boosters").Row(theme::kGap);
    const Ui activeCell = kit::Card(buttons).Named("ActiveBooster").Column(theme::kGapSmall).Pad(theme::kGap).Grow();
    const Ui activeHeader = activeCell.Child("Header").Row(theme::kGapSmall);
    kit::Caption(activeHeader, "Timed booster", TextAlign::Left).Grow();
    const Ui ring = activeHeader.Child("Countdown").Size(56, 56);
    const auto radial = kit::ProgressRing(ring, 56, theme::kGreen).Named("Fill");
    const Ui activeFace = activeCell.Child("Face").Height(130);
    const auto active = kit::Button(activeFace, "Speed up", kit::ButtonColor::Amber, "UI/Icons/ui_icn_boost")
                            .Named("SpeedUp")
                            .Stretch();
    active.GetObject().AddComponent<UIActiveBoosterView>(active, radial, Ref<SceneObject>(ring.GetObject()));

    const Ui passiveCell = kit::Card(buttons).Named("PassiveBooster").Column(theme::kGapSmall).Pad(theme::kGap).Grow();
    const Ui passiveHeader = passiveCell.Child("Header").Row(theme::kGapSmall);
    kit::Caption(passiveHeader, "Permanent booster", TextAlign::Left).Grow();
    const Ui passiveFace = passiveCell.Child("Face").Height(130);
    const auto passive = kit::Button(passiveFace, "Big bucket", kit::ButtonColor::Blue, "UI/Icons/ui_icn_storage")
                             .Named("BigBucket")
                             .Stretch();
    const auto indicator = kit::Icon(passiveHeader, "UI/Icons/ui_icn_check", 56).Named("Indicator");
    passive.GetObject().AddComponent<UIPassiveBoosterView>(passive, Ref<SceneObject>(indicator.GetObject()));
}

}  // namespace orbika::samples
