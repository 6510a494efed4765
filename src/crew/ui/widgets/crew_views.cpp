/*
 * Builds and redraws the small views from which crew windows are put together: needs,
 * productivity, progression, buttons, timer, bed counter and status texts. Free builder functions
 * lay out the nodes and hand Refs to a view, whose methods then write text, colours, sprites and
 * visibility from the data passed in. Many of those Refs are tested before use, so a window can
 * leave parts out. It also holds helpers the popups rely on, such as the payment test and the
 * price text. Buttons remember the action last set, so that a new one replaces it.
 */
#include "crew/ui/widgets/crew_views.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "crew/api/crew_member.h"
#include "crew/api/crew_member_extender.h"
#include "crew/api/crew_progression.h"
#include "engine/data/format.h"
#include "engine/data/numbers.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"
#include "framework/format/string_formatter.h"
#include "station/api/module_register.h"
#include "station/api/station_config_provider.h"
#include "tutorial/api/markers.h"
#include "ui/kit/kit.h"

namespace orbika::crew {
namespace {

// Sets the order of the three cells. Initialize stores each index as the order of its value, and
// both productivity views sort by it, so a change here moves the jobs in both.
constexpr ECrewMemberOccupation kSelectorJobs[] = {ECrewMemberOccupation::Scientist, ECrewMemberOccupation::Engineer,
                                                   ECrewMemberOccupation::Astronaut};
constexpr Color kNoProductivity{0.5f, 0.5f, 0.5f, 1};
constexpr Color kBonusColor{14 / 255.0f, 224 / 255.0f, 77 / 255.0f, 1};
constexpr Color kPenaltyColor{253 / 255.0f, 76 / 255.0f, 36 / 255.0f, 1};

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view hex) {
    // The hash may be left out. A length other than 6 or 8, or a character that is no hex digit,
    // gives nullopt, and SetTextColor then leaves the label's colour as it was.
    if (hex.starts_with('#')) hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    uint32_t value = 0;
    for (const char c : hex) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                      : -1;
        if (digit < 0) return std::nullopt;
        // Eight digits fill the 32 bits exactly, so the length check above also keeps this from
        // overflowing.
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    if (hex.size() == 6) return Color::Hex(value);
    // The last two digits are the alpha. "#FFFFFFB3" splits into FFFFFF for the colour and B3,
    // which is 179, for an alpha of 179 / 255, about 0.7.
    return Color::Hex(value >> 8, static_cast<float>(value & 0xFF) / 255);
}

// Replaces the action that `owner` last put on the button, and leaves the kit's own listeners alone.
void ReplaceAction(Button& button, Callback<>& current, Callback<> action) {
    // The old callback must come off while `current` still holds it. After the assignment nothing
    // would be left to remove it by, and one tap would run both actions.
    if (current) button.OnClick.Remove(current);
    current = std::move(action);
    button.OnClick.Add(current);
}

// Within a millionth: a figure that small reads as none.
bool IsNearlyZero(float value) { return std::abs(value) < 1e-6f; }

// An empty Ref is passed over, which lets a view work without the parts its window did not build.
void Show(const Ref<SceneObject>& object, bool isShown) {
    if (object) object->SetActive(isShown);
}

void Show(const Ref<Graphic>& graphic, bool isShown) {
    if (graphic) graphic->GetObject().SetActive(isShown);
}

}  // namespace

// Judges a withdrawal by its effect on the balance. With a price of 30, going from 100 to 70 is
// paid and staying at 100 is not; a price of 0 or less counts as paid. The last test is for
// balances so large that a double cannot hold the difference: 1e20 - 1 is 1e20 again, so an
// unchanged balance proves nothing there.
bool IsPaid(double before, double price, double after) {
    return price <= 0 || after < before || before - price == before;
}

const char* NoFreeBedKey(station::IStationConfigProvider& station) {
    using station::EModuleType;
    // The number of dormitories already built serves as the index of the next one. A desired
    // station level above 0 for it gives the message about missing beds; 0 or less gives the one
    // saying that all beds are taken.
    const int built = station.ModuleRegister().NumberOfModules(EModuleType::DormitoryModule);
    return station.GetDesiredStationLevelForBuild(EModuleType::DormitoryModule, built) > 0
               ? "Menus/crew_hire_no_beds"
               : "Menus/crew_hire_all_beds_taken";
}

void SetMarker(SceneObject& object, std::string tag) {
    // An object keeps a single marker: a second call changes the tag of the one already there
    // instead of adding another.
    Ref<tutorial::PointerMarkerView> marker = object.GetComponent<tutorial::PointerMarkerView>();
    if (!marker) marker = object.AddComponent<tutorial::PointerMarkerView>();
    marker->Tag = std::move(tag);
}

std::string CashText(double price) {
    return "<sprite=\"ui_icn_sc\" index=0> " + framework::StringFormatter::ToIdleFormat(price, false, 2, 1, true);
}

std::string Percent(float value) { return FormatNumber(value, "P0"); }

std::string MultiplierText(float bonus) {
    return framework::ModifiedStringFormatter::ToProductivityFormat(bonus, 3, 2);
}

// Needs

