/*
 * Builds the whole scene of the balance sample in code: installers, stage, counters and upgrade
 * window. The stage comes first because it fills the list of mediators, whose length sets the
 * number of unit buttons and which the manager later joins to the window. Objects are put together
 * from level bands, a model and an animation for each band, under one level-driven view. The
 * helpers return references to what they made, and the builder passes these on to the components
 * that drive them.
 */
#include <fmt/format.h>

#include "balance/api/installers.h"
#include "engine/drawing/camera.h"
#include "engine/models/models.h"
#include "samples/balance/balance_sample.h"
#include "samples/balance/currency_views.h"
#include "samples/balance/skin_animations.h"
#include "samples/sample_root.h"
#include "samples/stage_framing.h"
#include "ui/kit/kit.h"

namespace orbika::samples {
namespace {

// The nearest the camera comes to the objects.
constexpr float kClosestFraming = 6;
// Used twice, as the height of the sheet and as the bottom inset of the stage area, so that the
// objects stay clear of the window.
constexpr float kSheetHeight = 980;

// Where the objects stand, and a box round each that the camera keeps in view.
constexpr Vec3 kArmPlace{-4.5f, 7, 3};
constexpr Vec3 kTubePlace{4.5f, 7, 3};
constexpr Vec3 kTrainPlace{-2.5f, 7, -5};
// The middle of the rails, which run behind the engine.
constexpr Vec3 kRailsMiddle{0, 0, -3.3f};

// One skin of an object: the model for a band of levels, and how it comes and goes.
struct SkinSpec {
    // A model path, followed by settings such as "cars=1 tier=2".
    std::string Model;
    // The bands of an object join without gap or overlap: 0 to 3, 4 to 7 and 8 to 10 cover the
    // robotic arm up to its top level of 10. The lower end also names the skin's object, as in
    // "RoboticArm-4", so it must differ within one object.
    int MinLevel;
    int MaxLevel;
};

// Adds the skins of a level-driven view under an object, each with its animation.
template <class TAnimation, class... Args>
balance::UpgradableView& AddSkins(SceneObject& object, const std::string& name, int maxLevel,
                                  const std::vector<SkinSpec>& skins, Args... animation) {
    auto& view = balance::AddUpgradableView(object);
    view.MaxLevel = maxLevel;
    for (const SkinSpec& skin : skins) {
        SceneObject& look = object.AddChild(fmt::format("{}-{}", name, skin.MinLevel));
        AddModel(look, skin.Model);
        // The arguments are passed as plain copies because the loop needs them again for the next
        // skin; forwarding them could leave them moved from after the first.
        look.AddComponent<TAnimation>(animation...);
        view.AddSkin(look, skin.MinLevel, skin.MaxLevel);
    }
    balance::AddUpgradeEffects(view, 4);
    return view;
}

// Makes an object whose skins share one animation class, and puts the mediator on the same object
// as the view. The trailing arguments go unchanged to the animation's constructor.
template <class TAnimation, class... Args>
Ref<SampleUpgradableMediator> AddObject(SceneObject& stage, const std::string& name, Vec3 position,
                                        const std::string& configRef, int maxLevel, const std::vector<SkinSpec>& skins,
                                        Args... animation) {
    SceneObject& object = stage.AddChild(name);
    object.SetLocalPosition(position);
    object.SetLocalEulerAngles({0, 200, 0});
    AddSkins<TAnimation>(object, name, maxLevel, skins, animation...);
    return object.AddComponent<SampleUpgradableMediator>(configRef);
}

// The train stands side on at its platform, on rails that stay put while it rolls in and out. The engine drops in
// for the first levels; each further wagon slides in from behind. Its arrival opens every door.
Ref<SampleUpgradableMediator> AddTrain(SceneObject& stage, Vec3 position) {
    SceneObject& train = stage.AddChild("Train");
    train.SetLocalPosition(position);
    train.SetLocalEulerAngles({0, 250, 0});
    AddModel(train, "Models/Samples/rails length=12").SetLocalPosition(kRailsMiddle);

    // Everything that moves hangs below this child: the animator added to it carries the skins
    // along, while the rails stay with the parent.
    SceneObject& rolling = train.AddChild("Rolling");
    // Only the engine's band is given here, though the top level is already 6. The wagons need
    // another animation class, and AddSkins takes one class for all the skins it adds.
    AddSkins<TrainHeadAnimation>(rolling, "Train", 6, {{"Models/Samples/train cars=0 tier=1", 0, 2}});
    // The wagons join the view that AddSkins has just made, so one view chooses among all three
    // bands of the train.
    auto& view = *rolling.GetComponent<balance::UpgradableView>();
    for (const SkinSpec& skin : std::vector<SkinSpec>{{"Models/Samples/train cars=1 tier=2", 3, 4},
                                                      {"Models/Samples/train cars=2 tier=3", 5, 6}}) {
        SceneObject& look = rolling.AddChild(fmt::format("Train-{}", skin.MinLevel));
        AddModel(look, skin.Model);
        look.AddComponent<TrainCarriageAnimation>();
        view.AddSkin(look, skin.MinLevel, skin.MaxLevel);
    }

    std::vector<Ref<Animator>> doors;
    // Walks down the tree and gives an animator to every object named "Door", at whatever depth.
    // It is a std::function because a lambda can't call itself by its own name. The search sees
    // only the objects present at that moment, so it must follow the adding of all the skins; a
    // wagon added later would keep its doors shut.
    const std::function<void(SceneObject&)> findDoors = [&](SceneObject& object) {
        for (SceneObject* child : object.Children()) {
            if (child->Name() == "Door") doors.push_back(child->AddComponent<Animator>("Animators/TrainDoor"));
            findDoors(*child);
        }
    };
    findDoors(rolling);
    auto& trainView = train.AddComponent<TrainView>(doors);
    // The mediator sits on the parent and reaches the view on "Rolling" through its search of the
    // children.
    auto& mediator = train.AddComponent<TrainMediator>("Config/SampleUnits/Train", Ref<TrainView>(trainView));
    Ref<TrainMediator> mediatorRef = mediator;
    // The mediator is the listener's owner, and the captured reference is tested before use.
    // Animation events of other names are ignored.
    rolling.AddComponent<Animator>("Animators/Train").OnEvent.Add(&mediator, [mediatorRef](std::string_view event) {
        if (event == "Arrive" && mediatorRef) mediatorRef->OnArrive();
    });
    return mediator;
}

// The centres are offsets from the places, so a box follows when its place is changed: the arm's
// centre is (-4.5, 9, 3) and the train's (0.6, 8.2, -3.9). The train's offset is sideways too,
// because its body doesn't lie evenly round its origin. Turning an object or changing its model
// means adjusting the box by hand.
std::vector<Bounds> StageBoxes() {
    return {Bounds::Around(kArmPlace + Vec3(0, 2, 0), Vec3(5, 4, 5)),
            Bounds::Around(kTubePlace + Vec3(0, 2, 0), Vec3(5, 4, 5)),
            Bounds::Around(kTrainPlace + Vec3(3.1f, 1.2f, 1.1f), Vec3(12, 2.4f, 4))};
}

// Appends the mediators in the order arm, tube, train. The manager keeps that order when it lists
// the units for the window.
void AddStage(SceneObject& root, Ref<RectTransform> area, std::vector<Ref<SampleUpgradableMediator>>& mediators) {
    AddFramedStage(root, area, &StageBoxes, kClosestFraming, {25, 0, 0});
    SceneObject& stage = root.AddChild("Objects");

    // The top level given here has to agree with the end of the last band, 10 for the arm and 6
    // for the tube. The values after the bands configure the animation of each skin.
    mediators.push_back(AddObject<RoboticArmSkinAnimation>(stage, "RoboticArm", kArmPlace,
                                                           "Config/SampleUnits/RoboticArm", 10,
                                                           {{"Models/Equipment/generator tier=1", 0, 3},
                                                            {"Models/Equipment/generator tier=2", 4, 7},
                                                            {"Models/Equipment/generator tier=3", 8, 10}},
                                                           true, 0.25f));
    mediators.push_back(AddObject<RoboticTubeSkinAnimation>(stage, "RoboticTube", kTubePlace,
                                                            "Config/SampleUnits/RoboticTube", 6,
                                                            {{"Models/Equipment/oxygen-tank1 tier=1", 0, 2},
                                                             {"Models/Equipment/oxygen-tank1 tier=2", 3, 4},
                                                             {"Models/Equipment/oxygen-tank1 tier=3", 5, 6}},
                                                            0.15f));
    mediators.push_back(AddTrain(stage, kTrainPlace));
}

// The two parts of a counter that a currency view drives: the number it writes and the button it
// listens to.
struct Counter {
    Ref<Text> Amount;
    Ref<kit::ChunkyButton> Add;
};

// The "0" is a placeholder until the currency view starts and writes the real amount. The button's
// name is built from the counter's, so "Gems" gives "AddGems".
Counter AddCounter(Ui parent, const std::string& name, Sprite icon, const std::string& add, kit::ButtonColor color) {
    const Ui pill = kit::Pill(parent).Named(name).Row(theme::kGapSmall).Pad(Edges::Sides(theme::kGap, 8)).Grow();
    kit::Icon(pill, icon, 64);
    Counter counter;
    counter.Amount = kit::Number(pill, "0", TextAlign::Left).Named("Amount").Grow();
    counter.Add = kit::Button(pill, add, color).Named("Add" + name);
    return counter;
}

// Lays out the sheet, with a row of unit cells above the details of the chosen unit, and gathers
// the references the window works with. The buttons are appended to the caller's list as well.
SampleUnitUpgradeWindow::Widgets AddWindow(Ui parent, std::vector<Ref<SampleUnitButton>>& buttons, int units) {
    const kit::Frame sheet = kit::BottomSheet(parent, "Upgrades", kSheetHeight);
    // The sheet stays in place below the stage area, so its close button is switched off.
    sheet.Close.GetObject().SetActive(false);
    SampleUnitUpgradeWindow::Widgets widgets;

    const Ui row = sheet.Body.Child("Units").Row(theme::kGap);
    // There is a cell for each mediator, which may be more than there are units, since the manager
    // leaves out a mediator whose unit isn't found. Names count from 1, so the first cell is
    // "Unit1" with "Unit1Button".
    for (int i = 0; i < units; ++i) {
        const Ui cell = kit::Card(row).Named(fmt::format("Unit{}", i + 1)).Size(200, 170);
        const auto icon = kit::Icon(cell, "UI/Icons/ui_icn_module", 120);
        const auto button = kit::TapArea(cell).Named(fmt::format("Unit{}Button", i + 1));
        const Ui ring = cell.Child("Unlock").Size(64, 64).At(Anchor::kTopRight, -4, -4);
        const auto fill = kit::ProgressRing(ring, 64, theme::kAmber);
        // The same view class shows an unlock here as a ring and in the details as a bar with text
        // and a skip button. Widgets not named in the initializer stay empty, so the view has to
        // cope with either set.
        auto& unlock = ring.GetObject().AddComponent<SampleUnitUnlockableView>(
            SampleUnitUnlockableView::Widgets{.Indicator = ring.GetObject(), .RadialFill = fill});
        auto& view =
            cell.GetObject().AddComponent<SampleUnitButton>(button, icon, Ref<SampleUnitUnlockableView>(unlock));
        buttons.push_back(view);
    }

    const Ui detail = kit::Panel(sheet.Body).Named("Detail").Column(theme::kGap).Pad(theme::kPadding);
    const Ui head = detail.Child("Head").Row(theme::kGap);
    const Ui iconSpot = head.Child("Icon").Size(170, 170);
    kit::Icon(kit::RarityFrame(iconSpot, theme::Tier::Epic).Stretch(), "UI/Icons/ui_icn_productivity", 130)
        .Named("UnitIcon");
    widgets.IconAnimation = iconSpot.GetObject().AddComponent<IconByLevelAnimation>();
    const Ui text = head.Child("Text").Column(theme::kGapSmall).Grow();
    const auto name = kit::Heading(text, "", TextAlign::Left).Named("UnitName");
    const auto level = kit::Caption(text, "", TextAlign::Left).Named("UnitLevel");
    const auto description = kit::Body(text, "", TextAlign::Left).Named("UnitDescription");
    widgets.DataView = text.GetObject().AddComponent<SampleUnitDataView>(name, description);
    widgets.LevelView = level.GetObject().AddComponent<SampleUnitLevelView>(level);

    // The new name tells this row apart from the "Unlock" rings in the cells when objects are
    // looked up by name.
    const Ui unlock = detail.Child("Unlock").Row(theme::kGap).Named("UnlockRow");
    const auto progress = kit::ProgressBar(unlock, theme::kAmber).Grow();
    const auto timeLeft = kit::Caption(unlock, "").Named("TimeLeft").Width(170);
    const auto skip = kit::Button(unlock, "Skip", kit::ButtonColor::Violet).Named("Skip");
    // The view sits on the whole detail panel but has the unlock row as its indicator, so the row
    // can be hidden while the rest of the panel stays.
    widgets.UnlockableView =
        detail.GetObject().AddComponent<SampleUnitUnlockableView>(SampleUnitUnlockableView::Widgets{
            .SkipButton = skip, .Progress = progress, .TimeLeftText = timeLeft, .Indicator = unlock.GetObject()});

    const Ui trade = detail.Child("Trade").Row(theme::kGap);
    const auto sell = kit::Button(trade, "Sell", kit::ButtonColor::Red).Named("Sell").Width(300);
    const auto buy =
        kit::Button(trade, "Upgrade", kit::ButtonColor::Green, "UI/Icons/ui_icn_upgrade_arrow").Named("Upgrade").Grow();
    // Repeats the layout of the row above, 300 wide and then growing, so that the refund stands
    // under "Sell" and the price under "Upgrade". A change to one row's widths or gap belongs in
    // the other too.
    const Ui prices = detail.Child("Prices").Row(theme::kGap);
    const auto refund = kit::Caption(prices, "").Named("Refund").Width(300);
    const auto price = kit::Caption(prices, "").Named("Price").Grow();
    const Ref<SampleUnitUpgradeCostDisplay> cost = price.GetObject().AddComponent<SampleUnitUpgradeCostDisplay>(price);
    const Ref<SampleUnitUpgradeCostDisplay> refundDisplay =
        refund.GetObject().AddComponent<SampleUnitUpgradeCostDisplay>(refund);
    widgets.ProductView = trade.GetObject().AddComponent<SampleUnitProductView>(cost, refundDisplay, buy, sell);
    // Copied only now, after the loop has added every button.
    widgets.Buttons = buttons;
    return widgets;
}

}  // namespace

// Puts the installers on the root first, then builds the screen and the stage, and last the window
// and the manager that depend on both.
void BuildBalanceSample(SceneObject& scene) {
    SceneObject& object = scene.AddChild("SampleRoot");
    auto& root = object.AddComponent<SampleRoot>();
    AddFoundationInstallers(root);
    root.AddInstaller<balance::IncomeServiceInstaller>();
    // The units come before the start, which releases the views.
    root.AddInstaller<SampleUnitLoadingInstaller>();
    root.AddInstaller<SampleStartInstaller>();

    const Ui canvas = MakeScreenCanvas(object.AddChild("Screen"));
    // The controls keep to a phone's width in the middle of a wide window.
    const Ui screen = canvas.Child("Column").Stretch().Width(theme::kScreenWidth);
    const Ui top =
        screen.Child("Top").Top(theme::kTopBarHeight + 110, {theme::kGap, 40, theme::kGap, 0}).Row(theme::kGap);
    // The objects show between the counters and the window.
    const Ui area = screen.Child("StageArea").Stretch({.Top = theme::kTopBarHeight + 240, .Bottom = kSheetHeight});
    std::vector<Ref<SampleUpgradableMediator>> mediators;
    // Must run before AddWindow, which takes its number of cells from this list.
    AddStage(object, area.GetObject().GetComponent<RectTransform>(), mediators);
    const Counter hard = AddCounter(top, "Gems", "UI/Icons/ui_icn_hc", "+100", kit::ButtonColor::Violet);
    const Counter soft = AddCounter(top, "Coins", "UI/Icons/ui_icn_sc", "+10000", kit::ButtonColor::Green);
    // The amount to add is given apart from the button's label, so "+100" and 100 have to be
    // changed together, as do "+10000" and 10000 below. No input field is passed, which keeps the
    // amount fixed.
    top.GetObject().AddComponent<SampleHardCurrencyView>(CurrencyViewWidgets{hard.Amount, hard.Add}, 100);
    top.GetObject().AddComponent<SampleSoftCurrencyView>(CurrencyViewWidgets{soft.Amount, soft.Add}, 10000);
    // Stands at "0/min" until the income service reports a change for the soft currency; the view
    // then writes in the same form.
    const kit::Figure rpm = kit::Chip(screen, "UI/Icons/ui_icn_clock", "0/min");
    rpm.Root.Named("Income").At(Anchor::kTopLeft, theme::kGap, -(theme::kTopBarHeight + 170)).Fit();
    screen.GetObject().AddComponent<SampleSoftCurrencyRpmView>(rpm.Value);
    const auto reset = kit::Button(screen, "Reset", kit::ButtonColor::Red, "UI/Icons/ui_icn_trash")
                           .Named("Reset")
                           .At(Anchor::kTopRight, -theme::kGap, -(theme::kTopBarHeight + 170))
                           .Fit();

    std::vector<Ref<SampleUnitButton>> buttons;
    const auto widgets = AddWindow(screen, buttons, static_cast<int>(mediators.size()));
    auto& window = screen.GetObject().AddComponent<SampleUnitUpgradeWindow>(widgets);
    // Gets the same mediators that set the number of buttons, so a chosen unit can be matched to
    // its object.
    auto& manager = object.AddComponent<SampleManager>(Ref<SampleUnitUpgradeWindow>(window), mediators);
    Ref<SampleManager> managerRef = manager;
    reset->OnClick.Add(&manager, [managerRef] { managerRef->ResetProgress(); });
}

}  // namespace orbika::samples
