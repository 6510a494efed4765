/*
 * Lays out the catalogue's two kinds of card and runs them. A static `Build` makes the widgets and
 * attaches the component that holds them; `Init` then fills the front through `ShowModule`, which
 * also stores the data for later taps. On an available card `Init` also picks a state, whose tap
 * handler raises `OnClickAction` or explains the refusal and reports it. The info button reads the
 * stored data, so `Init` has to come before a press.
 */
#include "station/ui/catalogue/catalogue_cards.h"

#include <algorithm>

#include "balance/api/currencies.h"
#include "sdk/api/station_analytics.h"
#include "station/api/module_assets.h"
#include "station/api/requirements_helper.h"
#include "station/api/robots.h"
#include "station/api/station_config_provider.h"
#include "station/api/station_signals.h"
#include "station/ui/builder_texts.h"
#include "station/ui/popups/requirements_popup.h"
#include "ui/kit/kit.h"

namespace orbika::station {
namespace {

constexpr float kCardInset = 14;

// The front that both kinds share. The picture runs from 14 to 14 + 280 = 294, the name starts at
// 298 and the text at 348. The text stops 112 above the bottom, which clears the available card's
// footer: 84 high and raised by 26, it takes 110.
void AddCardFront(Ui card, CatalogueCard::Face& face) {
    const auto backing = card.Picture(kit::RaritySprite(theme::Tier::Common)).Top(280, Edges::All(kCardInset));
    face.BackgroundImage = backing;
    face.PreviewImage = backing.Picture({}).Named("Preview").Stretch({24, 20, 24, 14});
    face.ModuleNameLabel = kit::Heading(card).Top(52, {kCardInset, 298, kCardInset, 0});
    face.DescriptionText = kit::Label(card, {}, {.Size = theme::kSmallestText}, theme::kTextSecondary)
                               .Stretch({kCardInset, 348, kCardInset, 112});
}

// These lie over the card rather than in it, so that they neither press it nor squash with it.
void AddCardBack(Ui root, CatalogueCard::Face& face) {
    const auto info = kit::IconButton(root, kit::art::kInfo, kit::ButtonColor::Navy, 68);
    face.InfoButton = info.Named("Info").At(Anchor::kTopRight, -26, -26);
    face.ConditionPanel = UIStationModuleConditionPanel::AddTo(root);
}

}  // namespace

// Both kinds

void CatalogueCard::OnEnable() {
    _face.InfoButton->OnClick.Add(this, &CatalogueCard::OnInfoRequest);
    // An enabled card starts with its front showing, even if it was disabled while turned over.
    _face.ConditionPanel->Hide();
}

void CatalogueCard::OnDisable() { _face.InfoButton->OnClick.Clear(); }

void CatalogueCard::ShowModule(const CatalogDisplayData& data, Sprite picture, std::string_view description) {
    // A copy, because the caller's data may be a temporary, as it is when the window refills a
    // locked row.
    _itemData = data;
    ShowSprite(*_face.PreviewImage, std::move(picture));
    _face.ModuleNameLabel->SetText(FirstWord(_localization->GetTranslation(data.Configuration->Name)));
    _face.DescriptionText->SetText(description);
}

void CatalogueCard::OnInfoRequest() {
    // The number of robots required is left at its default of 1. Free robots are counted at the
    // press, while the module's own figures date from the last `Init`.
    _face.ConditionPanel->Show({
        .IsLocked = IsLocked(),
        .TimeToBuild = _itemData.ConstructionTime,
        .RequiredCommandModuleLevel = RankToShow(),
        .ShapeSize = static_cast<int>(_itemData.Configuration->Shape.size()),
        .NumberOfWorkersAvailable = _robots->FreeBotsCount(),
        .ConsumablePowerAmount = _itemData.ResourcesConsumption,
    });
}

// A type that is available

struct UIStationModuleCatalogueItem::Look {
    Color Heading;
    theme::Tier Background;
    // The usual price strip; a look gives these two only where it differs.
    Color Bottom = theme::kInk;
    Color Footer = theme::kTextGold;
};

void UIStationModuleCatalogueItem::Build(SceneObject& root) {
    const auto card = kit::Card(root).Named("Select").Pivot(Anchor::kCenter);
    Face face;
    Widgets widgets;
    AddCardFront(card, face);
    widgets.SelectItemButton = card.Add<SelectItemButtonView>(kit::Pressable(card));

    const kit::Figure heading = kit::Chip(card, {});
    heading.Root.At(Anchor::kTopLeft, 26, -26).FitWidth();
    widgets.HeadingIcon = heading.Icon;
    widgets.HeadingText = heading.Value;

    const auto bottom = card.Picture(kit::art::kRounded).Named("Footer").Bottom(84, {20, 0, 20, 26});
    widgets.BottomBackImage = bottom;
    widgets.FooterText = kit::Label(bottom, {}, theme::OneLine(46));

    AddCardBack(root, face);
    // Added last, because it takes the filled sets of widgets, and to the root, because that is
    // where the window looks for the `ICatalogItem`.
    root.AddComponent<UIStationModuleCatalogueItem>(face, widgets);
}

void UIStationModuleCatalogueItem::Init(const CatalogDisplayData& data, balance::ICurrencyBalance& balance,
                                        Callback<std::string> onShowAlert) {
    using Self = UIStationModuleCatalogueItem;
    using theme::Tier;
    constexpr Look kDefault{theme::kTextGood, Tier::Rare};
    constexpr Look kNotEnoughCash{theme::kText, Tier::Common, theme::kInk, theme::kTextGold.WithAlpha(0.7f)};
    constexpr Look kMaxed{theme::kTextBad, Tier::Legendary, theme::kAmber, theme::kInk};
    constexpr Look kLimited{theme::kTextBad, Tier::Common};

    const StationModuleConfig& config = *data.Configuration;
    // The module's id keeps the marks of different types apart.
    MarkForTutorial(_widgets.SelectItemButton->GetObject(), "UIBuildSelectItemButton_" + config.Id);
    ShowModule(data, DataAssetsHelper::GetBuildIcon(config), _localization->GetTranslation(config.Description));
    ShowSprite(*_widgets.HeadingIcon, DataAssetsHelper::GetIcon(config));
    _widgets.HeadingText->SetText(OutOfText(data.BuildNumber, data.MaximumAllowed));
    _widgets.FooterText->SetText(CashText(data.ConstructionCost));
    _onShowAlert = std::move(onShowAlert);

    // The order matters, since a full type is refused whatever the balance. With 3 built of 3, the
    // card is maxed at the last level and limited below it. With 2 of 3 and a price of 500, a
    // balance of 400 is not enough and one of 500 can buy. The balance is read just once, so the
    // window checks the price again on a tap.
    if (data.HasReachedMaximum() && data.LastLevelOfCommandModule) {
        SetState(kMaxed, &Self::OnMaxed);
        // Replaces the price written above, which the other states keep.
        _widgets.FooterText->SetText(_localization->GetTranslation("Menus/button_label_maxed"));
    } else if (data.HasReachedMaximum()) {
        SetState(kLimited, &Self::OnCommandModuleRequirements);
    } else if (balance.GetCurrency<balance::SoftCurrency>().Amount() < data.ConstructionCost) {
        SetState(kNotEnoughCash, &Self::OnNotEnoughCash);
    } else {
        SetState(kDefault, &Self::OnSelect);
    }
}

// Colours and tap handler change together, so that what a card shows matches what a tap does.
void UIStationModuleCatalogueItem::SetState(const Look& look, void (UIStationModuleCatalogueItem::*onTap)()) {
    _widgets.HeadingText->SetColor(look.Heading);
    _face.BackgroundImage->SetSprite(kit::RaritySprite(look.Background));
    _widgets.BottomBackImage->SetColor(look.Bottom);
    _widgets.FooterText->SetColor(look.Footer);
    _widgets.SelectItemButton->SetButtonClickHandler({this, onTap});
}

// The override has to call the base, or the info button would keep its listener. The tap handler
// is set in `Init`, not in `OnEnable`, so a card enabled again needs another `Init`.
void UIStationModuleCatalogueItem::OnDisable() {
    _widgets.SelectItemButton->RemoveAllListeners();
    CatalogueCard::OnDisable();
}

void UIStationModuleCatalogueItem::OnNotEnoughCash() {
    _onShowAlert(_localization->GetTranslation("Menus/not_enough_cash_notification"));
    ReportFailure("lack_of_soft_currency");
}

void UIStationModuleCatalogueItem::OnMaxed() {
    const std::string name = RequirementsHelper::ModuleTypeToModuleName(_itemData.Configuration->ModuleType);
    _onShowAlert(_localization->GetLocale("Menus/max_modules_notification", name));
    ReportFailure("max_modules");
}

// A higher level can lift this limit, so the answer is a popup that leads to the command module
// and not a plain alert. The report carries the current level: at level 3 it reads
// "too_low_command_module_level=3".
void UIStationModuleCatalogueItem::OnCommandModuleRequirements() {
    ReportFailure(Format("too_low_command_module_level={0}", CurrentCommandModuleLevel()));

    const StationModuleConfig& config = *_itemData.Configuration;
    const auto options = std::make_shared<RequirementsBuildPopupWindowOptions>();
    options->ModuleIndex = _itemData.BuildNumber;
    options->PreviewDescription = config.Description;
    options->ModuleType = config.ModuleType;
    options->AmountMaxModules = _itemData.MaximumAllowed;
    // Worked out here because `DesiredStationLevel` is 0 when no level allows one more.
    options->RequiredCommandModuleLevel = GetRequiredCommandModuleLevel();
    options->ModulePreview = DataAssetsHelper::GetBuildIcon(config);
    options->OpenCommandModuleAction = {this, &UIStationModuleCatalogueItem::SelectCommandModule};
    _openWindow->Open<RequirementsBuildPopupWindow>(
        {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Queued});
}

void UIStationModuleCatalogueItem::ReportFailure(const std::string& reason) {
    _analytics->OnModuleBuildFail(_itemData.Configuration->Id, _itemData.Configuration->ModuleType, reason);
}

// The first level whose limit passes the modules of the kind that stand, which a published limit may be below; one past
// the top level when none does.
int UIStationModuleCatalogueItem::GetRequiredCommandModuleLevel() const {
    const EModuleType type = _itemData.Configuration->ModuleType;
    int level = CurrentCommandModuleLevel();
    // Say 2 stand at level 4, and the limits for levels 4, 5 and 6 are 2, 2 and 3. The loop passes
    // 4 and 5 and stops at 6. If 3 stood, the bar would be 3 and level 6 would be passed too.
    const int limit = std::max(_configProvider->GetModuleLimit(type, level), _itemData.BuildNumber);
    while (level <= kMaximumCommandModuleLevel && _configProvider->GetModuleLimit(type, level) <= limit) ++level;
    return level;
}

void UIStationModuleCatalogueItem::SelectCommandModule() {
    _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
    _selectCommandModule->Dispatch();
}

// A type that is locked

void UILockedModuleCatalogueItem::Build(SceneObject& root) {
    // A plain panel without a select button, so this card does not raise `OnClickAction`.
    const Ui card = kit::Panel(root).Named("Locked");
    Face face;
    AddCardFront(card, face);
    face.BackgroundImage->SetSprite("UI/Kit/well");
    face.DescriptionText->SetStyle(theme::kBody);
    face.DescriptionText->SetColor(theme::kTextGold);
    // With no footer to clear, the text may reach down to 40 from the bottom, 72 further than on
    // the other card.
    UiNode<Text>(face.DescriptionText).Stretch({kCardInset, 348, kCardInset, 40});
    kit::Icon(card, "UI/Icons/ui_icn_lock", 84).At(Anchor::kTopLeft, 26, -24);

    AddCardBack(root, face);
    root.AddComponent<UILockedModuleCatalogueItem>(face);
}

// The window may call this repeatedly on one card as the station changes, so it just replaces
// content and adds no listeners. The text is the list of requirements, not the module's
// description.
void UILockedModuleCatalogueItem::Init(const CatalogDisplayData& data, balance::ICurrencyBalance&,
                                       Callback<std::string>) {
    ShowModule(data, DataAssetsHelper::GetDisabledBuildIcon(*data.Configuration), data.RequirementsDescription);
}

int UILockedModuleCatalogueItem::RankToShow() const {
    // The first demand for a command module decides, and later ones are not looked at. Without one
    // the result is 0, for which the condition panel shows the current level.
    for (const Requirement& demand : _itemData.Configuration->Requirements) {
        const bool isRank =
            demand.TypeOfDemand == EDemandType::Module && demand.ModuleType == EModuleType::CommandModule;
        if (isRank) return demand.Level;
    }
    return 0;
}

}  // namespace orbika::station
