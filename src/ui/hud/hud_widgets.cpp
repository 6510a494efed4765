/*
 * Builds the HUD's buttons, counters and gauges from kit nodes and returns handles to their parts,
 * which features then drive. Both kinds of button take the same path: `PlaceButton` makes a fixed
 * place with the button inside, the builder adds a condition for hiding, and `FinishHudButton`
 * adds the badge, pin, marker and hider. Counters and gauges get no hider here. Looks, icons and
 * colours come from tables indexed by enum value, so each table must keep the order of its enum.
 */
#include "ui/hud/hud_widgets.h"

#include "tutorial/api/markers.h"
#include "ui/hud/effects/floating_texts.h"
#include "ui/hud/hider/conditions.h"
#include "ui/hud/hider/hud_hider.h"

namespace orbika::ui {
namespace {

// What sets one main button apart. Size and colour are not in here, because `MainButton` derives
// them from whether the type is `Building`.
struct MainButtonLook {
    const char* Name;
    const char* Icon;
    const char* Term;
    const char* MarkerTag;
    // The preference that the first tutorial sets when it reveals the button.
    const char* AllowShowKey = "";
};

// In the order of `MainButtonType`, from `Mission` on.
constexpr MainButtonLook kMainButtonLooks[] = {
    {"MissionsButton", "UI/Icons/ui_icn_missions", "Hud/missions", "UIMissionsButton"},
    {"CrewButton", "UI/Icons/ui_icn_crew", "Hud/crew", "UICrewButton", "UICrewButton"},
    {"BuildButton", "UI/Icons/ui_icn_build", "Hud/build", "UIBuilderButton", "UIBuilderButton"},
    {"ShopButton", "UI/Icons/ui_icn_shop", "Hud/shop", "UIShopButton"},
    {"ExpeditionsButton", "UI/Icons/ui_icn_expedition", "Hud/expeditions", "UIExpeditionsButton"},
};

// A button that can slide, in a place of the row or column that stays where it is.
UiNode<kit::ChunkyButton> PlaceButton(Ui parent, std::string name, Sprite icon, kit::ButtonColor color, float size) {
    constexpr float kLip = 12;
    // The row or column arranges this place and not the button, so the hider can slide the button
    // without disturbing its neighbours. A size of 188 gives a place of 188 by 200.
    const Ui place = parent.Child(name + "Place").Size(size, size + kLip);
    return kit::IconButton(place, std::move(icon), color, size).Named(std::move(name));
}

// The marker and the hider go on the button's own object, which is why the same node fills both
// `Root` and `Button`. The badge and the pin hang on the face instead.
HudButton FinishHudButton(UiNode<kit::ChunkyButton> button, std::string markerTag, Vec2 hideOffset) {
    const Ui face = button->Face()->GetObject();
    const kit::Count badge = kit::Badge(face);
    badge.Root.Hidden();
    AddMarker(button, std::move(markerTag));
    return {button, button, badge, kit::AlertPin(face), AddHider(button, hideOffset)};
}

// `Gauge` passes its well as `track`, not the inner node named "Track". The block with the amount
// starts hidden and the glow starts at alpha 0, so neither shows until the animation, which is
// handed all three parts, changes them.
void AddStorageBadge(Ui gauge, Ui track, Reward resource) {
    constexpr float kGlowReach = 16;
    const Ui block = gauge.Child("StorageIncrease").Hidden();
    // A negative inset lets the glow reach 16 beyond the well on each side.
    const auto glow = track.Picture("UI/Hud/gauge_glow", ColorOf(resource).WithAlpha(0)).Stretch(-kGlowReach);
    const auto amount = kit::Outlined(block, {}, 44).Bottom(56, {.Left = 60, .Bottom = -62});
    amount->SetColor(ColorOf(resource));
    gauge.Add<UIEffectsIncreaseStorageAnimation>(
        ResourceIdOf(resource), UIEffectsIncreaseStorageAnimation::Widgets{block.GetObject(), amount, glow});
}

}  // namespace

HudButton MainButton(Ui row, MainButtonType type) {
    constexpr Vec2 kHideOffset{0, -160};
    // The table begins with `Mission`, whose value is taken to be 1, hence the minus one: value 1
    // reads row 0 and value 5 reads row 4. A type with the value 0 has no row and must not be
    // passed.
    const MainButtonLook& look = kMainButtonLooks[static_cast<int>(type) - 1];
    const bool isChief = type == MainButtonType::Building;
    const float size = isChief ? 224 : 188;

    const auto button =
        PlaceButton(row, look.Name, look.Icon, isChief ? kit::ButtonColor::Green : kit::ButtonColor::Blue, size);
    // Leaves room for the term along the bottom: on a button of 188 the icon is about 135 across
    // and sits about 34 above the centre.
    UiNode(button->Icon()).Size(size * 0.72f).At(Anchor::kCenter, 0, size * 0.18f);
    kit::Outlined(button->Face()->GetObject(), kit::Term(look.Term), isChief ? 42 : 32).Bottom(48, {8, 0, 8, 24});
    // The condition sits on the same object as the hider, which `FinishHudButton` adds right after
    // it.
    button.Add<HUDHiderByFadeSignal>(type, look.AllowShowKey)->Animated = true;
    return FinishHudButton(button, look.MarkerTag, kHideOffset);
}

HudButton SideButton(Ui column, std::string name, Sprite icon, std::string markerTag) {
    constexpr float kSize = 116;
    const auto button = PlaceButton(column, std::move(name), std::move(icon), kit::ButtonColor::Navy, kSize);
    UiNode(button->Icon()).Size(kSize * 0.72f);
    button.Add<HUDHiderByActiveStateBuilding>()->Animated = true;
    // With a zero offset the button has nowhere to slide, so hiding it is a fade in place.
    return FinishHudButton(button, std::move(markerTag), Vec2(0));
}

HudCounter Counter(Ui slot, Sprite icon, std::string markerTag, std::string addMarkerTag) {
    constexpr float kIconSize = 96;
    constexpr float kAddSize = 64;
    constexpr float kPillHeight = 72;

    const auto root = slot.Child("Counter").Background({}, Color::Clear());
    // The icon is centred on the root's left edge and reaches 48 into it. The pill starts at 32,
    // so its end stays tucked behind the icon's right half.
    root.Picture("UI/Kit/pill").Stretch({kIconSize / 3, 0, 0, 0}).Height(kPillHeight);
    const auto picture = kit::Icon(root, std::move(icon), kIconSize).At(Anchor::kLeft).Pivot(Anchor::kCenter);
    // Keeps 96 free on the left for the icon and 68 on the right for the plus, so a long amount
    // has only the width between them.
    const auto amount = kit::Number(root, "0").Stretch({kIconSize, 0, kAddSize + 4, 0});
    const auto add = kit::IconButton(root, kit::art::kPlus, kit::ButtonColor::Green, kAddSize).Named("Add");
    add.At(Anchor::kRight, 2, -2).Pivot(Anchor::kCenter);

    AddMarker(root, std::move(markerTag));
    AddMarker(add, std::move(addMarkerTag));
    return {root, kit::Pressable(root), picture, amount, add};
}

HudGauge Gauge(Ui row, Reward resource, std::string markerTag) {
    constexpr float kIconSize = 80;
    constexpr float kBarHeight = 62;
    constexpr Edges kRim{5, 5, 5, 7};

    const Ui root = row.Child(std::string(ResourceIdOf(resource)) + "Gauge").Grow().Height(kIconSize);
    // The well starts at 64, clear of the icon, which is centred on the left edge and reaches 40
    // into the root.
    const Ui well = root.Picture("UI/Kit/bar_track").Stretch({.Left = kIconSize * 0.8f}).Height(kBarHeight);
    const Ui track = well.Child("Track").Stretch(kRim);
    const auto future = track.Picture({}, Color::White().WithAlpha(0.3f)).Named("FutureIncome").Left(0, {0, 4, 0, 4});
    const auto fill = track.Picture("UI/Kit/bar_fill", ColorOf(resource));
    // The fill grows from the left edge, where the future band and the notch start as well, so all
    // three can be read on one scale across `Track`.
    fill->SetFillMethod(Image::FillMethod::FromLeft);
    const auto pointer = track.Picture("UI/Hud/gauge_notch").At(Anchor::kBottomLeft, 0, -14).Size(24, 22);
    // The pivot in the middle of its foot centres the notch on its position: at 0 it reaches 12 to
    // either side of the track's left edge.
    pointer->GetRectTransform().SetPivot(Anchor::kBottom);
    AddStorageBadge(root, well, resource);

    const auto value = kit::BarLabel(well);
    const auto icon = kit::Icon(root, IconOf(resource), kIconSize).At(Anchor::kLeft).Pivot(Anchor::kCenter);
    AddMarker(root, std::move(markerTag));
    return {root, root.Add<Slider>(Slider::Widgets{.FillImage = fill}), icon, fill, value, track, future, pointer};
}

// The value of `reward` picks the end of the path, so a reward of value 2 gives
// "UI/Icons/ui_icn_food". A new kind needs an entry here and in `ColorOf`, at the same index.
Sprite IconOf(Reward reward) {
    constexpr const char* kNames[] = {"sc", "hc", "food", "power", "oxygen", "key_titanium", "key_gold"};
    return std::string("UI/Icons/ui_icn_") + kNames[static_cast<int>(reward)];
}

Color ColorOf(Reward reward) {
    using namespace theme;
    // Indices 3 and 6 share amber, so a colour alone does not tell the kinds apart.
    constexpr Color kColors[] = {kTextGold, kViolet, kGreen, kAmber, kCyan, kGrey, kAmber};
    return kColors[static_cast<int>(reward)];
}

// The canvas group gives the behaviour one alpha for the element and all its children.
Ref<IHUDHider> AddHider(Ui element, Vec2 hideOffset) {
    element.Add<HUDHiderAnimationBehavior>(HUDHiderAnimationBehavior::Settings{element.Add<CanvasGroup>(), hideOffset});
    return *element.Add<HUDHider>();
}

void AddMarker(Ui element, std::string tag) {
    if (!tag.empty()) element.Add<tutorial::PointerMarkerView>(std::move(tag));
}

}  // namespace orbika::ui
