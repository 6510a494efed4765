/*
 * Builds and fills two reusable panels for popups, one describing a module and one pointing to a
 * required rank, and supplies the rank icons. Each AddTo lays out the widgets in a row and
 * attaches the view that holds them; the texts stay empty until SetData or Show is called.
 */
#include "station/api/requirement_views.h"

#include "station/ui/builder_texts.h"
#include "ui/kit/kit.h"

namespace orbika::station {

// An index outside the list gives an empty sprite instead of reading past the end: with the five
// rank icons, 0 to 4 are valid, while -1 and 5 come back empty.
Sprite SpriteCollection::GetSprite(int index) const {
    return index >= 0 && index < std::ssize(_sprites) ? _sprites[index] : Sprite();
}

const SpriteCollection& RankIcons() {
    // Built on the first call and shared by later ones, which is why a reference can be returned.
    static const SpriteCollection kIcons({"UI/Icons/ui_icn_rank_1", "UI/Icons/ui_icn_rank_2", "UI/Icons/ui_icn_rank_3",
                                          "UI/Icons/ui_icn_rank_4", "UI/Icons/ui_icn_rank_5"});
    return kIcons;
}

UiNode<ModuleBuildingPanel> ModuleBuildingPanel::AddTo(Ui column) {
    const Ui row = column.Child("Module").Row(theme::kPadding);
    Widgets widgets;

    const Ui frame = kit::RarityFrame(row, theme::Tier::Rare).Size(340, 300);
    widgets.PreviewImage = frame.Picture({}).Named("Preview").Stretch(18);

    const Ui texts = row.Child("Texts").Grow().Column(theme::kGapSmall);
    const Ui heading = texts.Child("Heading").Row(theme::kGapSmall);
    widgets.Title = kit::Heading(heading, {}, TextAlign::Left).Grow();
    widgets.Amount = kit::Chip(heading, "UI/Icons/ui_icn_module").Value;
    widgets.Description = kit::Body(texts, {}, TextAlign::TopLeft);
    widgets.Description->SetColor(theme::kTextSecondary);

    return row.Add<ModuleBuildingPanel>(widgets);
}

void ModuleBuildingPanel::SetData(std::string_view title, std::string_view description, int amount, int maxAmount,
                                  Sprite sprite) {
    _widgets.Title->SetText(title);
    _widgets.Description->SetText(description);
    _widgets.Amount->SetText(OutOfText(amount, maxAmount));
    ShowSprite(*_widgets.PreviewImage, std::move(sprite));
}

UiNode<UIRankingRequirementsPanelView> UIRankingRequirementsPanelView::AddTo(Ui column) {
    const Ui row = kit::Panel(column).Named("RankRequirement").Row(theme::kGap).Pad(theme::kGap);
    // Braced initializers run from left to right, so this order is also the order in which the
    // icon, text and button join the row.
    const Widgets widgets{
        .RankImage = kit::Icon(row, {}, 128),
        .RankingText = kit::Body(row, {}, TextAlign::Left).Grow(),
        .NavigationButton = kit::Button(row, kit::Term("Builder/go_to_command"), kit::ButtonColor::Blue).Named("Go"),
    };
    return row.Add<UIRankingRequirementsPanelView>(widgets);
}

void UIRankingRequirementsPanelView::Show(std::string_view hint, int rank, Callback<> navigationAction) {
    GetObject().SetActive(true);

    Event<>& click = _widgets.NavigationButton->OnClick;
    // Clearing first keeps a repeated Show from stacking actions. The second listener then clears
    // the event once tapped, so the action runs for one tap and needs another Show to be armed
    // again.
    click.Clear();
    click.Add(std::move(navigationAction));
    click.Add(this, [this] { _widgets.NavigationButton->OnClick.Clear(); });

    ShowRank(*_widgets.RankImage, rank);
    _widgets.RankingText->SetText(hint);
}

void UIRankingRequirementsPanelView::Hide() {
    _widgets.NavigationButton->OnClick.Clear();
    GetObject().SetActive(false);
}

}  // namespace orbika::station
