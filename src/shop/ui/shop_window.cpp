/*
 * Builds the shop page and runs it while it is open. Build lays out the chest tiles and a fixed
 * set of gem tiles once, and each opening then fills them from the options through InitLootBoxes
 * and Redraw. A press on a chest travels from its tile through the tile's options to the window's
 * OnPurchaseAction, where the opener handles the purchase and the window briefly locks its input.
 * Loot box updates run the same fill again. OnDisable takes back what OnEnable subscribed, so the
 * two have to be changed together.
 */
#include "shop/ui/shop_window.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/controls/scroll_view.h"
#include "engine/data/date_time.h"
#include "engine/tweens/tweens.h"
#include "framework/services/localization.h"
#include "framework/utilities/scroll_rect_extensions.h"
#include "platform/log.h"
#include "sdk/api/menu_analytics.h"
#include "shop/ui/shop_art.h"
#include "ui/api/toasts.h"
#include "ui/windows/window_frames.h"

namespace orbika::shop {
namespace {

// The tiles are built once and never added to. With 7 offers, tiles 0 to 6 are filled and 7 and 8
// hidden; with 12 offers, the last three are not shown.
constexpr int kGemsEntriesToShow = 9;
constexpr Vec2 kGemTileSize{316, 430};
constexpr float kInputLockSeconds = 0.5f;

// The marker goes into the column where the section starts and is what MoveToSection later scrolls
// to, so call this before adding the section's tiles.
void AddSection(Ui column, eShopSection type, kit::Wording heading, std::vector<Ref<ShopSectionView>>& sections) {
    const Ui marker = column.Child(std::string(type == eShopSection::Gems ? "Gems" : "Lootboxes") + "Section");
    sections.push_back(marker.Add<ShopSectionView>(type));
    kit::Section(marker.Column(), std::move(heading));
}

UiNode<Image> ChestCard(Ui parent, EChestType type) {
    const auto card = kit::Card(parent).Named(std::string(EnumName(type)) + "Chest");
    // Both chest tile builders fetch the ButtonExtended from this card without a null check, so
    // the card has to be made pressable here first.
    kit::Pressable(card);
    return card;
}

Ref<LootBoxTimerView> FreeChestTile(Ui column) {
    const auto card = ChestCard(column, EChestType::Free).Height(300);
    const Ui row = card.Row(theme::kGap).Pad(theme::kGap);
    kit::Icon(row, ChestPicture(EChestType::Free), 250);
    const Ui texts = row.Child("Texts").Grow().Column(theme::kGapSmall, Anchor::kLeft);
    kit::Heading(texts, kit::Term(ShopExtensions::GetChestLocalizationKey(EChestType::Free)), TextAlign::Left);

    // Only the price label is set. The free chest never swaps between a key and gems, so the icon
    // and sprite fields keep their defaults.
    LootBoxView::Widgets tile;
    const auto price = kit::Chip(texts, "UI/Icons/ui_icn_chest", kit::Term("Shop/chest_free_price"));
    tile.PriceLabel = price.Value;
    // Each state is its own object in the tile, which lets the timer view switch between ready,
    // video and countdown by showing one and hiding the others.
    LootBoxTimerView::States states;
    states.ActiveState = kit::Label(texts, kit::Term("Shop/chest_free_ready"), theme::kHeading, theme::kTextGood)
                             .Named("FreeReady")
                             .GetObject();
    const auto video = kit::Amount(texts, "UI/Icons/ui_icn_video", kit::Term("Shop/chest_video_ready"));
    states.RvState = video.Root.Named("VideoReady").GetObject();
    const Ui locked = texts.Child("Locked").Row(theme::kGapSmall);
    states.InactiveState = locked.GetObject();
    kit::Icon(locked, "UI/Icons/ui_icn_clock", 56);
    states.Countdown = kit::Number(locked, {}, TextAlign::Left).Named("Countdown");
    states.CheckCollected = kit::Icon(card, "UI/Icons/ui_icn_check", 72).At(Anchor::kTopRight, -16, -16).GetObject();

    const auto view = card.Add<LootBoxTimerView>(tile, states);
    card->GetObject().GetComponent<ui::ButtonExtended>()->OnClick.Add(&*view, &LootBoxView::OnLootBoxClickHandler);
    return view;
}

// The key completes the icon's path: "key_gold" gives "UI/Icons/ui_icn_key_gold". The same path
// goes to the chip and to the view, which also gets the gem sprite for when gems are the price.
Ref<LootBoxView> KeyChestTile(Ui row, EChestType type, const char* key) {
    const auto card = ChestCard(row, type).Grow().Height(470);
    const Ui column = card.Column(theme::kGapSmall).Pad(theme::kGap);
    kit::Icon(column, ChestPicture(type), 250);
    kit::Heading(column, kit::Term(ShopExtensions::GetChestLocalizationKey(type)));
    const auto price = kit::Chip(column, std::string("UI/Icons/ui_icn_") + key);
    const auto view = card.Add<LootBoxView>(LootBoxView::Widgets{
        .PriceLabel = price.Value,
        .CurrencyIcon = price.Icon,
        .KeySprite = std::string("UI/Icons/ui_icn_") + key,
        .CurrencySprite = "UI/Icons/ui_icn_hc",
    });
    card->GetObject().GetComponent<ui::ButtonExtended>()->OnClick.Add(&*view, &LootBoxView::OnLootBoxClickHandler);
    return view;
}

// The picture and texts start empty, and Init fills them once the offers are known. The index only
// serves the object's name, so the first tile is "GemPack0".
Ref<ShopOfferItemView> GemTile(Ui grid, int index) {
    const auto card = kit::Card(grid).Named("GemPack" + std::to_string(index));
    const auto button = kit::Pressable(card);
    const Ui column = card.Column(4).Pad(theme::kGapSmall);
    ShopOfferItemView::Widgets widgets;
    widgets.Button = button;
    widgets.Icon = column.Picture({}).Size(220, 176);
    widgets.Amount = kit::Outlined(column, {}, 48);
    widgets.Title = kit::Heading(column);
    widgets.Description = kit::Caption(column);
    return card.Add<ShopOfferItemView>(widgets);
}

// A picture of the gem packs comes from the tuning, so it may only name one of the packaged assets.
bool IsPackagedPath(const std::string& path) {
    // Checks the form of the path and not whether the asset exists. "UI/Icons/ui_icn_hc" passes,
    // while an empty path, "/a/b", "C:/a" and "a/../b" are refused. Two dots in a row are refused
    // anywhere, even inside a file name.
    return !path.empty() && path.front() != '/' && path.find('\\') == std::string::npos &&
           path.find(':') == std::string::npos && path.find("..") == std::string::npos;
}

}  // namespace

// Gem packs

Event<>& ShopOfferItemView::OnPressed() { return _widgets.Button->OnClick; }

void ShopOfferItemView::Init(const std::string& productId) {
    // An earlier redraw with fewer offers may have hidden this tile, so it has to be shown again.
    GetObject().SetActive(true);
    _widgets.Button->SetInteractable(true);
    const std::optional<IAPOffer> offer = _catalogue->GetProductConfig(productId);
    if (!offer) return;
    // Only the first payout is shown: payouts of 500 and 20 read "500". The empty check matters
    // because front() on an empty list is undefined.
    _widgets.Amount->SetText(offer->Payouts.empty() ? "" : std::to_string(offer->Payouts.front().Amount));
    _widgets.Title->SetText(_localization->GetTranslation(offer->TitleLocKey));
    _widgets.Description->SetText(_localization->GetTranslation(offer->DescriptionLocKey));
    if (IsPackagedPath(offer->ResourceIconPath)) {
        _widgets.Icon->SetSprite(Sprite(offer->ResourceIconPath));
    } else {
        Log::Warning("The gem pack {} names a picture outside the game: {}", productId, offer->ResourceIconPath);
        _widgets.Icon->SetSprite(Sprite("UI/Icons/ui_icn_hc"));
    }
}

void ShopOfferItemView::Hide() { GetObject().SetActive(false); }

// The window

void ShopWindowView::Build(Ui root) {
    const kit::Frame page = ui::PageFrame(root, kit::Term("Shop/title"));
    Widgets widgets;
    // Sits on the root and not on a section, so one switch locks the controls of the whole window.
    widgets.InputLock = root.Add<CanvasGroup>();
    const kit::Scroll scroll = kit::ScrollList(page.Body, theme::kGap);
    widgets.Scroll = scroll.View;
    const Ui items = scroll.Items;

    // The order of these calls is the order on the page. Each marker must come right before its
    // own tiles, or scrolling to the section would land in the wrong place.
    AddSection(items, eShopSection::Lootboxes, kit::Term("Shop/section_chests"), widgets.Sections);
    widgets.LootBoxFree = FreeChestTile(items);
    const Ui keyChests = items.Child("KeyChests").Row(theme::kGap);
    widgets.LootBoxTitanium = KeyChestTile(keyChests, EChestType::Titanium, "key_titanium");
    widgets.LootBoxGolden = KeyChestTile(keyChests, EChestType::Gold, "key_gold");

    AddSection(items, eShopSection::Gems, kit::Term("Shop/section_gems"), widgets.Sections);
    const Ui grid = items.Child("GemPacks").Grid(3, kGemTileSize, theme::kGap);
    for (int i = 0; i < kGemsEntriesToShow; ++i) widgets.GemTiles.push_back(GemTile(grid, i));

    ui::AddWindow<ShopWindowView>(root, page, widgets).IsFullScreenWindow = true;
}

// Subscribes to the window's own controls, which live as long as it does, so once is enough. What
// belongs to a single opening is added in OnEnable instead.
void ShopWindowView::OnCreate() {
    BaseAnimatedWindow::OnCreate();
    if (CloseButton) CloseButton->OnClick.Add(this, &ShopWindowView::OnClose);
    for (const Ref<ShopOfferItemView>& tile : _widgets.GemTiles)
        tile->OnPressed().Add(this, &ShopWindowView::OnGemOfferPressed);
    // Waits for the opening animation to finish before scrolling to the requested section.
    CompleteShowEvent.Add(this, &ShopWindowView::ViewDidAppear);
}

void ShopWindowView::OnEnable() {
    BaseWindow::OnEnable();
    // The last opening may have ended with the input locked, and OnClose leaves the close button
    // disabled, so both are reset here.
    _widgets.InputLock->SetInteractable(true);
    if (CloseButton) CloseButton->SetInteractable(true);
    Options()->OnPurchaseAction.Add(this, &ShopWindowView::OnPurchasePressed);
    // Without offers the window stops here and _isShown stays false, so OnDisable will not remove
    // subscriptions that were never made. Redraw relies on this check, since it reads the offers
    // without one.
    if (!Options()->GemOffers) return;

    InitLootBoxes();
    Redraw();
    if (_critEvents) _critEvents->AddCriticalEventStartCondition(this);
    if (_tutorials) _tutorials->AddTutorialStartCondition(this);
    _lootBoxes->OnLootBoxUpdate.Add(this, &ShopWindowView::Initialize);
    _notEnoughGems->AddListener(this, &ShopWindowView::NotEnoughGemsHandler);

    // Made anew for each opening and kept, so that the close event carries the same id as the open
    // event.
    _popupId = DateTime::Now().ToString();
    _analytics->OnNavigationOpen(_popupId, "ShopWindowView", Options()->Trigger);
    _analytics->OnNavigationEvent("ShopWindowView:OPEN");
    _isShown = true;
}

void ShopWindowView::OnDisable() {
    if (Options()) Options()->OnPurchaseAction.RemoveAll(this);
    // Reads the flag and clears it in one step, so the subscriptions are removed once even if this
    // runs again.
    if (std::exchange(_isShown, false)) {
        if (_critEvents) _critEvents->RemoveCriticalEventStartCondition(this);
        if (_tutorials) _tutorials->RemoveTutorialStartCondition(this);
        _lootBoxes->OnLootBoxUpdate.RemoveAll(this);
        _notEnoughGems->RemoveListeners(this);
    }
    // A scroll still running would go on moving the page after the window has closed.
    _scroll.Kill();
    _hideNotification->Dispatch(this);
    if (Options() && Options()->OnDisableAction) Options()->OnDisableAction();
    _analytics->OnNavigationClose(_popupId, "close");
    _analytics->OnNavigationEvent("ShopWindowView:CLOSE");
    // The base goes last here and first in OnEnable, so the window's own cleanup runs before the
    // base's.
    WithOptions::OnDisable();
}

void ShopWindowView::Initialize() {
    InitLootBoxes();
    Redraw();
}

// Rebuilds the options of all three tiles from catalogue entries 0, 1 and 2. LootBoxCatalogue is
// read without a null check, so an opener that sets GemOffers must set it too. Only the free chest
// gets its save, which is read anew on each call and so follows every loot box update.
void ShopWindowView::InitLootBoxes() {
    const auto& catalogue = Options()->LootBoxCatalogue->Catalogue;
    const auto optionsFor = [&](size_t index, std::string cost, bool withSave) {
        auto options = std::make_shared<LootBoxOptions>();
        options->Cost = std::move(cost);
        options->Config = catalogue.at(index);
        if (withSave) options->Save = _lootBoxes->GetSave(options->Config);
        // Looks the options up at the moment of the press instead of capturing them, so a press
        // after they are gone does nothing.
        options->OnPurchaseAction = {this, [this](LootBoxConfig config) {
                                         if (Options()) Options()->OnPurchaseAction.Invoke(config);
                                     }};
        return options;
    };
    if (_widgets.LootBoxFree) _widgets.LootBoxFree->Init(optionsFor(0, {}, true), *_rewards);
    if (_widgets.LootBoxTitanium) _widgets.LootBoxTitanium->Init(optionsFor(1, "10/1", false), *_rewards);
    if (_widgets.LootBoxGolden) _widgets.LootBoxGolden->Init(optionsFor(2, "1/1", false), *_rewards);
}

void ShopWindowView::Redraw() {
    const std::vector<IAPOffer>& offers = *Options()->GemOffers;
    for (size_t i = 0; i < _widgets.GemTiles.size(); ++i) {
        if (i < offers.size())
            _widgets.GemTiles[i]->Init(offers[i].ProductId);
        else
            _widgets.GemTiles[i]->Hide();
    }
    // The elements of a braced list must share one type, so the free chest's timer view is
    // converted to the base reference.
    for (const Ref<LootBoxView>& tile :
         {Ref<LootBoxView>(_widgets.LootBoxGolden), _widgets.LootBoxTitanium, Ref<LootBoxView>(_widgets.LootBoxFree)})
        if (tile) tile->Redraw();
    // Comes after every tile has been shown, hidden or filled, so one pass covers all the changes.
    Layout::Flush();
}

// Finds the first marker of the section and moves the page until that marker is centred. None, or
// a section without a marker, leaves the page where it is.
void ShopWindowView::MoveToSection(eShopSection section) {
    if (section == eShopSection::None) return;
    const auto marker = std::find_if(_widgets.Sections.begin(), _widgets.Sections.end(),
                                     [&](const Ref<ShopSectionView>& view) { return view->Type == section; });
    if (marker == _widgets.Sections.end()) return;

    // A marker near either end cannot be centred without scrolling past the page, so a target of
    // 1.2 becomes 1 and one of -0.1 becomes 0.
    const float target = std::clamp(framework::ScrollRectExtensions::GetNormalizedPositionToCenter(
                                        *_widgets.Scroll, RectTransform::Of((*marker)->GetObject())),
                                    0.0f, 1.0f);
    // Dragging is off during the animation, since a finger and the tween would otherwise both set
    // the position. On completion it is turned back on, and StopMovement drops any leftover speed.
    _widgets.Scroll->Vertical = false;
    const Ref<ScrollView> scroll = _widgets.Scroll;
    _scroll = Tweens::Value(scroll->NormalizedPosition(kVertical), target, kDurationScrollAnimation, this,
                            [scroll](float position) { scroll->SetNormalizedPosition(kVertical, position); })
                  .OnComplete(this, [this] {
                      _widgets.Scroll->Vertical = true;
                      _widgets.Scroll->StopMovement();
                  });
}

// Blocks the window for half a second, so a quick second tap cannot start another action. The
// unlock is posted with the window as its owner.
void ShopWindowView::OnAnyButtonClicked() {
    _widgets.InputLock->SetInteractable(false);
    World::Current().Post({this, [this] { _widgets.InputLock->SetInteractable(true); }}, kInputLockSeconds);
}

// No store sells the gem packs, so a tap on one says so, where a store would take over.
void ShopWindowView::OnGemOfferPressed() {
    OnAnyButtonClicked();
    _showNotification->Show(this, _localization->GetTranslation("Shop/gems_unavailable"),
                            ui::AlertNotificationType::Info);
}

// Besides the message, it takes the player to the gem packs on the same page.
void ShopWindowView::NotEnoughGemsHandler() {
    _showNotification->Show(this, _localization->GetTranslation("Shop/notification_not_enough_gems"),
                            ui::AlertNotificationType::Error);
    MoveToSection(eShopSection::Gems);
}

void ShopWindowView::OnClose() {
    // Disabled before the callback runs, so a second tap cannot ask to close twice. The closing
    // itself is left to the opener's OnCloseAction.
    if (CloseButton) CloseButton->SetInteractable(false);
    if (Options() && Options()->OnCloseAction) Options()->OnCloseAction();
}

}  // namespace orbika::shop