void CrewMemberParametersView::SetParameters(const CrewMember& member) {
    if (_widgets.HealthValue) {
        // Rounded up, so a member with a little health left, such as 0.2, reads 1 and not 0.
        _widgets.HealthValue->SetText(std::to_string(static_cast<int>(std::ceil(member.Health.CurrentValue()))));
    }
    if (_widgets.HealthBar)
        _widgets.HealthBar->Redraw(member.Health.CurrentValue(), member.Health.MaxValue(), 0, 0.25f);

    // The position in this list is the index into Values, which NeedsPanel fills from its own list
    // of icons. Both lists have to keep the same order, or a need appears beside the wrong icon.
    const Parameter* needs[] = {&member.Comfort, &member.Fun, &member.Sleep, &member.Hygiene, &member.Food};
    for (size_t i = 0; i < std::size(needs); ++i) {
        const Ref<Text>& text = _widgets.Values[i];
        if (!text) continue;
        const float ratio = CrewMemberExtender::GetParameterRatio(*needs[i]);
        text->SetText(Percent(ratio));
        // The comparison is strict, so a need exactly at the critical level already takes the bad
        // colour.
        text->SetColor(ratio > kNeedCriticalLevel ? theme::kText : theme::kTextBad);
    }
}

void CrewMemberParametersView::SetMorale(const CrewMember& member) {
    const float morale = CrewMemberExtender::GetMorale(member);
    if (_widgets.MoraleValue) _widgets.MoraleValue->SetText(Percent(morale));
    if (_widgets.MoraleImage) _widgets.MoraleImage->SetSprite(MoraleSpriteCollection::GetMoraleSprite(morale));
}

// Changes only the face and leaves the figures as they were last set. Call it after SetMorale,
// which would otherwise put a morale face back.
void CrewMemberParametersView::SetDeceasedState() {
    if (_widgets.MoraleImage) _widgets.MoraleImage->SetSprite(MoraleSpriteCollection::DeadSprite());
}

UiNode<CrewMemberParametersView> NeedsPanel(Ui parent) {
    constexpr float kIcon = 52;
    const auto panel = kit::Well(parent).Named("Needs");
    panel.Column(theme::kGapSmall).Pad(theme::kGap, theme::kGapSmall);
    CrewMemberParametersView::Widgets widgets;

    const Ui health = panel.Child("Health").Row(theme::kGapSmall, Anchor::kLeft).Height(64);
    kit::Icon(health, "UI/Icons/ui_icn_health", kIcon);
    const auto bar = GlidingBar(health, theme::kRed, 40).Grow();
    widgets.HealthBar = bar;
    widgets.HealthValue = kit::BarLabel(bar);

    const Ui grid = panel.Child("Grid").Grid(3, {270, 60}, theme::kGapSmall);
    // Same order as the needs in SetParameters: comfort, fun, sleep, hygiene, food. The last icon
    // is named hunger but carries the food value.
    const char* icons[] = {"comfort", "fun", "sleep", "hygiene", "hunger"};
    for (size_t i = 0; i < std::size(icons); ++i) {
        const kit::Figure figure = kit::Amount(grid, std::string("UI/Icons/ui_icn_") + icons[i]);
        figure.Root.Named(icons[i]);
        figure.Icon.Size(kIcon);
        widgets.Values[i] = figure.Value;
    }
    // Morale goes into the sixth cell of the grid, with the face for a morale of 1 until SetMorale
    // is called.
    const kit::Figure morale = kit::Amount(grid, MoraleSpriteCollection::GetMoraleSprite(1));
    morale.Root.Named("Morale");
    morale.Icon.Size(kIcon);
    widgets.MoraleImage = morale.Icon;
    widgets.MoraleValue = morale.Value;
    return panel.Add<CrewMemberParametersView>(widgets);
}

// Productivity

void CrewMemberProductivitySelectorView::Initialize(const CrewMember& member) {
    for (int i = 0; i < 3; ++i) {
        const ECrewMemberOccupation job = kSelectorJobs[i];
        const auto bonus = member.ProductionBonuses.find(job);
        // A job without an entry counts as 0, so there is a value for each of the three cells. The
        // stored figure is divided by 100 here and leaves out the bonus for level and rank, which
        // the views add when drawing.
        _productivityValues[i] = {job, i, bonus == member.ProductionBonuses.end() ? 0 : bonus->second / 100};
    }
}

// Fills the three cells for the member's present level and rank. The member's own job gets the
// primary bonus and the other two get the secondary one. A production bonus of 100 and a primary
// bonus of 50 give 1 + 0.5, so 1.5 goes to MultiplierText behind the "x". The values stay in the
// view afterwards, where the next-rank view reads them.
void CrewMemberProductivitySelectorView::SelectProductivityValue(const CrewMember& member,
                                                                 const ICrewProgressionManager& progression) {
    Initialize(member);
    const ProductivityBonuses bonuses =
        progression.GetProductivityBonuses(member.Rarity, member.CurrentLevel, member.CurrentRank);
    std::ranges::stable_sort(_productivityValues, {}, &ProductivityValue::order);
    for (int i = 0; i < 3; ++i) {
        const ProductivityValue& value = _productivityValues[i];
        const Productivity& row = _rows[i];
        const bool isOwn = value.job == member.Occupation;
        const float bonus = isOwn ? bonuses.primaryBonus : bonuses.secondaryBonus;
        if (row.Picture) row.Picture->SetSprite(JobSpriteCollection::GetJobSprite(value.job));
        if (row.Value) {
            row.Value->SetText("x" + MultiplierText(value.value + bonus / 100));
            row.Value->SetColor(isOwn ? theme::kTextGood : theme::kText);
        }
        Show(Ref<Graphic>(row.PrimaryBg), isOwn);
    }
}

