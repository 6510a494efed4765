/*
 * Builds the HUD's two canvases in code and returns their parts in structs for others to fill. The
 * top screen holds the soft and hard currency counters, the main screen everything else, and both
 * use the same band and strip places so that their counters line up. Once the parts exist,
 * collectors are added that lead flying icons to the icons of counters, gauges and the shop
 * button. Positions are fixed numbers, so a change to one height or top usually affects its
 * neighbours.
 */
#include "ui/hud/hud_layout.h"

#include "ui/device/safe_area.h"
#include "ui/hud/effects/collector_view.h"
#include "ui/hud/effects/floating_texts.h"
#include "ui/hud/hider/conditions.h"
#include "ui/toasts/toast_views.h"

namespace orbika::ui {
namespace {

constexpr float kMargin = 20;

// The top strip is shared by both canvases, so its counters have fixed places.
struct StripPlace {
    // Measured from the band's left edge, not from the screen's.
    float Left;
    float Width;
};
// The three places leave gaps of 16: soft runs from 20 to 440, hard from 456 to 772, and robots
// from 788 to 1060. Widening one means moving those to its right, on whichever canvas they are.
constexpr StripPlace kSoftPlace{kMargin, 420};
constexpr StripPlace kHardPlace{456, 316};
constexpr StripPlace kRobotsPlace{788, 272};

// Distances from the top
constexpr float kCountersTop = 12;
// Each top allows for the height of what lies above it. The income tab is 44 high and ends at 136,
// before the gauges at 146; these are 108 high and end at 254, before the clock at 266.
constexpr float kIncomeTop = 92;
constexpr float kGaugesTop = 146;
constexpr float kClockTop = 266;
constexpr float kAnnouncementsTop = 380;
// The warning is 110 high and ends at 810, which leaves 20 before the rewards.
constexpr float kIdleWarningTop = 700;
constexpr float kRewardsTop = 830;

Ui SafePanel(Ui canvas) { return canvas.Child("SafeArea").With<SafeArea>(); }

// On a wide screen the top of the HUD keeps its width, in the middle.
Ui TopBand(Ui safe) { return safe.Child("Top").At(Anchor::kTop).Size(theme::kScreenWidth, 0); }

Ui StripSlot(Ui band, std::string name, StripPlace place) {
    // The tops are positive distances downwards, so they are negated wherever At takes them.
    return band.Child(std::move(name))
        .At(Anchor::kTopLeft, place.Left, -kCountersTop)
        .Size(place.Width, theme::kTapTarget);
}

// On an object of its own, so that the flying icons neither bounce nor fade with their counter.
void AddCollector(Ui canvas, Reward kind, Ui icon, Ref<UIEffectCollectResourceButtonAnimation> bounce = {}) {
    UIEffectsResourcesCollectorView::Settings settings{kind, IconOf(kind), icon};
    // Both keys fly to the shop button's icon, so the second collector must reuse the animation
    // that the first one added.
    settings.IconAnimation = icon.GetObject().GetOrAddComponent<UIEffectResourceIconAnimation>();
    // Stays empty for gauges and keys; only the counters pass a bounce.
    settings.ButtonFeedbackAnimation = std::move(bounce);
    canvas.Child(std::string(ResourceIdOf(kind)) + "Collector").Add<UIEffectsResourcesCollectorView>(settings);
}

void AddCounterCollector(Ui canvas, Reward kind, const HudCounter& counter) {
    // The bounce sits on the counter's root, while the icon has its own animation.
    AddCollector(canvas, kind, counter.Icon,
                 counter.Root.Add<UIEffectCollectResourceButtonAnimation>(counter.Add.GetObject()));
}

HudResources LayOutGauges(Ui band) {
    constexpr float kHeight = 108;
    const auto panel =
        band.Child("Resources").Background("UI/Hud/console").Top(kHeight, {kMargin, kGaugesTop, kMargin, 0});
    const Ui row = panel.Child("Gauges").Row(theme::kGap).Pad({16, 0, 26, 8});
    AddMarker(panel, "UIStationResourcesPanel");
    AddMarker(row, "UIResourcesContainer");
    // Braced values are evaluated from left to right, so this order is also the order in which the
    // gauges join the row: power, oxygen, food.
    return {panel, kit::Pressable(panel), Gauge(row, Reward::Power, "UIResourcePowerIndicator"),
            Gauge(row, Reward::Oxygen, "UIResourceOxygenIndicator"), Gauge(row, Reward::Food)};
}

Ui SideColumn(Ui safe, std::string name, Vec2 corner) {
    // The inset points inwards from either side: 20 from a left corner, where x is 0, and -20 from
    // a right one.
    const float inset = corner.x == 0 ? kMargin : -kMargin;
    return safe.Child(std::move(name)).At(corner, inset, -kClockTop).Fit().Column(theme::kGapSmall);
}

void AddShade(Ui band, Sprite sprite) {
    const auto shade = band.Background(std::move(sprite));
    // The picture stretches to fill its band whatever the screen's width, and lets touches through
    // to what is behind it.
    shade->SetPreserveAspect(false);
    shade->SetRaycastTarget(false);
}

void AddCollectEffects(Ui canvas, const MainScreen& hud) {
    // The pairs refer to the gauges inside the caller's struct and copy none of them, so they are
    // for use within this call only.
    const std::pair<Reward, const HudGauge&> gauges[] = {{Reward::Power, hud.Resources.Power},
                                                         {Reward::Oxygen, hud.Resources.Oxygen},
                                                         {Reward::Food, hud.Resources.Food}};
    // One object carries the text effects of all three gauges and of the module income, each in
    // the colour of its own kind.
    const Ui texts = canvas.Child("CollectTexts");
    for (const auto& [kind, gauge] : gauges) {
        AddCollector(canvas, kind, gauge.Icon);
        texts.Add<UIEffectsResourceCollectTextAnimation>(ResourceIdOf(kind),
                                                         UIEffectsModuleIncomeText::InColor(ColorOf(kind)));
    }
    texts.Add<UIEffectsModuleIncomeCollectTextAnimation>(UIEffectsModuleIncomeText::InColor(ColorOf(Reward::Soft)));
    // Keys have no counter here: they fly to where they are spent, while that button is shown.
    for (const Reward key : {Reward::KeyA, Reward::KeyB})
        AddCollector(canvas, key, hud.Shop.Button->Icon()->GetObject());
}

}  // namespace

TopScreen LayOutTopScreen(SceneObject& root) {
    const Ui canvas = MakeScreenCanvas(root);
    const Ui band = TopBand(SafePanel(canvas));
    const TopScreen top{
        .Soft = Counter(StripSlot(band, "Soft", kSoftPlace), IconOf(Reward::Soft), "UIScIndicator", "UIScAdd"),
        .Hard = Counter(StripSlot(band, "Hard", kHardPlace), IconOf(Reward::Hard), "UIHcIndicator"),
    };
    // The collectors need the finished counters for their icons. They hang on the canvas, outside
    // the band.
    AddCounterCollector(canvas, Reward::Soft, top.Soft);
    AddCounterCollector(canvas, Reward::Hard, top.Hard);
    return top;
}

MainScreen LayOutMainScreen(SceneObject& root) {
    // Shared by the idle warning and the rewards, which both start at the left edge of the safe
    // area, without the margin.
    constexpr float kSlidingPanelWidth = 306;
    const Ui canvas = MakeScreenCanvas(root);
    const Ui underlay = canvas.Child("Underlay");
    // Placed on the canvas and not in the safe panel, so the shade also covers the strip that the
    // safe area leaves out.
    AddShade(canvas.Child("TopShade").Top(300), "UI/Hud/shade_top");

    const Ui safe = SafePanel(canvas);
    const Ui band = TopBand(safe);
    const Ui time = band.Child("Time").At(Anchor::kTop, 0, -kClockTop).Fit().Row(theme::kGapSmall);
    const Ui buttons = safe.Child("MainButtons").At(Anchor::kBottom, 0, kMargin).Fit().Row(16, Anchor::kBottom);

    // The fields are evaluated in the order written, and that order creates the objects. Moving a
    // main button here moves it in the bottom row, and the overlay joins the canvas after the
    // underlay, the shade and the safe panel.
    const MainScreen hud{
        .Robots = Counter(StripSlot(band, "Robots", kRobotsPlace), "UI/Icons/ui_icn_robot", "UIRobot", "UIRobotAdd"),
        .Income = band.Picture("UI/Hud/tab").Named("Income").At(Anchor::kTopLeft, 96, -kIncomeTop).Size(300, 44),
        .Resources = LayOutGauges(band),
        .Clock = time.Child("Clock").Size(440, theme::kTapTarget),
        .Morale = time.Child("Morale").Size(theme::kTapTarget),
        .Announcements = band.Child("Announcements")
                             .At(Anchor::kTop, 0, -kAnnouncementsTop)
                             .Width(720)
                             .FitHeight()
                             .Column(theme::kGapSmall),
        .LeftSide = SideColumn(safe, "LeftSide", Anchor::kTopLeft),
        .RightSide = SideColumn(safe, "RightSide", Anchor::kTopRight),
        .IdleWarning =
            safe.Child("IdleWarning").At(Anchor::kTopLeft, 0, -kIdleWarningTop).Size(kSlidingPanelWidth, 110),
        .Rewards = safe.Child("Rewards").At(Anchor::kTopLeft, 0, -kRewardsTop).Size(kSlidingPanelWidth, 620),
        .Missions = MainButton(buttons, MainButtonType::Mission),
        .Crew = MainButton(buttons, MainButtonType::Crew),
        .Building = MainButton(buttons, MainButtonType::Building),
        .Shop = MainButton(buttons, MainButtonType::Shop),
        .Expeditions = MainButton(buttons, MainButtonType::Expedition),
        .Underlay = underlay,
        .Overlay = canvas.Child("Overlay"),
    };
    // It lies where a popup's top edge falls on one screen or another: a dimmed screen takes it away whole.
    AddHider(hud.Announcements);
    hud.Announcements.Add<HUDHiderByShading>()->Animated = true;
    AddMarker(hud.Income, "UIIncomeIndicator");
    AddMarker(hud.Clock, "UIDateTimeIndicator");
    // Only possible now: it reads the gauges' icons and the shop button's from the finished
    // struct.
    AddCollectEffects(canvas, hud);
    AddToast(canvas);
    return hud;
}

}  // namespace orbika::ui
