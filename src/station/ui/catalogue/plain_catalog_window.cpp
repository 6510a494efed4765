/*
 * Builds and fills the rows of a catalogue list, and slides the window that holds the list in from
 * below. Build assembles a row's scene objects and hands them to the item as one Widgets value;
 * Init then fills them from a CatalogDisplayData, and may do so again with new data. A tap on the
 * buy button goes out through OnClick with the configuration and cost that Init stored. The window
 * names a row's template in RowFor, and OnSelect lets a configuration through if its cost can be
 * met.
 */
#include "station/ui/catalogue/plain_catalog_window.h"

#include "balance/api/currencies.h"
#include "engine/scene/template.h"
#include "engine/tweens/ui_tweens.h"
#include "framework/format/string_formatter.h"
#include "station/api/module_assets.h"
#include "station/ui/builder_texts.h"
#include "ui/windows/window_frames.h"

namespace orbika::station {

// A row

void UIStationCatalogModuleItem::Build(SceneObject& root) {
    const Ui row = Ui(root).Background("UI/Kit/card").Height(250).Row(theme::kGap).Pad({20, 16, 28, 24});
    Widgets widgets;

    const Ui picture = kit::Well(row).Size(240, 206);
    widgets.BuildIcon = picture.Picture({}).Stretch(theme::kGapSmall);
    widgets.UnknownImage = kit::Icon(picture, "UI/Icons/ui_icn_question", 120);
    const auto badge = kit::Icon(picture, kit::art::kCircle, 76).At(Anchor::kTopLeft, -4, 4);
    widgets.IconBG = badge;
    widgets.Icon = kit::Icon(badge, {}, 56);

    const Ui texts = row.Child("Texts").Grow().Column(theme::kGapSmall);
    const Ui heading = texts.Child("Heading").Row(theme::kGapSmall);
    widgets.HeadingText = kit::Heading(heading, {}, TextAlign::Left).Grow();
    widgets.AvailabilityText = kit::Number(heading);
    widgets.DescriptionText = kit::Caption(texts, {}, TextAlign::Left);
    const auto requirements = kit::Label(texts, {}, {.Size = 32, .Align = TextAlign::Left}, theme::kTextGold);
    widgets.RequirementsText = requirements;
    // The panel is the label's own object, so switching it off hides the requirements and nothing
    // else.
    widgets.RequirementsPanel = requirements.GetObject();

    const Ui side = row.Child("Side").Size(230, 180);
    widgets.LockIcon = kit::Icon(side, "UI/Icons/ui_icn_lock", 110);
    // Time and button share a parent, so SetLocked can swap both for the lock with one call.
    const Ui group = side.Child("BuyGroup").Column(theme::kGapSmall, Anchor::kCenter);
    widgets.BuyButtonGroup = group.GetObject();
    widgets.BuildTimeText = kit::Caption(group);
    widgets.BuyButton = BuyButtonView::AddTo(group);

    // Comes last, because the item takes its widgets in the constructor; a reference filled in
    // after this line would not reach it.
    row.Add<UIStationCatalogModuleItem>(widgets);
}

void UIStationCatalogModuleItem::Start() {
    // Set once. OnClick reads _itemData at the tap, so a later Init changes what is sent without a
    // new handler.
    _widgets.BuyButton->SetButtonClickHandler({this, &UIStationCatalogModuleItem::OnClick});
}

// Puts the row in one of three states. A module that can be built shows its description and the
// buy group. One at its maximum shows the lock, with a message in place of the description. One
// that is not available shows the lock and its requirements. data.Configuration must be set, since
// it is dereferenced straight away.
void UIStationCatalogModuleItem::Init(const CatalogDisplayData& data, balance::ICurrencyBalance& balance,
                                      Callback<std::string>) {
    BuyButtonView& buy = *_widgets.BuyButton;
    MarkForTutorial(buy.GetObject(), "UIBuildBuyButton_" + data.Configuration->Id);
    _itemData = data;

    // Ahead of the rest: ShowModule writes the module's own description, which the maximum message
    // below replaces, and sets the badge's colour, whose alpha SetLocked then adjusts.
    ShowModule(*data.Configuration);
    _widgets.AvailabilityText->SetText(OutOfText(data.BuildNumber, data.MaximumAllowed));
    buy.SetPriceText(framework::ModifiedStringFormatter::ToIdleFormat(data.ConstructionCost));
    _widgets.BuildTimeText->SetText("<sprite=\"ui_icn_clock_s\" index=0>" +
                                    framework::StringFormatterExtension::ToHumanTimeFormat(data.ConstructionTime));

    if (data.HasReachedMaximum()) {
        _widgets.DescriptionText->SetText(_localization->GetTranslation("Menus/upgrade_command_message"));
    } else {
        balance::ICurrency& cash = balance.GetCurrency<balance::SoftCurrency>();
        buy.SetCurrencyState(cash, data.ConstructionCost);
        data.IsAvailable&& cash.Amount() > data.ConstructionCost ? buy.Activate() : buy.Deactivate();
    }
    SetLocked(data.HasReachedMaximum() || !data.IsAvailable);

    // Description and requirements take turns. At the maximum this is false even for an
    // unavailable module, so the maximum message stays in view.
    const bool showsRequirements = !data.HasReachedMaximum() && !data.IsAvailable;
    _widgets.DescriptionText->GetObject().SetActive(!showsRequirements);
    _widgets.RequirementsPanel->SetActive(showsRequirements);
    _widgets.RequirementsText->SetText(data.RequirementsDescription);
}

void UIStationCatalogModuleItem::ShowModule(const StationModuleConfig& config) {
    _widgets.UnknownImage->SetEnabled(config.IsUnknownModule);
    ShowSprite(*_widgets.BuildIcon, DataAssetsHelper::GetBuildIcon(config));
    ShowSprite(*_widgets.Icon, DataAssetsHelper::GetIcon(config));
    // A colour that cannot be parsed leaves the badge as it was.
    if (const auto color = ParseHtmlColor(config.IconBGColor)) _widgets.IconBG->SetColor(*color);
    _widgets.HeadingText->SetText(FirstWord(_localization->GetTranslation(config.Name)));
    _widgets.DescriptionText->SetText(_localization->GetTranslation(config.Description));
}

void UIStationCatalogModuleItem::SetLocked(bool isLocked) {
    constexpr float kLockAlphaLevel = 0.45f;
    _widgets.BuyButtonGroup->SetActive(!isLocked);
    _widgets.LockIcon->GetObject().SetActive(isLocked);

    const Ref<Graphic> dimmed[] = {_widgets.BuildIcon, _widgets.Icon, _widgets.IconBG, _widgets.HeadingText};
    for (const Ref<Graphic>& graphic : dimmed) {
        // Sets the alpha outright and keeps the colour, so locking twice still gives 0.45 and
        // unlocking gives 1.
        graphic->SetColor(graphic->GetColor().WithAlpha(isLocked ? kLockAlphaLevel : 1));
    }
}

// The window

void StationModulesCatalogWindow::Build(Ui root) {
    constexpr float kHeight = 1400;
    root.Bottom(kHeight);
    // Starts 1400 below its resting place, from where ShowAnimation moves it to 0.
    root->SetAnchoredPosition({0, -kHeight});
    const kit::Frame sheet = kit::BottomSheet(root, kit::Term("Builder/catalogue_title"), kHeight);
    ui::AddWindow<StationModulesCatalogWindow>(root, sheet, kit::ScrollList(sheet.Body).View);
}

Template StationModulesCatalogWindow::RowFor(const CatalogDisplayData& data) const {
    return {data.Configuration->Id + "-row", &UIStationCatalogModuleItem::Build};
}

void StationModulesCatalogWindow::OnSelect(const ModuleConfigPtr& config, double cost) {
    // If the cost cannot be met, the tap ends here and nothing is selected.
    if (CanAfford(cost)) Select(config);
}

Tween StationModulesCatalogWindow::ShowAnimation() {
    constexpr float kSeconds = 0.35f;
    GetObject().SetLocalScale(1);
    return Tweens::AnchoredMove(GetRectTransform(), {0, 0}, kSeconds);
}

Tween StationModulesCatalogWindow::HideAnimation() {
    constexpr float kSeconds = 0.25f;
    GetObject().SetLocalScale(1);
    // Down by the window's own height, which brings its top edge to where its bottom edge rests
    // when open.
    return Tweens::AnchoredMove(GetRectTransform(), {0, -GetRectTransform().Height()}, kSeconds);
}

}  // namespace orbika::station
