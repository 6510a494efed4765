/*
 * Builds and fills one rank's entry: a badge, a grid of module counts and a tail that joins it to
 * the entry above. Build makes a panel for each type in kProgressionModuleTypes, and the first
 * Init gathers them into a map by type. Init then shows counts against limits for a reached rank,
 * or just the increases for a later one. Once FixTailRenderOrdering has moved the tail out of the
 * entry, OnDestroy has to remove it separately.
 */
#include "station/ui/popups/progression_item.h"

#include "station/api/module_assets.h"
#include "station/ui/builder_texts.h"
#include "ui/kit/kit.h"

namespace orbika::station {
namespace {

// Init picks one set for the entry's images, while SetStats and SetStatsDelta each take the Stats
// colour of their own set.
struct RankEntryColors {
    Color Background;
    Color Gloss;
    Color Stats;
    Color Tail;
};

constexpr RankEntryColors kReachedRank{Color::Hex(0x27479A), Color::Hex(0x3D6FE0), theme::kText, theme::kCyan};
constexpr RankEntryColors kFutureRank{theme::kRaised, theme::kLine, theme::kTextSecondary, theme::kLine};

}  // namespace

void UIResourceInfoPanelView::Set(Sprite sprite, std::string_view label, Color color) {
    ShowSprite(*_resourceIcon, std::move(sprite));
    _resourceIcon->SetColor(color);
    _labelText->SetText(label);
    _labelText->SetColor(color);
}

void UIProgressionInfoItem::Build(SceneObject& root) {
    constexpr float kBadgeWidth = 190;
    constexpr float kInset = 14;
    const Ui entry = Ui(root).Height(230);
    Widgets widgets;

    // Centred on the badge, at x = 14 + 190 / 2 = 109. The pivot is at the bottom and sits 1 below
    // the entry's top edge, so the tail grows upward when Init sets its length. A length of 38
    // crosses a gap of 36 and reaches 1 into the entry above.
    const auto tail = entry.Picture({}).Named("Tail").At(Anchor::kTopLeft, kInset + kBadgeWidth / 2, -1).Size(20, 0);
    tail.GetRectTransform().SetPivot(Anchor::kBottom);
    // It ends up as a child of the list.
    tail.GetObject().GetOrAddComponent<LayoutElement>().SetIgnoreLayout(true);
    widgets.TailImage = tail;
    widgets.BackgroundImage = entry.Picture(kit::art::kRounded).Named("Background");
    widgets.Outline = entry.Picture(kit::art::kOutline, theme::kCyan);

    const auto badge = entry.Picture(kit::art::kRounded).Named("Badge").Left(kBadgeWidth, Edges::All(kInset));
    widgets.GlossImage = badge;
    widgets.LevelText = kit::Label(badge, {}, theme::OneLine(34)).Top(52, {.Top = 6});
    widgets.LevelImage = kit::Icon(badge, {}, 132).At(Anchor::kBottom, 0, 10);
    widgets.LockIconObject = kit::Icon(badge, "UI/Icons/ui_icn_lock").At(Anchor::kBottomRight, 2, 4).GetObject();

    // Seven types in rows of four make two rows of 88, together 176, which is the entry's 230 less
    // 27 above and below. The left edge clears the badge and an inset on either side of it: 190 +
    // 2 * 14 = 218.
    const Ui stats = entry.Child("Stats").Stretch({kBadgeWidth + 2 * kInset, 27, kInset, 27}).Grid(4, {156, 88});
    for (const EModuleType type : kProgressionModuleTypes) {
        const kit::Figure stat = kit::Amount(stats, {});
        stat.Icon.Size(60);
        stat.Value->SetFontSize(36);
        stat.Root.Named(EnumName(type)).Add<UIResourceInfoPanelView>(type, stat.Icon, stat.Value);
    }

    entry.Add<UIProgressionInfoItem>(widgets);
}

void UIProgressionInfoItem::Initialize() {
    // Inactive panels are included, so one that is switched off still gets its place in the map.
    for (const auto& panel : GetObject().GetComponentsInChildren<UIResourceInfoPanelView>(Search::IncludeInactive)) {
        _requiredStatPanels.Set(panel->ForModuleType(), panel);
    }
}

void UIProgressionInfoItem::Init(const LevelProgressionInfoAttributes& attributes) {
    // An empty map marks the first Init, so the children are searched once and not at each call.
    if (_requiredStatPanels.empty()) Initialize();

    const RankEntryColors& colors = attributes.IsActive ? kReachedRank : kFutureRank;
    _widgets.LockIconObject->SetActive(!attributes.IsActive);
    _widgets.BackgroundImage->SetColor(colors.Background);
    _widgets.GlossImage->SetColor(colors.Gloss);
    _widgets.Outline->SetEnabled(attributes.IsActive);
    _widgets.TailImage->SetColor(colors.Tail);
    // The first entry has nothing above it to join.
    _widgets.TailImage->SetEnabled(!attributes.IsFirst);
    _widgets.TailImage->GetRectTransform().SetSize(kVertical, attributes.TailLength);

    // Ahead of the stats, because SetStat looks up the icon's path in this cache.
    _spritesStringCache = attributes.SpritesStrings;
    attributes.IsActive ? SetStats(attributes) : SetStatsDelta(attributes.DiffData);

    _widgets.LevelText->SetText(attributes.Localization->GetLocale("Menus/label_level_num", ""));
    ShowSprite(*_widgets.LevelImage, attributes.RankSprite);
}

void UIProgressionInfoItem::SetStats(const LevelProgressionInfoAttributes& attributes) {
    for (const auto& [type, limit] : attributes.LevelData.ModuleConfig) {
        // The count stops at the limit: 7 built against a limit of 5 reads as 5 out of 5.
        const int built = std::min(attributes.ModulesBuiltData.GetOr(type), limit);
        SetStat(type, OutOfText(built, limit), kReachedRank.Stats);
    }
}

// Only what the rank adds: a type whose limit stays as it was shows nothing.
void UIProgressionInfoItem::SetStatsDelta(const ModuleCounts& diff) {
    // Switches all panels off first; SetStat switches on again those with an increase, so 2 more
    // of a type shows as +2.
    for (const auto& [type, panel] : _requiredStatPanels) {
        if (panel) panel->GetObject().SetActive(false);
    }
    for (const auto& [type, increase] : diff) {
        if (increase > 0) SetStat(type, Format("+{0}", increase), kFutureRank.Stats);
    }
}

void UIProgressionInfoItem::SetStat(EModuleType type, std::string_view label, Color color) {
    // A type outside kProgressionModuleTypes has no panel and is passed over.
    const Ref<UIResourceInfoPanelView> panel = _requiredStatPanels.GetOr(type);
    if (!panel) return;
    panel->GetObject().SetActive(true);
    panel->Set(DataAssetsHelper::GetIcon(_spritesStringCache.GetOr(type)), label, color);
}

void UIProgressionInfoItem::FixTailRenderOrdering() {
    SceneObject& tail = _widgets.TailImage->GetObject();
    tail.SetParent(GetObject().Parent());
    // The first sibling is drawn first, and so under the entries that follow it in the list.
    tail.SetAsFirstSibling();
    _isTailFixed = true;
}

void UIProgressionInfoItem::OnDestroy() {
    // Once moved, the tail is a child of the list and would outlive its entry. Until then it goes
    // with the entry and needs no step of its own.
    if (_isTailFixed && _widgets.TailImage) _widgets.TailImage->GetObject().DestroyImmediate();
}

}  // namespace orbika::station
