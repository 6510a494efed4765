/*
 * Builds and drives three widgets: a member's portrait, a bar whose fill glides, and a chip that
 * sets the working crew against the beds. The portrait is a stack of image layers, and showing a
 * member sets its picture and then the look of its rarity. Grey is a material laid over two of
 * those layers, which setting their sprites takes off again. The chip's mediator redraws it once
 * at the start and then whenever the beds or the crew report a change.
 */
#include "crew/api/crew_widgets.h"

#include "crew/api/beds_assignment_manager.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_member_extender.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_station.h"
#include "engine/core/world.h"
#include "engine/data/format.h"
#include "engine/drawing/material.h"
#include "engine/tweens/ui_tweens.h"
#include "ui/kit/kit.h"

namespace orbika::crew {
namespace {

// One for all portraits, so that neighbouring layers share a draw call.
struct DeceasedLook {
    // Grey is made by its own initializer before this body runs, so it can be dereferenced here.
    DeceasedLook() {
        Grey->SetFloat("_Saturation", 0);
        Grey->SetFloat("_Multiplication", 0.7f);
    }

    std::shared_ptr<Material> Grey = Material::Make("UI/Adjusted");
};

// Clearing the material is what brings a greyed layer back to colour. A layer that the widget
// lacks is skipped.
void ShowInColour(const Ref<Image>& image, Sprite sprite) {
    if (!image) return;
    image->SetSprite(std::move(sprite));
    image->SetMaterial(nullptr);
}

}  // namespace

void CrewMemberIconView::ShowMember(const CrewMember& member) {
    SetIcon(CrewMemberExtender::GetAvatarSprite(member));
    ShowRarity(member.Rarity);
}

// Sets all the layers that depend on rarity, so a view can be reused for another member. The
// upgrade arrow is left as it was.
void CrewMemberIconView::ShowRarity(RarityType rarity) {
    const RarityData data = RarityCollection::GetRarityData(rarity);
    SetBackgroundSprite(data.avatarBgSprite);
    SetAdditionalBackground(data.avatarAdditionalBgSprite);
    SetAvatarMask(data.avatarMaskSprite);
    SetFrame(data.frameColor, data.avatarFrameSprite);
    ChangeMainBackground(rarity == RarityType::Legendary);
}

void CrewMemberIconView::SetIcon(Sprite sprite) {
    // Without a picture it would be a white square.
    if (_widgets.Icon) _widgets.Icon->SetEnabled(static_cast<bool>(sprite));
    // Comes last because it moves away the sprite that the test above reads.
    ShowInColour(_widgets.Icon, std::move(sprite));
}

void CrewMemberIconView::SetBackgroundSprite(Sprite sprite) { ShowInColour(_widgets.Background, std::move(sprite)); }

// Exactly one of the two is active, as far as both are present.
void CrewMemberIconView::ChangeMainBackground(bool crewIsLegendary) {
    if (_widgets.LegendaryCardBackground) _widgets.LegendaryCardBackground->SetActive(crewIsLegendary);
    if (_widgets.CommonCardBackground) _widgets.CommonCardBackground->SetActive(!crewIsLegendary);
}

void CrewMemberIconView::SetAdditionalBackground(Sprite sprite) {
    ShowInColour(_widgets.AdditionalBackground, std::move(sprite));
}

void CrewMemberIconView::SetAvatarMask(Sprite sprite) { ShowInColour(_widgets.Mask, std::move(sprite)); }

// Unlike the other layers, the frame takes a tint and keeps its material.
void CrewMemberIconView::SetFrame(Color color, Sprite sprite) {
    if (!_widgets.Frame) return;
    _widgets.Frame->SetColor(color);
    _widgets.Frame->SetSprite(std::move(sprite));
}

void CrewMemberIconView::SetUpgradeIconState(bool state) {
    if (_widgets.UpgradeAvailable) _widgets.UpgradeAvailable->SetActive(state);
}

// Call it after ShowMember, since setting the icon or background sprite clears the grey again.
void CrewMemberIconView::SetDeceasedState() {
    for (const Ref<Image>& image : {_widgets.Icon, _widgets.Background}) {
        if (image) image->SetMaterial(Global<DeceasedLook>().Grey);
    }
}

void CrewMemberIconView::ResetMaterials() {
    for (const Ref<Image>& image : {_widgets.Icon, _widgets.Background}) {
        if (image) image->SetMaterial(nullptr);
    }
}

UiNode<CrewMemberIconView> Portrait(Ui parent) {
    // The rim of the rarity's picture, and its shadow below.
    constexpr Edges kInsideRim{9, 9, 9, 13};
    constexpr float kArrowSize = 48;

    const RarityData plain = RarityCollection::GetRarityData(RarityType::Common);
    const Ui root = parent.Child("Portrait");
    CrewMemberIconView::Widgets widgets;
    widgets.Background = root.Picture(plain.avatarBgSprite);

    const Ui inside = root.Child("Inside").Stretch(kInsideRim);
    const auto glow = inside.Picture(plain.avatarAdditionalBgSprite, Color::White().WithAlpha(0.25f));
    widgets.AdditionalBackground = glow;
    // The glow serves as two widgets at once, so a legendary member hides the additional
    // background and shows the rays instead.
    widgets.CommonCardBackground = glow.GetObject();
    const Ui rays = inside.Picture(kit::art::kRays, Color::White().WithAlpha(0.6f)).Hidden();
    widgets.LegendaryCardBackground = rays.GetObject();

    widgets.Icon = inside.Picture({}).Named("Avatar");
    // There is no picture yet; SetIcon enables the layer once it gets one.
    widgets.Icon->SetEnabled(false);
    widgets.Mask = root.Picture(plain.avatarMaskSprite);
    widgets.Frame = root.Picture(plain.avatarFrameSprite, plain.frameColor);

    const Ui arrow = kit::Icon(root, "UI/Icons/ui_icn_upgrade_arrow", kArrowSize).At(Anchor::kTopRight, -10, -10);
    widgets.UpgradeAvailable = arrow.Hidden().GetObject();
    return root.Add<CrewMemberIconView>(widgets);
}

TwoFactoredProgressBarView::TwoFactoredProgressBarView(Ref<Image> currentValueSlider)
    : _fill(std::move(currentValueSlider)) {
    _fill->SetFillAmount(0);
    _fill->SetRaycastTarget(false);
}

void TwoFactoredProgressBarView::Redraw(float currentValue, float maxValue, float delay, float duration,
                                        Callback<> onComplete) {
    // The running glide is completed before its handle is replaced, so that two don't drive the
    // same fill.
    _sliderAnimation.Complete();
    // 30 of 40 fills 0.75 and 50 of 40 stops at 1. A maximum of zero or less shows an empty bar
    // instead of dividing by it.
    const float share = maxValue > 0 ? Clamp01(currentValue / maxValue) : 0;
    _sliderAnimation = Tweens::Fill(_fill, share, duration).SetDelay(delay).OnComplete(std::move(onComplete));
}

// The added component animates the fill image of the kit's own bar, so nothing else should set
// that fill.
UiNode<TwoFactoredProgressBarView> GlidingBar(Ui parent, Color color, float height) {
    const auto bar = kit::ProgressBar(parent, color, height);
    return bar.Add<TwoFactoredProgressBarView>(bar->GetWidgets().FillImage);
}

// 3 and 8 show as "3/8".
void CrewStatsView::SetCrewStats(int hiredCrewCount, int availableCrewCount) {
    _crewStatsText->SetText(Format("{0}/{1}", hiredCrewCount, availableCrewCount));
}

void CrewStatsMediator::Start() {
    Refresh();
    _beds->OnTotalSleepLocationsCountChange.Add(this, &CrewStatsMediator::Refresh);
    _crewService->OnCrewStatusChanged.Add(this, &CrewStatsMediator::Refresh);
    _crewService->OnDiscarded.Add(this, &CrewStatsMediator::Refresh);
}

// Undoes each subscription made in Start, so that no event calls a destroyed mediator. One added
// there needs its removal here.
void CrewStatsMediator::OnDestroy() {
    _beds->OnTotalSleepLocationsCountChange.RemoveAll(this);
    _crewService->OnCrewStatusChanged.RemoveAll(this);
    _crewService->OnDiscarded.RemoveAll(this);
}

// Unassigned members aren't in the first number, so hiring someone without giving them a seat
// leaves it unchanged.
void CrewStatsMediator::Refresh() {
    if (_view) _view->SetCrewStats(_station->AllAssignedCrewCount(), _beds->TotalSleepLocationsCount());
}

UiNode<CrewStatsView> CrewStats(Ui parent) {
    const kit::Figure chip = kit::Chip(parent, "UI/Icons/ui_icn_bed");
    const auto view = chip.Root.Named("CrewStats").Add<CrewStatsView>(chip.Value);
    // The mediator sits on the view's own object.
    view.GetObject().AddComponent<CrewStatsMediator>(Ref<CrewStatsView>(view));
    return view;
}

}  // namespace orbika::crew