UiNode<CrewMemberProductivitySelectorView> ProductivitySelector(Ui parent) {
    const Ui root = parent.Child("Productivity").Row(theme::kGapSmall, Anchor::kCenter).Height(88);
    std::array<CrewMemberProductivitySelectorView::Productivity, 3> rows;
    for (auto& row : rows) {
        const auto cell = kit::Well(root).Named("Job").Height(80).Grow();
        row.PrimaryBg = cell.Picture(kit::art::kRounded, theme::kGreen.WithAlpha(0.25f)).Stretch(0);
        const Ui line = cell.Child("Line").Stretch(0).Row(8, Anchor::kCenter);
        row.Picture = kit::Icon(line, {}, 60);
        row.Value = kit::Number(line);
    }
    return root.Add<CrewMemberProductivitySelectorView>(rows);
}

void CrewMemberProductivityRankUpView::SelectProductivityValue(RarityType rarity, int level, int rank,
                                                               ECrewMemberOccupation occupation,
                                                               const ICrewProgressionManager& progression,
                                                               framework::ILocalization& localization) {
    const ProductivityBonuses bonuses = progression.GetProductivityBonuses(rarity, level, rank);
    // The base values come from the other selector, so that one has to be drawn for the same
    // member first. They carry no bonus for level or rank, which is why the bonuses of the wanted
    // rank can simply be added below.
    auto values = _basicSelectorView->ProductivityValues();
    std::ranges::stable_sort(values, {}, &CrewMemberProductivitySelectorView::ProductivityValue::order);
    for (int i = 0; i < 3; ++i) {
        const auto& value = values[i];
        const ProductivityFields& row = _rows[i];
        // The same sum as in the basic selector, but with the level and rank passed in. The
        // rank-up popup passes the current rank plus 1 and the unchanged level, so the difference
        // between the two views is the gain from the rank alone.
        const float bonus = value.job == occupation ? bonuses.primaryBonus : bonuses.secondaryBonus;
        if (row.Name) {
            row.Name->SetText(
                localization.GetTranslation(ECrewMemberOccupationExtender::GetLocalizationKey(value.job)));
        }
        if (row.NextValue) row.NextValue->SetText("x" + MultiplierText(value.value + bonus / 100));
    }
}

void CrewProductivityView::SetProductivityData(float value, std::string_view moduleId) {
    if (!_widgets.Main) return;
    // A figure needs both a module id, from which the sprite is looked up, and a value that is not
    // nearly zero. Otherwise a dash appears. Both branches set the colour, so a view used again
    // does not keep the one from the module before.
    if (!moduleId.empty() && !IsNearlyZero(value)) {
        _widgets.Main->SetText(Format("  <sprite=\"{0}\" index=0> x{1}",
                                      ProductivityDataCollection::GetProductivitySpritePath(moduleId),
                                      MultiplierText(value)));
        _widgets.Main->SetColor(theme::kTextGood);
    } else {
        _widgets.Main->SetText("-");
        _widgets.Main->SetColor(kNoProductivity);
    }
}

void CrewProductivityView::SetSecondaryProductivityData(float value, std::string_view moduleId) {
    if (!_widgets.SecondaryText) return;
    // The same rule as for the main figure, except that the text keeps the colour it was built
    // with.
    if (!moduleId.empty() && !IsNearlyZero(value)) {
        _widgets.SecondaryText->SetText(Format("  <sprite=\"{0}\" index=0> x{1}",
                                               ProductivityDataCollection::GetProductivitySpritePath(moduleId),
                                               MultiplierText(value)));
    } else {
        _widgets.SecondaryText->SetText("-");
    }
}

// Draws the share of morale in the productivity. The sign is written separately and the figure
// passed as an absolute value, so a bonus of -0.2 becomes "-", a space and the text for 0.2,
// without a second minus. The picture follows the morale rather than the bonus, and a morale near
// zero gets the dead face.
void CrewProductivityView::SetMoraleProductivityBonus(float bonus, float morale) {
    const char* sign = bonus > 0 ? "+" : bonus < 0 ? "-" : "";
    if (_widgets.MoraleBonusText) {
        _widgets.MoraleBonusText->SetText(std::string(sign) + " " +
                                          framework::ModifiedStringFormatter::ToFixedDigitsFormat(std::abs(bonus)));
        _widgets.MoraleBonusText->SetColor(bonus > 0 ? kBonusColor : kPenaltyColor);
    }
    if (_widgets.MoraleImage) {
        _widgets.MoraleImage->SetSprite(IsNearlyZero(morale) ? MoraleSpriteCollection::DeadSprite()
                                                             : MoraleSpriteCollection::GetMoraleSprite(morale));
    }
    if (_widgets.ArrowImage) {
        _widgets.ArrowImage->SetSprite(bonus > 0 ? "UI/Icons/ui_icn_upgrade_arrow" : "UI/Icons/ui_icn_arrow_down");
    }
    // Comes last and decides whether the block is seen at all: a bonus near zero hides it,
    // together with the colour and the arrow chosen above.
    SetMoraleBonusActive(!IsNearlyZero(bonus));
}

