/*
 * Builds two booster demo scenes entirely in code. Each builder first adds a root object with its
 * installers, then a page of widgets, and frames a 3D stage behind a spacer area of that page.
 * Components are linked by references, so creation order matters. In the panel scene the widgets
 * are collected first, the control panel is made from them, and the objects on the stage then
 * receive a reference to that panel. In the excavator scene the view is made first, the machine
 * takes it, and the view is then pointed back at the machine.
 */
#include "balance/api/installers.h"
#include "engine/drawing/effects/billboard.h"
#include "engine/models/models.h"
#include "engine/physics/collider.h"
#include "samples/boosters/booster_samples.h"
#include "samples/sample_root.h"
#include "samples/stage_framing.h"
#include "ui/kit/kit.h"

namespace orbika::samples {
namespace {

// The booster panel's objects: each stands in a box of this size, so far from the next.
constexpr float kObjectSize = 4.4f;
// Measured from centre to centre: boxes 4.4 wide at 5.5 apart leave a gap of 1.1 between
// neighbours.
constexpr float kObjectSpacing = 5.5f;
constexpr Vec2 kLabelPixels{300, 80};
constexpr float kClosestFraming = 5;
// Both stages are seen from the front and a little above.
constexpr Vec3 kStageTurn{25, 0, 0};

// One row of the button table. Name becomes the object name of both the grid cell and the add
// button inside it, while Label is only the text shown.
struct PanelButton {
    const char* Name;
    Sprite Icon;
    const char* Label;
};

// Stacks a caption over a well and returns the input field. The field sits on the well, not on the
// text, and writes into the "Value" heading stretched across it. With the name "Duration" the
// column is called "Duration" and the well "DurationInput".
Ref<InputField> LabelledInput(Ui parent, const std::string& name, const std::string& label) {
    const Ui column = parent.Child(name).Column(theme::kGapSmall).Grow();
    kit::Caption(column, label, TextAlign::Left);
    const Ui well = kit::Well(column).Named(name + "Input").Height(96);
    const auto value = kit::Heading(well, "").Named("Value").Stretch(Edges::Sides(16, 0));
    return well.Add<InputField>(value, nullptr, InputField::Content::Decimal);
}

// An object on the stage, with its name floating over it; one without a boostable only takes presses.
Ref<BoostableObject> AddObject(SceneObject& stage, const std::string& name, const std::string& model, float x,
                               Ref<UIBoosterControlPanel> panel, bool boostable) {
    // The parts hang under one parent that is only moved along x. The model gets its own child, so
    // its turn of 200 degrees affects neither the collider nor the label.
    SceneObject& object = stage.AddChild(name);
    object.SetLocalPosition({x, 0, 0});
    SceneObject& look = object.AddChild("Look");
    look.SetLocalEulerAngles({0, 200, 0});
    AddModel(look, model);
    // The centre is raised by half the height, so the box runs from the floor at 0 up to 4.4
    // instead of sinking halfway below it.
    object.AddComponent<BoxCollider>(Vec3(kObjectSize), Vec3(0, kObjectSize / 2, 0));

    SceneObject& labelSpot = object.AddChild("Label");
    labelSpot.SetLocalPosition({0, kObjectSize + 0.8f, 0});
    const Ui canvas = MakeWorldCanvas(labelSpot, Vec2(kObjectSize, 1.2f), 1).With<Billboard>();
    const Ui face = canvas.Child("Face").At(Anchor::kCenter).Size(kLabelPixels.x, kLabelPixels.y);
    face.GetObject().SetLocalScale(kObjectSize / kLabelPixels.x);
    const auto label = kit::Heading(face, name).Named("Text").Stretch();
    // Leaves with a null reference once the model, collider and label exist, so a caller that
    // passes false must not put the result in a list of boostables.
    if (!boostable) return nullptr;
    // The rotation belongs to the Look child, next to the model, and the boostable on the parent
    // gets a reference to it. It therefore has to be created first.
    auto& rotation = look.AddComponent<ObjectRotation>();
    return object.AddComponent<BoostableObject>(label, Ref<ObjectRotation>(rotation), panel);
}

// The excavator with its arm at full reach.
std::vector<Bounds> ExcavatorStageBoxes() { return {Bounds::Around({0, 2.4f, 0}, Vec3(8, 4.8f, 8))}; }

// Computed from the constants alone, so it gives the same box whether or not the objects exist
// yet; the builder relies on this by framing the stage before filling it.
std::vector<Bounds> PanelStageBoxes() {
    // Half the width of the row: the outer objects stand at 1.5 * 5.5 = 8.25, and half a box of
    // 2.2 brings the reach to 10.45. The framed box is thus 20.9 wide, and 5.6 high from the
    // floor, which adds room for the names. A fifth object would need a new factor here as well as
    // new positions in the builder.
    const float reach = 1.5f * kObjectSpacing + kObjectSize / 2;
    return {Bounds::Around({0, kObjectSize / 2 + 0.6f, 0}, Vec3(2 * reach, kObjectSize + 1.2f, kObjectSize))};
}

}  // namespace

// Four objects stand at x = -8.25, -2.75, 2.75 and 8.25. Three can be boosted and are registered
// together; the fourth is there to be pressed without being boostable.
void BuildBoosterPanelSample(SceneObject& scene) {
    SceneObject& object = scene.AddChild("SampleRoot");
    auto& root = object.AddComponent<SampleRoot>();
    AddFoundationInstallers(root);
    // The booster service goes between the foundation and the start installers; both builders here
    // keep that order.
    root.AddInstaller<balance::BoosterServiceInstaller>();
    AddStartInstaller(root);

    const Ui page =
        SampleStagePage(object, "Booster panel", "Tap an object to pick it, then put a booster of each kind on it.");

    // Filled step by step below and handed to the panel only when every widget is in it.
    UIBoosterControlPanel::Widgets widgets;
    const Ui state = kit::Panel(page).Named("Boosters").Column(theme::kGapSmall).Pad(theme::kPadding);
    widgets.BoosterModStateDebugText = kit::Heading(state, "Pick an object", TextAlign::Left).Named("Picked");
    widgets.BoosterDebugText = kit::Body(state, "", TextAlign::Left).Named("BoosterList").MinHeight(160);

    const Ui controls = kit::Panel(page).Named("Controls").Column(theme::kGap).Pad(theme::kPadding);
    const Ui grid = controls.Child("Buttons").Grid(2, {480, 110}, theme::kGapSmall);
    // The amounts appear here as label text only and are not passed on as numbers, so editing a
    // label changes what the player reads and nothing else in this function. Six entries in two
    // columns give three rows.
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
        // The two lists grow together, so the same index in both means the same row of the table.
        // Skipping a push in one of them would pair add buttons with the wrong remove buttons.
        widgets.AddButtons.push_back(add);
        widgets.RemoveButtons.push_back(remove);
    }
    const Ui inputs = controls.Child("Inputs").Row(theme::kGap);
    widgets.ValueInput = LabelledInput(inputs, "Value", "Value");
    widgets.DurationInput = LabelledInput(inputs, "Duration", "Duration (s)");