void CrewProductivityView::SetMoraleBonusActive(bool value) { Show(_widgets.MoraleContainer, value); }

// With a secondary figure the line reads from it, through an arrow, to the main one. Without it
// SecondaryText stays empty, and SetSecondaryProductivityData returns at once.
UiNode<CrewProductivityView> ProductivityLine(Ui parent, bool withSecondary) {
    const auto panel = kit::Well(parent).Named("ModuleProductivity");
    panel.Row(theme::kGapSmall, Anchor::kCenter).Height(84).Pad(theme::kGap, 0);
    CrewProductivityView::Widgets widgets;
    kit::Icon(panel, "UI/Icons/ui_icn_productivity", 56);
    if (withSecondary) {
        widgets.SecondaryText = kit::Number(panel);
        kit::Icon(panel, "UI/Icons/ui_icn_arrow_right", 44);
    }
    widgets.Main = kit::Number(panel);
    panel.Spacer();
    const Ui morale = panel.Child("MoraleShare").Row(6, Anchor::kCenter).FitWidth();
    widgets.MoraleContainer = morale.GetObject();
    widgets.MoraleImage = kit::Icon(morale, {}, 52);
    widgets.ArrowImage = kit::Icon(morale, {}, 40);
    widgets.MoraleBonusText = kit::Number(morale);
    return panel.Add<CrewProductivityView>(widgets);
}

// Progression

void CardsProgressionView::SetState(bool maxed) {
    if (_widgets.Fill) _widgets.Fill->SetColor(maxed ? theme::kAmber : theme::kBlue);
    Show(_widgets.ReadyIcon, maxed);
}

void CardsProgressionView::RedrawSlider(float current, float maximum, float delay, float duration,
                                        Callback<> onComplete) {
    _widgets.Slider->Redraw(current, maximum, delay, duration, std::move(onComplete));
}

UiNode<CardsProgressionView> CardsBar(Ui parent, Ref<Text>& amountText) {
    const Ui row = parent.Child("Cards").Row(theme::kGapSmall, Anchor::kLeft).Height(56);
    kit::Icon(row, "UI/Icons/ui_icn_card", 52);
    const auto bar = GlidingBar(row, theme::kBlue, 40).Grow();
    // The view never writes the count itself, so the label is handed back through `amountText` to
    // whoever does.
    amountText = kit::BarLabel(bar);
    const auto ready = kit::Icon(bar, "UI/Icons/ui_icn_upgrade_arrow", 56).At(Anchor::kRight, 20, 0).Hidden();
    // The view gets the slider's own fill image, so SetState recolours the moving part of the bar
    // and not its background.
    return row.Add<CardsProgressionView>(CardsProgressionView::Widgets{
        bar, bar.GetObject().GetComponent<Slider>()->GetWidgets().FillImage, ready.GetObject()});
}

void ACrewProgressionView::SetActiveUIObjects(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects) Show(object, active);
}

// Redraws level, cards and stars from the member. With `animated` the bars wait 0.7 s and glide
// for 0.5 s, the count runs along with them and the first star appears with its effect; otherwise
// the texts and stars are set at once and the bars take 0.1 s.
void CrewProgressionView::Draw(const CrewMember& member, const ICrewProgressionManager& progression, bool animated) {
    // Shown as far as the tops in use, which a member kept past a lower published top stands above.
    const int level = progression.ShownLevel(member.Rarity, member.CurrentLevel);
    const int rank = progression.ShownRank(member.Rarity, member.CurrentRank);
    const int maxLevel = progression.GetMaxLevel(member.Rarity);
    const int maxByRank = progression.ShownMaxLevelByRank(member.Rarity, member.CurrentRank);
    if (_widgets.LevelText) {
        // Below the top level the text gives the level and the cap of the rank, such as 12/20. At
        // the top there is nothing left to reach, so the level stands alone.
        _widgets.LevelText->SetText(level < maxLevel ? Format("{0}/{1}", level, maxByRank) : std::to_string(level));
    }
    const float delay = animated ? 0.7f : 0;
    const float duration = animated ? 0.5f : 0.1f;
    if (_widgets.LevelSlider) _widgets.LevelSlider->Redraw(level, maxByRank, delay, duration);
    // Marks a level that has reached the cap of the rank while higher levels still exist, which
    // means a rank-up has to come next. At the top level the mark stays hidden.
    SetActiveUIObjects(_widgets.MaxLevelReached, level >= maxByRank && level < maxLevel);

    const bool rankMaxed = progression.IsRankMaxed(member.Rarity, rank);
    int needed = 0;
    if (!progression.TryGetCardsAmountForRankUp(member.Rarity, rank, needed)) needed = 0;
    const bool reached = progression.CanUpgradeRank(member.Rarity, rank, member.CardAmount);
    // The bar stops at what is needed, while the text keeps the real count: with 14 cards of 10
    // the bar gets 10 of 10 and the label reads 14/10. At the top rank the bar gets 0 of 1, which
    // draws it empty without a maximum of 0.
    const int shown = reached ? needed : member.CardAmount;
    const int maximum = rankMaxed ? 1 : needed;
    if (_widgets.CardsProgression) {
        Ref<CardsProgressionView> cards = _widgets.CardsProgression;
        // Colour and ready icon change only when the bar has arrived. The callback keeps a Ref of
        // its own to the bar and tests it, since the glide ends later than this call.
        _widgets.CardsProgression->RedrawSlider(rankMaxed ? 0.0f : static_cast<float>(shown), maximum, delay, duration,
                                                Callback<>(this, [cards, reached] {
                                                    if (cards) cards->SetState(reached);
                                                }));
    }
    if (_widgets.CardAmountText) {
        if (!animated) {
            // A count still running from an animated draw would write over the text set on the
            // next line.
            _cardsCount.Kill();
            _widgets.CardAmountText->SetText(Format("{0}/{1}", member.CardAmount, maximum));
            if (_widgets.CardsProgression) _widgets.CardsProgression->SetState(reached);
        } else {
            CountCardsTo(member.CardAmount, maximum, delay, duration);
        }
    }

    for (size_t i = 0; i < _widgets.RanksProgression.size(); ++i) {
        // The first star is left to the block below, which may have to animate it. The others need
        // a rank of index plus 1: at rank 3 the indices 1 and 2 are shown and the index 3 is not.
        if (i >= 1) Show(_widgets.RanksProgression[i], rank >= static_cast<int>(i) + 1);
    }
    if (!_widgets.RanksProgression.empty()) {
        const Ref<SceneObject>& first = _widgets.RanksProgression[0];
        if (animated && _widgets.StarAppearsEffect && first) {
            // The first star appears anew with its effect, whichever star the rank-up brought.
            first->SetActive(false);
            _widgets.StarAppearsEffect->SetActive(true);
            _widgets.StarAppearsEffect->SetLocalScale(2.2f);
            // Stops an earlier effect so that two tweens do not scale the same glow. The glow
            // starts at 2.2 times its size, waits 0.2 s and shrinks to 1 within 0.5 s; the star,
            // hidden above, returns when it ends.
            _starEffect.Kill();
            Ref<SceneObject> star = first;
            Ref<SceneObject> glow = _widgets.StarAppearsEffect;
            _starEffect = Tweens::Scale(glow, 1.0f, 0.5f).SetDelay(0.2f).OnComplete(Callback<>(this, [star, glow] {
                if (star) star->SetActive(true);
                if (glow) glow->SetActive(false);
            }));
        } else {
            Show(first, true);
        }
    }
    SetActiveUIObjects(_widgets.RankMaxed, rankMaxed);
    if (rankMaxed)
        Show(Ref<Graphic>(_widgets.CardAmountText), false);
    else
        Show(Ref<Graphic>(_widgets.CardAmountText), true);
}

// Runs the label from the count it shows to the new one. The start is read from the text itself,
// so a count broken off halfway goes on from what is on the screen: "5/10" starts at 5. A label
// without a readable number starts at `cards`, which leaves nothing to count.
void CrewProgressionView::CountCardsTo(int cards, int maximum, float delay, float duration) {
    const std::string current = _widgets.CardAmountText->GetText();
    const int from = ParseInt(current.substr(0, current.find('/'))).value_or(cards);
    _cardsCount.Kill();
    Ref<Text> text = _widgets.CardAmountText;
    _cardsCount = Tweens::Value(static_cast<float>(from), static_cast<float>(cards), duration, this,
                                [text, maximum](float value) {
                                    // The cast drops the fraction, so only whole cards appear: 6.8
                                    // on the way to 8 reads 6. The new maximum stands behind the
                                    // slash from the first step on.
                                    if (text) text->SetText(Format("{0}/{1}", static_cast<int>(value), maximum));
                                })
                      .SetDelay(delay);
}

UiNode<CrewProgressionView> ProgressionPanel(Ui parent) {
    const auto panel = kit::Well(parent).Named("Progression");
    panel.Column(theme::kGapSmall).Pad(theme::kGap, theme::kGapSmall);
    CrewProgressionView::Widgets widgets;

    const Ui levelRow = panel.Child("Level").Row(theme::kGapSmall, Anchor::kLeft).Height(56);
    kit::Label(levelRow, kit::Term("Menus/label_level_short"), theme::kHeading, theme::kTextSecondary);
    const auto levelBar = GlidingBar(levelRow, theme::kGreen, 40).Grow();
    widgets.LevelSlider = levelBar;
    widgets.LevelText = kit::BarLabel(levelBar);
    widgets.MaxLevelReached.push_back(
        kit::Icon(levelBar, "UI/Icons/ui_icn_star", 44).At(Anchor::kRight, 20, 0).Hidden().GetObject());

    const Ui rankRow = panel.Child("Rank").Row(theme::kGapSmall, Anchor::kLeft).Height(64);
    Ref<Text> cardsText;
    const auto cards = CardsBar(rankRow, cardsText);
    cards.Grow();
    widgets.CardsProgression = cards;
    // The label on the cards bar goes to the progression view, which writes and counts the amount.
    // CardsProgressionView handles only the bar, its colour and the icon.
    widgets.CardAmountText = cardsText;
    const Ui maxed = rankRow.Child("RankMaxed").Row(6, Anchor::kCenter).FitWidth().Hidden();
    kit::Label(maxed, kit::Term("Crew/rank_max"), theme::kHeading, theme::kTextGold);
    widgets.RankMaxed.push_back(maxed.GetObject());
    const Ui stars = rankRow.Child("Stars").Row(2, Anchor::kCenter).FitWidth();
    widgets.RanksProgression = RankStars(stars, 48);
    // Anchored to the left end of the row, where the first star stands, as that is the star Draw
    // brings in with the effect. It has the size of the stars, so a scale of 1 matches them.
    widgets.StarAppearsEffect =
        kit::Icon(stars, "UI/Icons/ui_icn_star", 48).At(Anchor::kLeft, 0, 0).Hidden().GetObject();
    return panel.Add<CrewProgressionView>(widgets);
}