    auto& panel = controls.GetObject().AddComponent<UIBoosterControlPanel>(widgets);
    const Ref<UIBoosterControlPanel> panelRef = panel;

    const Ui area = page.Spacer().Named("StageArea");
    // The spacer is created after both panels, so it would come last on the page. Moving it to
    // index 1 puts the stage area ahead of the controls.
    area.GetObject().SetSiblingIndex(1);

    AddFramedStage(object, area.GetObject().GetComponent<RectTransform>(), &PanelStageBoxes, kClosestFraming,
                   kStageTurn);
    SceneObject& stage = object.AddChild("Objects");

    std::vector<Ref<BoostableObject>> boostables;
    boostables.push_back(AddObject(stage, "Capsule", "Models/Space/capsule", -1.5f * kObjectSpacing, panelRef, true));
    boostables.push_back(
        AddObject(stage, "Drill", "Models/Equipment/ore-processing tier=2", -0.5f * kObjectSpacing, panelRef, true));
    boostables.push_back(
        AddObject(stage, "Reactor", "Models/Equipment/generator tier=3", 0.5f * kObjectSpacing, panelRef, true));
    // The result is dropped because it is null for an object without a boostable; the crate must
    // stay out of the register below.
    AddObject(stage, "Crate", "Models/Props/chest kind=0", 1.5f * kObjectSpacing, panelRef, false);
    stage.AddComponent<BoostablesRegister>(boostables);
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