// Draws at once and ignores the animation flag. When there is no count for a further rank it
// returns early, and the text and stars stay as they were. The stars follow the raw rank of the
// member, not the shown rank that CrewProgressionView uses.
void CrewRankUpProgressionView::Draw(const CrewMember& member, const ICrewProgressionManager& progression, bool) {
    int needed = 0;
    if (!progression.TryGetCardsAmountForRankUp(member.Rarity, member.CurrentRank, needed)) return;
    if (_cardAmountText) _cardAmountText->SetText(Format("{0}/{1}", member.CardAmount, needed));
    for (size_t i = 0; i < _ranksProgression.size(); ++i) {
        Show(_ranksProgression[i], member.CurrentRank >= static_cast<int>(i) + 1);
    }
}

// Each slot holds an empty star with a full one over it, and only the full ones are returned.
// Hiding one uncovers the empty star beneath, and the row keeps its width because the slots have a
// fixed size.
std::vector<Ref<SceneObject>> RankStars(Ui parent, float size, int count) {
    std::vector<Ref<SceneObject>> stars;
    for (int i = 0; i < count; ++i) {
        const Ui slot = parent.Child("Star").Size(size);
        kit::Icon(slot, "UI/Icons/ui_icn_star_empty", size);
        stars.push_back(kit::Icon(slot, "UI/Icons/ui_icn_star", size).GetObject());
    }
    return stars;
}

// Buttons

void SimpleButton::SetListener(Callback<> action) { ReplaceAction(*_button, _action, std::move(action)); }

void SimpleButton::SetDefaultState() { _button->SetColor(kit::ButtonColor::Green); }

void SimpleButton::SetInactiveState() { _button->SetColor(kit::ButtonColor::Grey); }

// The price is stored because SetTextColor writes the whole label anew from it. This also turns
// the text white, so set the price first and the state afterwards: called after Deactivate, it
// would undo the faded text.
void HireCrewMemberButtonView::SetPriceText(double price) {
    _price = price;
    SetTextColor("#FFFFFF");
}

// The colour is used twice: parsed for the label, and as plain text in the sprite tag, so that the
// icon fades together with the figure. A string that cannot be parsed leaves the label's colour
// alone but still goes into the tag.
void HireCrewMemberButtonView::SetTextColor(std::string_view hex) {
    const Ref<Text>& label = _button->Label();
    if (const auto color = ParseHexColor(hex)) label->SetColor(*color);
    label->SetText(Format("<sprite=\"{0}\" name=\"{1}\" color={2}> {3}", "ui_icn_sc", "ui_icn_sc", hex,
                          framework::ModifiedStringFormatter::ToIdleFormat(_price, true, 1, 3, true)));
}

void HireCrewMemberButtonView::SetOnClickAction(Callback<> action) {
    ReplaceAction(*_button, _action, std::move(action));
}

// Sets face and text but not the plane. On a dimmed button the plane therefore stays; Activate is
// the call that removes it as well.
void HireCrewMemberButtonView::SetActiveState() {
    _button->SetColor(kit::ButtonColor::Green);
    SetTextColor("#FFFFFF");
}

void HireCrewMemberButtonView::Activate() {
    SetActiveState();
    if (_dimPlane) _dimPlane->GetObject().SetActive(false);
}

// Changes the look only: grey face, faded text, no plane. The click action stays on the button, so
// greying it does not remove what SetOnClickAction has set.
void HireCrewMemberButtonView::Deactivate() {
    _button->SetColor(kit::ButtonColor::Grey);
    SetTextColor("#FFFFFFB3");
    if (_dimPlane) _dimPlane->GetObject().SetActive(false);
}

// The active look with the dark plane over it. The plane goes away again through Activate or
// Deactivate, which both hide it.
void HireCrewMemberButtonView::SetDimmedState() {
    SetActiveState();
    if (_dimPlane) _dimPlane->GetObject().SetActive(true);
}

UiNode<HireCrewMemberButtonView> SoftPriceButton(Ui parent, kit::Wording caption) {
    const auto button = kit::PriceButton(parent, {}, std::move(caption)).Named("Price");
    // The plane lies over the face and catches nothing, so that the handler still hears a tap.
    const auto dim = UiNode<Image>(button->Face()).Picture(kit::art::kRounded, theme::kInk.WithAlpha(0.55f));
    dim.Stretch(0).Hidden();
    dim->SetRaycastTarget(false);
    return button.Add<HireCrewMemberButtonView>(button, dim);
}