    const Ui page = SampleStagePage(
        object, "Excavator", "A timed booster halves the loading time for 10 s; a permanent one doubles the bucket.");
    // Created before the panels, so unlike in the panel scene it needs no change of sibling index.
    const Ui area = page.Spacer().Named("StageArea");

    AddFramedStage(object, area.GetObject().GetComponent<RectTransform>(), &ExcavatorStageBoxes, kClosestFraming,
                   kStageTurn);
    SceneObject& digger = object.AddChild("Digger");
    digger.SetLocalEulerAngles({0, 235, 0});
    AddModel(digger, "Models/Samples/excavator");
    // Kept as a reference because the excavator component, added later to this same object, takes
    // the animator as an argument.
    auto& animator = digger.AddComponent<Animator>("Animators/Excavator");

    const Ui machine = kit::Panel(page).Named("Excavator").Column(theme::kGap).Pad(theme::kPadding);
    const Ui top = machine.Child("Top").Row(theme::kGap);
    const Ui picture = top.Child("Picture").Size(200, 200);
    kit::Icon(picture, "Models/Samples/excavator", 150);
    const auto loading = kit::ProgressRing(picture, 200, theme::kAmber).Named("Loading");
    const Ui stats = top.Child("Stats").Column(theme::kGapSmall).Grow();
    const auto speed = kit::StatRow(stats, "UI/Icons/ui_icn_hourglass", "Loading time");
    const auto capacity = kit::StatRow(stats, "UI/Icons/ui_icn_storage", "Capacity");
    // View and excavator refer to each other. The view is made first without its excavator, since
    // the excavator's constructor needs it.
    auto& view = machine.GetObject().AddComponent<UIExcavatorView>(speed.Value.Named("LoadingTime"),
                                                                   capacity.Value.Named("Capacity"));
    auto& excavator =
        digger.AddComponent<Excavator>(4.f, 10.f, Ref<UIExcavatorView>(view), loading, Ref<Animator>(animator));
    // Closes the loop between the two; until this call the view has not been given its excavator.
    view.SetExcavator(excavator);

    const Ui buttons = page.Child("Boosters").Row(theme::kGap);
    const Ui activeCell = kit::Card(buttons).Named("ActiveBooster").Column(theme::kGapSmall).Pad(theme::kGap).Grow();
    const Ui activeHeader = activeCell.Child("Header").Row(theme::kGapSmall);
    kit::Caption(activeHeader, "Timed booster", TextAlign::Left).Grow();
    const Ui ring = activeHeader.Child("Countdown").Size(56, 56);
    const auto radial = kit::ProgressRing(ring, 56, theme::kGreen).Named("Fill");
    const Ui activeFace = activeCell.Child("Face").Height(130);
    const auto active = kit::Button(activeFace, "Speed up", kit::ButtonColor::Amber, "UI/Icons/ui_icn_boost")
                            .Named("SpeedUp")
                            .Stretch();
    // The view gets both the ring's fill and the whole Countdown object that holds it, so it can
    // reach the countdown as one piece as well as its progress.
    active.GetObject().AddComponent<UIActiveBoosterView>(active, radial, Ref<SceneObject>(ring.GetObject()));

    const Ui passiveCell = kit::Card(buttons).Named("PassiveBooster").Column(theme::kGapSmall).Pad(theme::kGap).Grow();
    const Ui passiveHeader = passiveCell.Child("Header").Row(theme::kGapSmall);
    kit::Caption(passiveHeader, "Permanent booster", TextAlign::Left).Grow();
    const Ui passiveFace = passiveCell.Child("Face").Height(130);
    const auto passive = kit::Button(passiveFace, "Big bucket", kit::ButtonColor::Blue, "UI/Icons/ui_icn_storage")
                             .Named("BigBucket")
                             .Stretch();
    // Sits in the header beside the caption, not on the button, but the button's view takes a
    // reference to it, so it must exist before that view is added.
    const auto indicator = kit::Icon(passiveHeader, "UI/Icons/ui_icn_check", 56).Named("Indicator");
    passive.GetObject().AddComponent<UIPassiveBoosterView>(passive, Ref<SceneObject>(indicator.GetObject()));
}

}  // namespace orbika::samples