void SimpleHCButton::SetButtonAction(Callback<> action) { ReplaceAction(*_button, _action, std::move(action)); }

void SimpleHCButton::SetPrice(std::string_view price) { _button->SetText(price); }

void SimpleHCButton::SetActive() {
    _button->SetColor(kit::ButtonColor::Violet);
    _button->Label()->SetColor(Color::White());
}

void SimpleHCButton::SetDeactivated() {
    _button->SetColor(kit::ButtonColor::Grey);
    _button->Label()->SetColor(Color::White().WithAlpha(0.6f));
}

// Texts

void TimerView::OnCreate() {
    _days = _localization->GetTranslation("Menus/welcome_time_days");
    _hours = _localization->GetTranslation("Menus/welcome_time_hours");
    _minutes = _localization->GetTranslation("Menus/welcome_time_minutes");
    _seconds = _localization->GetTranslation("Menus/welcome_time_seconds");
}

void TimerView::SetTimeText(float seconds) { _timeText->SetText(GetTimeFormat(seconds)); }

std::string TimerView::GetTimeFormat(float seconds) const {
    // Rounds to thousandths and then cuts to whole seconds, so a float just under a whole number
    // is not shown a second short: 59.9996 becomes 60000 / 1000 = 60, while 59.5 stays 59. A
    // negative time counts as 0.
    const int64_t total = std::max<int64_t>(0, std::llround(static_cast<double>(seconds) * 1000) / 1000);
    // Each unit is what remains below the next larger one. For 90061 seconds: 90061 / 86400 is 1
    // day, 25 % 24 is 1 hour, 1501 % 60 is 1 minute, and 1 second is left.
    const int64_t d = total / 86400, h = total / 3600 % 24, m = total / 60 % 60, s = total % 60;
    // The largest unit that is not zero decides how many parts are written. Smaller units stay
    // even at zero: 3605 seconds gives 1 hour, 0 minutes and 5 seconds.
    if (d >= 1) return Format("{0}{1} {2}{3} {4}{5} {6}{7}", d, _days, h, _hours, m, _minutes, s, _seconds);
    if (h >= 1) return Format("{0}{1} {2}{3} {4}{5}", h, _hours, m, _minutes, s, _seconds);
    if (m >= 1) return Format("{0}{1} {2}{3}", m, _minutes, s, _seconds);
    return Format("{0}{1}", s, _seconds);
}

void BedsCounterView::SetCount(int hiredCrewCount, int availableBedsCount) {
    _widgets.Count->SetText(Format("{0}/{1}", hiredCrewCount, availableBedsCount));
    if (hiredCrewCount == availableBedsCount)
        SetAlarmState();
    else
        SetDefaultState();
}

void BedsCounterView::SetAlarmState() {
    // Both state methods return when the view is already in their state, so repeated counts touch
    // the widgets only when the state changes. For the same reason, a colour set from elsewhere
    // would stay until the next change.
    if (!_isInDefaultState) return;
    if (_widgets.Count) _widgets.Count->SetColor(theme::kTextBad);
    if (_widgets.Title) _widgets.Title->SetColor(theme::kTextBad);
    Show(_widgets.AlarmFrame, true);
    _isInDefaultState = false;
}

void BedsCounterView::SetDefaultState() {
    if (_isInDefaultState) return;
    if (_widgets.Count) _widgets.Count->SetColor(theme::kText);
    if (_widgets.Title) _widgets.Title->SetColor(theme::kTextSecondary);
    Show(_widgets.AlarmFrame, false);
    _isInDefaultState = true;
}

UiNode<BedsCounterView> BedsCounter(Ui parent) {
    const auto pill = kit::Pill(parent).Named("BedsCounter").Height(80);
    pill.Row(theme::kGapSmall, Anchor::kCenter).Pad(20, 0).FitWidth();
    const auto alarm = pill.Picture(kit::art::kRounded, theme::kRed.WithAlpha(0.35f)).Stretch(0).Hidden();
    // The frame covers the whole pill, so it is taken out of the raycasts and does not catch taps
    // meant for what lies under it.
    alarm->SetRaycastTarget(false);
    BedsCounterView::Widgets widgets;
    widgets.AlarmFrame = alarm.GetObject();
    widgets.Icon = kit::Icon(pill, "UI/Icons/ui_icn_bed", 56);
    widgets.Title =
        kit::Label(pill, kit::Term("Crew/beds"), theme::OneLine(32, FontWeight::Medium), theme::kTextSecondary);
    widgets.Count = kit::Number(pill);
    return pill.Add<BedsCounterView>(widgets);
}

// Each of the three panel methods sets all seven parts, the shown and the hidden ones, so they can
// follow one another in any order without leftovers. A part added to Panels needs a line in all
// three.
void NoCrewAvailableView::SetNoAvailableCrewPanel() {
    Show(_panels.RequirementText, true);
    Show(_panels.NoAvailableCrewDescription, true);
    Show(_panels.NoCrewIcon, true);
    Show(_panels.GrowYourSpaceByHiring, false);
    Show(_panels.NoSuitableCrewDescription, false);
    Show(_panels.HireCrewIcon, false);
    Show(_panels.GoToText, false);
}

void NoCrewAvailableView::SetNoSuitableCrewPanel() {
    Show(_panels.RequirementText, true);
    Show(_panels.NoSuitableCrewDescription, true);
    Show(_panels.NoCrewIcon, true);
    Show(_panels.GrowYourSpaceByHiring, false);
    Show(_panels.NoAvailableCrewDescription, false);
    Show(_panels.HireCrewIcon, false);
    Show(_panels.GoToText, false);
}

void NoCrewAvailableView::SetGrowYourSpaceByHiringPanel() {
    Show(_panels.GrowYourSpaceByHiring, true);
    Show(_panels.GoToText, true);
    Show(_panels.HireCrewIcon, true);
    Show(_panels.NoAvailableCrewDescription, false);
    Show(_panels.RequirementText, false);
    Show(_panels.NoSuitableCrewDescription, false);
    Show(_panels.NoCrewIcon, false);
}

// Built in the same look that SetNoAvailableCrewPanel gives, so the panel already makes sense
// before one of its methods is called.
UiNode<NoCrewAvailableView> NoCrewPanel(Ui parent) {
    const auto panel = kit::Well(parent).Named("NoCrew");
    panel.Row(theme::kGap, Anchor::kCenter).Pad(theme::kGap).MinHeight(180);
    NoCrewAvailableView::Panels panels;
    panels.NoCrewIcon = kit::Icon(panel, "UI/Icons/ui_icn_crew_max", 120).GetObject();
    panels.HireCrewIcon = kit::Icon(panel, "UI/Icons/ui_icn_crew_add", 120).Hidden().GetObject();
    const Ui texts = panel.Child("Texts").Grow().Column(theme::kGapSmall);
    panels.RequirementText = kit::Heading(texts, kit::Term("Crew/no_crew_title"), TextAlign::Left).GetObject();
    panels.NoAvailableCrewDescription =
        kit::Caption(texts, kit::Term("Crew/no_crew_available"), TextAlign::Left).GetObject();
    panels.NoSuitableCrewDescription =
        kit::Caption(texts, kit::Term("Crew/no_crew_suitable"), TextAlign::Left).Hidden().GetObject();
    panels.GrowYourSpaceByHiring =
        kit::Heading(texts, kit::Term("Crew/grow_by_hiring"), TextAlign::Left).Hidden().GetObject();
    panels.GoToText = kit::Caption(texts, kit::Term("Crew/go_to_shop"), TextAlign::Left).Hidden().GetObject();
    return panel.Add<NoCrewAvailableView>(panels);
}

// The colour arrives as an int and is cast back to ButtonColor without a check, so pass only a
// cast value of that enum, as the three states below do. `isAvailable` affects the colour of the
// label alone; the click action is not touched.
void AssignButtonView::Wear(const char* key, int color, bool isAvailable) {
    _button->SetText(_localization->GetTranslation(key));
    _button->SetColor(static_cast<kit::ButtonColor>(color));
    _button->Label()->SetColor(isAvailable ? theme::kText : theme::kTextSecondary);
}

void AssignButtonView::SetAssignState() {
    Wear("Menus/module_crew_button_assign", static_cast<int>(kit::ButtonColor::Green), true);
}
void AssignButtonView::SetReassignState() {
    Wear("Menus/module_crew_button_replace", static_cast<int>(kit::ButtonColor::Red), true);
}
void AssignButtonView::SetUnavailableState() {
    Wear("Menus/module_crew_assignment_unavailable", static_cast<int>(kit::ButtonColor::Grey), false);
}

void AssignButtonView::SetOnClickAction(Callback<> action) { ReplaceAction(*_button, _action, std::move(action)); }

void ModuleDependencyStatusView::SetModuleIcon(Sprite sprite) {
    // SetModuleDependency may have hidden the icon for an empty sprite, so it is switched on again
    // here.
    _icon->GetObject().SetActive(true);
    _icon->SetSprite(std::move(sprite));
}

void ModuleDependencyStatusView::SetModuleIconColor(Color color) { _icon->SetColor(color); }

void ModuleDependencyStatusView::SetModuleTitle(std::string_view title) { _title->SetText(title); }

void ModuleDependencyStatusView::SetModuleDependency(Sprite sprite, std::string_view title, Color color) {
    // The sprite has to be tested before the next line moves it away; in the other order the test
    // would look at a moved-from value. An empty sprite hides the icon and leaves the title on its
    // own.
    _icon->GetObject().SetActive(static_cast<bool>(sprite));
    _icon->SetSprite(std::move(sprite));
    _title->SetText(title);
    _title->SetColor(theme::kText);
    _icon->SetColor(color);
}

void ModuleDependencyStatusView::SetAvailableStatus() {
    _icon->SetSprite("UI/Icons/ui_icn_check");
    _title->SetText(_localization->GetTranslation("Menus/module_crew_assignment_available"));
    _icon->SetColor(theme::kGreen);
}

void ModuleDependencyStatusView::SetDeceasedStatus() {
    _icon->SetSprite("UI/Icons/ui_icn_tombstone");
    _title->SetText(_localization->GetTranslation("Menus/module_crew_assignment_deceased"));
    _title->SetColor(theme::kTextBad);
    _icon->SetColor(theme::kGrey);
}

}  // namespace orbika::crew
