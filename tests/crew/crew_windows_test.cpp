#include <gmock/gmock.h>

#include <regex>

#include "balance/api/currencies.h"
#include "crew/api/beds_assignment_manager.h"
#include "crew/api/crew_assignment_manager.h"
#include "crew/api/crew_display.h"
#include "crew/api/crew_factory.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_module.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_station.h"
#include "crew/api/productivity.h"
#include "crew/api/purchase_catalogue.h"
#include "crew/ui/assign/assign_windows.h"
#include "crew/ui/hire/crew_frames.h"
#include "crew/ui/hire/crew_pages.h"
#include "crew/ui/hud/day_views.h"
#include "crew/ui/popups/member_popups.h"
#include "crew/ui/popups/upgrade_popups.h"
#include "engine/canvas/layout.h"
#include "engine/data/format.h"
#include "engine/data/strings.h"
#include "engine/resources/resources.h"
#include "engine/text/text.h"
#include "framework/services/localization.h"
#include "platform/services/services.h"
#include "sdk/consent/consent_data.h"
#include "sdk/files/sdk_files.h"
#include "shop/api/shop_catalogue.h"
#include "shop/ui/reward_popup.h"
#include "shop/ui/shop_options.h"
#include "support/game_test.h"
#include "ui/api/hints.h"
#include "ui/api/window_services.h"
#include "ui/kit/meshes_ahead.h"
#include "ui/kit/theme.h"
#include "ui/kit/widgets/hint_bubble.h"

namespace orbika::crew {
namespace {

// The crew's popups in the whole game, driven through their own handlers as a tap would.
class CrewWindowsTest : public test::GameTest {
protected:
    void SetUp() override {
        Options.Cheats = true;
        Boot();
    }

    balance::ICurrency& Soft() { return Get<balance::ICurrencyBalance>().GetCurrency<balance::SoftCurrency>(); }
    CrewMemberPtr Ada() { return Get<CrewStation>().GetCrewById("049"); }
    int OpenOn(ui::WindowLayers layer) { return Get<ui::IWindowsModel>().GetOpenWindowsCount(layer); }
    // The card of a chest's reward of one of the member's cards, as it shows once it has filled: the member's level,
    // its stars, its bar's label and whether a rise is marked. The cards are the member's already, as a chest pays
    // before it shows.
    struct RewardCard {
        std::string Level;
        int Stars = 0;
        std::string Bar;
        bool Marked = false;
    };
    RewardCard ChestRewardOf(const CrewMemberPtr& member) {
        auto options = std::make_shared<shop::LootBoxRewardPopupOptions>();
        options->Rewards = {{.CrewCardsRewards = {{member->Id, member->Rarity, 1}}}};
        Get<ui::OpenWindowSignal>().Open<shop::LootBoxRewardPopupWindow>(
            {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});
        StepSeconds(4);
        const Ref<shop::LootBoxRewardPopupWindow> popup = FindComponent<shop::LootBoxRewardPopupWindow>();
        if (!popup) throw std::runtime_error("the reward did not open");
        const Ref<SceneObject> card = popup->GetObject().FindDescendant("CrewCard");
        RewardCard shown;
        for (const Ref<Text>& text : card->GetComponentsInChildren<Text>()) {
            const size_t at = text->GetText().find("Lv ");
            if (at != std::string::npos) shown.Level = text->GetText().substr(at);
            if (text->GetText() == "Upgrade!") shown.Marked = text->GetObject().IsActiveInHierarchy();
        }
        shown.Bar = card->FindDescendant("Bar")->GetComponentInChildren<Text>()->GetText();
        for (const SceneObject* star : card->FindDescendant("RankStars")->Children())
            shown.Stars += star->IsActiveSelf();
        popup->Hide();
        StepSeconds(1);
        return shown;
    }
    // Publishes the game's own crew progression with every rarity's tables of levels and of ranks changed so; the
    // next start reads it.
    void PublishProgression(const std::function<void(Json& levels, Json& ranks)>& change) {
        const Json builtIn = Json::Parse(*Resources::LoadText("Config/CrewProgressionConfig"));
        Json tables = Json::Array();
        for (const Json& entry : builtIn["CrewProgressionConfigs"].Items()) {
            Json levels = entry["levelProgression"];
            Json ranks = entry["rankProgression"];
            change(levels, ranks);
            Json rarity = entry;
            rarity.Set("levelProgression", levels);
            rarity.Set("rankProgression", ranks);
            tables.Add(rarity);
        }
        Json config = Json::Object();
        config.Set("CrewProgressionConfigs", tables);
        Publish("CrewProgressionConfig", config);
    }

    // Ada at work, and member 003 at work elsewhere, asked to take her seat.
    struct Relocation {
        CrewMemberPtr seated;
        CrewModulePtr seat;
        CrewMemberPtr candidate;
        CrewModulePtr home;
        RelocateConfirmationPopup& popup;
    };
    Relocation OpenRelocation() {
        Cheat("Crew", "Hire Crew By Id", {"3"});
        Cheat("Crew", "Assign Crews To All Modules");
        const CrewMemberPtr seated = Ada();
        const CrewModulePtr seat = Get<CrewAssignmentManager>().GetCrewMemberAssignmentModule(seated);
        const CrewMemberPtr candidate = Get<CrewStation>().GetCrewById("003");
        const CrewModulePtr home = Get<CrewAssignmentManager>().GetCrewMemberAssignmentModule(candidate);
        auto options = std::make_shared<ReassignPopupOptions>();
        options->CrewToReplace = seated;
        options->ReplacementCrew = candidate;
        options->TargetModule = seat;
        return {seated, seat, candidate, home, Open<RelocateConfirmationPopup>(options)};
    }

    template <class Window>
    Window& Open(std::shared_ptr<ui::WindowOptions> options) {
        Get<ui::OpenWindowSignal>().Open<Window>({.WindowOptions = std::move(options)});
        StepSeconds(1);
        Ref<Window> window = FindComponent<Window>();
        if (!window || !window->IsActiveAndEnabled()) throw std::runtime_error("the window did not open");
        return *window;
    }
};

TEST_F(CrewWindowsTest, AHireIsPaidOnceAndNeedsTheMoneyAndABed) {
    const std::shared_ptr<CatalogueItem> item = Get<IPurchaseCatalogueService>().Items.front();
    const CrewMemberPtr member = item->CrewMember;
    const double price = member->Price;
    ASSERT_GT(price, 0);

    Soft().SetAmount(price - 1);
    HireCardView& popup = Open<HireCardView>(MemberOptions(member, "HireWindow"));
    popup.HireCrew();
    EXPECT_EQ(member->CurrentState, CrewMemberState::None);

    Soft().SetAmount(price + 100);
    popup.HireCrew();
    popup.HireCrew();
    EXPECT_EQ(member->CurrentState, CrewMemberState::Dismissed);
    EXPECT_DOUBLE_EQ(Soft().Amount(), 100);
    EXPECT_TRUE(item->IsPurchased);
    StepSeconds(1);
    EXPECT_EQ(OpenOn(ui::WindowLayers::NotificationPopUp), 0);
}

// A late game's wallet reaches the journal as the number it holds, where a float made it infinite and it read null.
TEST_F(CrewWindowsTest, AHireAndARevivalReportALateGameBalanceAsItIs) {
    const auto sent = [this](const char* event, const char* key) {
        const auto& events = Host().Services().AppAnalytics.Events();
        const auto found = std::find_if(events.rbegin(), events.rend(), [&](const auto& e) { return e.Name == event; });
        const platform::EventValue* value = found == events.rend() ? nullptr : found->Find(key);
        const double* number = value ? std::get_if<double>(value) : nullptr;
        return number ? *number : -1;
    };
    // Where no law applies, everything may be sent.
    sdk::ConsentFileManager::SaveConsent({.ApplicableLaw = "NONE"});
    Restart();
    const CrewMemberPtr member = Get<IPurchaseCatalogueService>().Items.front()->CrewMember;
    Soft().SetAmount(9e307);
    Open<HireCardView>(MemberOptions(member, "HireWindow")).HireCrew();
    StepSeconds(1);
    ASSERT_EQ(member->CurrentState, CrewMemberState::Dismissed);
    EXPECT_EQ(sent("crew_hired", "cost"), member->Price);
    EXPECT_EQ(sent("crew_hired", "balance"), 9e307);

    // A revival costs something while enough of the others live.
    for (const char* id : {"1", "2", "3"}) Cheat("Crew", "Hire Crew By Id", {id});
    Soft().SetAmount(5e307);
    Ada()->Health.SetCurrentValue(0);
    StepFrames();
    const double price = Get<CrewService>().GetRevivalPrice(Ada());
    ASSERT_GT(price, 0);
    Open<CrewRevivePopup>(MemberOptions(Ada(), "Tombstone")).OnReviveHandler();
    StepSeconds(1);
    EXPECT_TRUE(Ada()->IsAlive());
    EXPECT_EQ(sent("crew_revived", "amount"), price);
    EXPECT_EQ(sent("crew_revived", "balance"), 5e307);
}

TEST_F(CrewWindowsTest, AHireForASeatWithEveryBedTakenChangesNothing) {
    Cheat("Game", "Level Up Modules To Max");
    StepSeconds(2);
    Cheat("Crew", "Assign Crews To All Modules");
    ASSERT_EQ(Get<CrewStation>().AllAssignedCrewCount(), Get<BedsAssignmentManager>().TotalSleepLocationsCount());
    const std::shared_ptr<CatalogueItem> item = Get<IPurchaseCatalogueService>().Items.front();
    const CrewMemberPtr member = item->CrewMember;
    Soft().SetAmount(member->Price + 100);
    auto options = MemberOptions(member, "HireWindow");
    options->CrewModule = Get<CrewStation>().FindModule("oxygen", 0);

    HireCardView& popup = Open<HireCardView>(options);
    popup.HireCrew();
    StepSeconds(1);
    EXPECT_EQ(member->CurrentState, CrewMemberState::None);
    EXPECT_EQ(Get<CrewAssignmentManager>().GetCrewMemberAssignmentModule(member), nullptr);
    EXPECT_DOUBLE_EQ(Soft().Amount(), member->Price + 100);
    EXPECT_FALSE(item->IsPurchased);
    EXPECT_TRUE(popup.IsActiveAndEnabled());
}

TEST_F(CrewWindowsTest, AssigningAFreeMemberHappensOnceAndClosesBothLayers) {
    Cheat("Crew", "Hire Crew By Id", {"1"});
    const CrewMemberPtr member = Get<CrewStation>().GetCrewById("001");
    const CrewModulePtr oxygen = Get<CrewStation>().FindModule("oxygen", 0);
    auto options = MemberOptions(member, "CrewAssignWindow");
    options->CrewModule = oxygen;

    AssignCardPopupView& popup = Open<AssignCardPopupView>(options);
    popup.Assign();
    popup.Assign();
    StepSeconds(1);
    EXPECT_EQ(Get<CrewAssignmentManager>().GetCrewMemberAssignmentModule(member), oxygen);
    EXPECT_EQ(OpenOn(ui::WindowLayers::NotificationPopUp), 0);
}

TEST_F(CrewWindowsTest, ARelocationWhoseSeatWasEmptiedChangesNothing) {
    const Relocation relocation = OpenRelocation();
    ASSERT_TRUE(relocation.seat && relocation.home && relocation.seat != relocation.home);
    const auto& [seated, seat, candidate, home, popup] = relocation;
    Get<CrewService>().Dismiss(seat, seated);
    popup.Confirm();
    StepSeconds(1);
    EXPECT_EQ(Get<CrewAssignmentManager>().GetCrewMemberAssignmentModule(candidate), home);
    EXPECT_EQ(OpenOn(ui::WindowLayers::NotificationPopUp), 0);
}

TEST_F(CrewWindowsTest, TheRelocationWarningKeepsEachModulesNumberWithItsName) {
    const Relocation relocation = OpenRelocation();
    ASSERT_TRUE(relocation.seat && relocation.home && relocation.seat != relocation.home);
    const auto& [seated, seat, candidate, home, popup] = relocation;
    std::string warning;
    for (const Ref<Text>& text : popup.GetObject().GetComponentsInChildren<Text>()) {
        if (Contains(text->GetText(), candidate->Name + " ")) warning = text->GetText();
    }
    auto& localization = Get<framework::ILocalization>();
    for (const CrewModulePtr& module : {home, seat}) {
        const std::string title = localization.GetTranslation(ModuleDataFactory::GetData(module->Id).titleFull);
        const std::string name = Format("{0} {1}", title, module->Index + 1);
        EXPECT_TRUE(Contains(warning, ReplaceAll(name, " ", kNoBreakSpace))) << warning;
    }
}

TEST_F(CrewWindowsTest, LevelUpReadsTheBalanceAgain) {
    const CrewMemberPtr ada = Ada();
    double price = 0;
    ASSERT_TRUE(Get<ICrewProgressionManager>().TryGetLevelUpPrice(ada->Rarity, ada->CurrentLevel, price));
    Soft().SetAmount(price + 10);
    UpgradableCrewPopupView& popup = Open<UpgradableCrewPopupView>(MemberOptions(ada, "CrewCollectionWindow"));

    // Exactly the price is not enough, and the button drawn earlier does not know.
    Soft().SetAmount(price);
    popup.LevelUp();
    EXPECT_EQ(ada->CurrentLevel, 1);

    Soft().SetAmount(price + 10);
    popup.LevelUp();
    EXPECT_EQ(ada->CurrentLevel, 2);
    EXPECT_DOUBLE_EQ(Soft().Amount(), 10);

    // A fortune too large for the price to show in it still pays.
    Soft().SetAmount(1e30);
    popup.LevelUp();
    EXPECT_EQ(ada->CurrentLevel, 3);

    // The rarity's name flashed white with each level, and is back in the rarity's colour.
    StepSeconds(1);
    const std::string rarity =
        Get<framework::ILocalization>().GetTranslation(RarityCollection::GetRarityData(ada->Rarity).nameLocKey);
    const auto texts = popup.GetObject().GetComponentsInChildren<Text>();
    const auto label = std::ranges::find_if(texts, [&](const Ref<Text>& text) { return text->GetText() == rarity; });
    ASSERT_TRUE(label != texts.end());
    EXPECT_EQ((*label)->GetColor(), RarityCollection::GetRarityData(ada->Rarity).color);
}

TEST_F(CrewWindowsTest, RankUpConfirmReadsTheBalanceAgain) {
    const CrewMemberPtr ada = Ada();
    const auto& progression = Get<ICrewProgressionManager>();
    double price = 0;
    int cards = 0;
    ASSERT_TRUE(progression.TryGetRankUpPrice(ada->Rarity, ada->CurrentRank, price));
    ASSERT_TRUE(progression.TryGetCardsAmountForRankUp(ada->Rarity, ada->CurrentRank, cards));
    const int rank = ada->CurrentRank;
    ada->CardAmount = cards;
    Soft().SetAmount(price + 10);
    RankUpConfirmPopup& popup = Open<RankUpConfirmPopup>(MemberOptions(ada, "CrewCollectionWindow"));

    // The balance fell to exactly the price after the button was drawn: nothing is taken or given.
    Soft().SetAmount(price);
    popup.RankUpButton();
    EXPECT_EQ(ada->CurrentRank, rank);
    EXPECT_EQ(ada->CardAmount, cards);
    EXPECT_DOUBLE_EQ(Soft().Amount(), price);

    Soft().SetAmount(price + 10);
    popup.RankUpButton();
    popup.RankUpButton();
    EXPECT_EQ(ada->CurrentRank, rank + 1);
    EXPECT_EQ(ada->CardAmount, 0);
    EXPECT_DOUBLE_EQ(Soft().Amount(), 10);
}

// A published rank top past the rises whose cards the list counts is held at the list's end, with a warning, as a
// lower top is: a member there is shown at the top and sold no rise, where it was offered one for coins whose cards
// nothing counted and whose confirm took nothing. With a count for that rise it rises once, pays once and keeps the
// rank over a restart, and under the game's own top again it keeps it, shown and paid at that top.
TEST_F(CrewWindowsTest, ARankTopPastTheCardsCountedIsOfferedOnlyWithACountForItsRise) {
    // Every rarity's rank table with this top and, where given, one more count of cards.
    const auto publish = [&](int top, std::optional<int> cards) {
        PublishProgression([&](Json&, Json& ranks) {
            ranks.Set("maxValue", top);
            Json counts = ranks["cardsNeededForRankUp"];
            if (cards) counts.Add(*cards);
            ranks.Set("cardsNeededForRankUp", counts);
        });
        Restart();
    };
    const auto rules = [this]() -> const ICrewProgressionManager& { return Get<ICrewProgressionManager>(); };
    Cheat("Crew", "Set Rank To All Crews", {"5"});
    Restart();
    const RarityType rarity = Ada()->Rarity;
    const auto paid = [&](int rank) {
        const ProductivityBonuses bonuses = rules().GetProductivityBonuses(rarity, 1, rank);
        return std::pair(bonuses.primaryBonus, bonuses.secondaryBonus);
    };
    const auto atTheTop = paid(5);
    // What the member's card offers, and what a tap on the rise's confirm does with a full wallet and cards enough.
    const auto offered = [this] {
        Open<UpgradableCrewPopupView>(MemberOptions(Ada(), "CrewCollectionWindow"));
        const bool rankUp =
            FindComponent<UpgradableCrewPopupView>()->GetObject().FindDescendant("RankUp")->IsActiveInHierarchy();
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
        StepSeconds(1);
        return rankUp;
    };
    const auto confirm = [this] {
        Ada()->CardAmount = 1000;
        Soft().SetAmount(1e30);
        RankUpConfirmPopup& popup = Open<RankUpConfirmPopup>(MemberOptions(Ada(), "CrewCollectionWindow"));
        popup.RankUpButton();
        popup.RankUpButton();
        StepSeconds(1);
    };

    publish(6, std::nullopt);
    // Once for each rarity.
    EXPECT_TRUE(Logs.Contains("published config CrewProgressionConfig: CrewProgressionConfigs[0].rankProgression."));
    const std::string held =
        ".rankProgression.maxValue: maxValue 6 is past the ranks that cardsNeededForRankUp counts "
        "the cards of, which end at 5; 5 is kept";
    EXPECT_EQ(Logs.Count(held), 4);
    Logs.Claim(held);
    EXPECT_EQ(rules().GetMaxRank(rarity), 5);
    EXPECT_FALSE(offered());
    confirm();
    EXPECT_EQ(Ada()->CurrentRank, 5);
    EXPECT_DOUBLE_EQ(Soft().Amount(), 1e30);
    EXPECT_EQ(Ada()->CardAmount, 1000);

    publish(6, 70);
    EXPECT_FALSE(Logs.Contains("published config CrewProgressionConfig:"));
    EXPECT_TRUE(offered());
    double price = 0;
    ASSERT_TRUE(rules().TryGetRankUpPrice(rarity, 5, price));
    confirm();
    EXPECT_EQ(Ada()->CurrentRank, 6);
    EXPECT_EQ(Ada()->CardAmount, 1000 - 70);
    EXPECT_DOUBLE_EQ(Soft().Amount(), 1e30 - price);
    Restart();
    EXPECT_EQ(Ada()->CurrentRank, 6);
    EXPECT_EQ(Ada()->CardAmount, 1000 - 70);
    EXPECT_FALSE(offered());

    PublishProgression([](Json&, Json&) {});
    for (int start = 0; start < 2; ++start) {
        Restart();
        EXPECT_EQ(Ada()->CurrentRank, 6) << start;
        EXPECT_EQ(rules().ShownRank(rarity, Ada()->CurrentRank), 5) << start;
        EXPECT_EQ(paid(Ada()->CurrentRank), atTheTop) << start;
        EXPECT_FALSE(offered()) << start;
    }
    EXPECT_FALSE(Logs.Contains("published config CrewProgressionConfig:"));
}

// A member kept past a lower published top is shown at the top on a chest's reward of its cards, as its card in the
// collection shows it, and beside "Fully grown" on its own card, where the reward showed its own level and stars and
// the card five stars; with the game's own config back, at its own.
TEST_F(CrewWindowsTest, AChestsRewardShowsAMemberKeptPastALowerTopAsItsCardDoes) {
    // Rank 4 comes with it.
    Cheat("Crew", "Set Level To All Crews", {"20"});
    // The level and the stars of Ada's card in the collection, and of a chest's reward of her cards.
    const auto shown = [this] {
        Get<ui::OpenWindowSignal>().Open<CrewCollectionPopup>(
            {.WindowOptions = std::make_shared<HireWindowOptions>(), .QueueOptions = ui::QueueOptions::Force});
        StepSeconds(1.5);
        std::string collected = "none";
        for (const Ref<ListCrewCard>& card : FindComponents<ListCrewCard>()) {
            if (card->Member() != Ada()) continue;
            int stars = 0;
            for (const SceneObject* star : card->GetObject().FindDescendant("Ranks")->Children())
                stars += star->Children().back()->IsActiveSelf();
            collected = Format(
                "{0} {1}", card->GetObject().FindDescendant("Level")->GetComponentInChildren<Text>()->GetText(), stars);
        }
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
        StepSeconds(1);

        const RewardCard reward = ChestRewardOf(Ada());
        // And the stars beside "Fully grown" on her own card, where she is.
        Open<UpgradableCrewPopupView>(MemberOptions(Ada(), "CrewCollectionWindow"));
        const Ref<SceneObject> grown =
            FindComponent<UpgradableCrewPopupView>()->GetObject().FindDescendant("CrewMaxed");
        int grownStars = 0;
        for (const SceneObject* star : grown->Children()) {
            if (star->Name() == "Star") grownStars += star->Children().back()->IsActiveSelf();
        }
        const std::string fullyGrown = grown->IsActiveInHierarchy() ? Format(" | grown {0}", grownStars) : "";
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
        StepSeconds(1);
        return Format("{0} | {1} {2}{3}", collected, reward.Level, reward.Stars, fullyGrown);
    };
    EXPECT_EQ(shown(), "Lv 20 4 | Lv 20 4");

    PublishProgression([](Json& levels, Json& ranks) {
        levels.Set("maxValue", 10);
        ranks.Set("maxValue", 2);
    });
    Restart();
    EXPECT_EQ(Ada()->CurrentLevel, 20);
    EXPECT_EQ(shown(), "Lv 10 2 | Lv 10 2 | grown 2");

    PublishProgression([](Json&, Json&) {});
    Restart();
    EXPECT_EQ(shown(), "Lv 20 4 | Lv 20 4");
}

// The rise of rank names the level cap that it brings as far as the top of the levels, where under a lower published
// top it named caps past it, which no level bought reached.
// A chest's reward of the cards of a member at the top of the ranks, or kept past a lower top, marks no rise and names
// the top on a full bar, as the member's card does, where it marked "Upgrade!" on a bar of the last card's maximum that
// no rise took. A member who can rise is marked once its cards fill the rise, and not before.
TEST_F(CrewWindowsTest, AChestsRewardMarksARiseOnlyWhereTheMemberCanRise) {
    int cards = 0;
    ASSERT_TRUE(Get<ICrewProgressionManager>().TryGetCardsAmountForRankUp(Ada()->Rarity, 1, cards));
    // The rise is short of one card, and then filled by the reward.
    Ada()->CardAmount = cards;
    const RewardCard filled = ChestRewardOf(Ada());
    EXPECT_TRUE(filled.Marked);
    EXPECT_EQ(filled.Bar, Format("{0}/{0}", cards));
    Ada()->CardAmount = cards - 1;
    const RewardCard short_ = ChestRewardOf(Ada());
    EXPECT_FALSE(short_.Marked);
    EXPECT_EQ(short_.Bar, Format("{0}/{1}", cards - 1, cards));

    Cheat("Crew", "Set Rank To All Crews", {"5"});
    Ada()->CardAmount = 3;
    const RewardCard top = ChestRewardOf(Ada());
    EXPECT_FALSE(top.Marked);
    EXPECT_EQ(top.Bar, "Top rank");
    EXPECT_EQ(top.Stars, 5);

    // Kept at rank 4 past a published top of 2.
    Cheat("Crew", "Set Rank To All Crews", {"4"});
    PublishProgression([](Json&, Json& ranks) { ranks.Set("maxValue", 2); });
    Restart();
    Ada()->CardAmount = 100;
    const RewardCard past = ChestRewardOf(Ada());
    EXPECT_FALSE(past.Marked);
    EXPECT_EQ(past.Bar, "Top rank");
    EXPECT_EQ(past.Stars, 2);
}

TEST_F(CrewWindowsTest, ARankUpNamesNoLevelCapPastTheTopOfTheLevels) {
    PublishProgression([](Json& levels, Json&) { levels.Set("maxValue", 10); });
    Restart();
    // The caps that the popup names, from the rank that Ada stands at to the next.
    const auto caps = [this](int rank) {
        Ada()->CurrentRank = rank;
        RankUpConfirmPopup& popup = Open<RankUpConfirmPopup>(MemberOptions(Ada(), "CrewCollectionWindow"));
        std::string named;
        for (const Ref<Text>& text : popup.GetObject().FindDescendant("LevelCap")->GetComponentsInChildren<Text>())
            named += (named.empty() ? "" : " ") + text->GetText();
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::PopupOverlay);
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
        StepSeconds(1);
        return named;
    };
    EXPECT_EQ(caps(1), "Level cap 5 10");
    EXPECT_EQ(caps(2), "Level cap 10 10");
    EXPECT_EQ(caps(3), "Level cap 10 10");
}

TEST_F(CrewWindowsTest, DiscardingLeavesNoLayerBehind) {
    Cheat("Crew", "Kill All Crew");
    const CrewMemberPtr ada = Ada();
    CrewRevivePopup& revive = Open<CrewRevivePopup>(MemberOptions(ada, "Tombstone"));
    const std::string epitaph = revive.EpitaphText();
    revive.OnDiscardHandler();
    StepSeconds(1);
    EXPECT_EQ(OpenOn(ui::WindowLayers::NotificationPopUp), 0);
    DiscardConfirmationPopup& confirmation = *FindComponent<DiscardConfirmationPopup>();
    ASSERT_TRUE(confirmation.IsActiveAndEnabled());
    confirmation.OnDiscardHandler();
    confirmation.OnDiscardHandler();
    StepSeconds(1);
    EXPECT_EQ(Get<CrewStation>().GetCrewById("049"), nullptr);
    Ref<CrewReviveDiscardedWindow> farewell = FindComponent<CrewReviveDiscardedWindow>();
    ASSERT_TRUE(farewell && farewell->IsActiveAndEnabled());
    EXPECT_EQ(farewell->Options()->EpitaphText, epitaph);
}

// A critical need explains itself in a hint over its row, which leaves with the window.
TEST_F(CrewWindowsTest, ACriticalNeedsHintPointsAtItsRowAndClosesWithTheWindow) {
    Cheat("Crew", "Apply Food To All Crew", {"-90"});
    std::vector<ui::ShowHintSignalArgs> shown;
    Get<ui::ShowHintSignal>().AddListener(this,
                                          [&shown](const ui::ShowHintSignalArgs& args) { shown.push_back(args); });
    Get<ui::OpenWindowSignal>().Open<StatisticsWindowView>({});
    StepSeconds(1);
    const Ref<MoraleParameterView> food = FindComponent<MoraleParameterView>();
    ASSERT_TRUE(food && food->IsCritical());

    food->GetObject().GetComponent<Button>()->OnClick.Invoke();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Lines,
              std::vector<std::string>{Get<framework::ILocalization>().GetTranslation(food->AlertLocalizationKey())});
    EXPECT_EQ(shown[0].TransformSettings.HintPosition, food->HintPosition());
    EXPECT_EQ(shown[0].LayoutSettings.MaxWordsInLine, 3);
    const Ref<ui::HintBubbleView> bubble = FindComponent<ui::HintBubbleView>(Search::IncludeInactive);
    ASSERT_TRUE(bubble && bubble->IsActiveAndEnabled());

    FindComponent<StatisticsWindowView>()->CloseButton->OnClick.Invoke();
    StepSeconds(1);
    EXPECT_FALSE(bubble->GetObject().IsActiveSelf());
}

// The free list of a seat, best first: equal figures keep their order and share the mark, a dead member keeps the place
// of its figure without the mark, and one listed twice has one card.
TEST_F(CrewWindowsTest, TheAssignListsAreBestFirstWithTiesMarkedAndTheDeadUnmarked) {
    const CrewModulePtr oxygen = Get<CrewStation>().FindModule("oxygen", 0);
    auto& productivity = Get<IProductivityService>();
    auto figure = [&](const CrewMemberPtr& member) {
        return productivity.GetCrewMemberTotalProductivity(*member, ECrewMemberOccupation::Scientist, true);
    };
    // Two scientists alike, one who does less there, and one who would do more.
    CrewList pool = Get<ICrewFactory>().CreateUncollected();
    std::ranges::stable_sort(pool, std::greater(), figure);
    CrewMemberPtr top = pool.front(), tie1, tie2, low;
    for (size_t i = 1; i + 1 < pool.size() && !tie1; ++i) {
        if (figure(pool[i]) < figure(top) && figure(pool[i]) == figure(pool[i + 1])) {
            tie1 = pool[i];
            tie2 = pool[i + 1];
        }
    }
    ASSERT_TRUE(tie1);
    for (const CrewMemberPtr& member : pool) {
        if (figure(member) < figure(tie1)) low = member;
    }
    ASSERT_TRUE(low);
    top->Health.SetCurrentValue(0);

    auto options = std::make_shared<AssignWindowOptions>();
    options->Module = oxygen;
    options->UnassignedCrewMembers = {low, tie1, top, tie2, low};
    Open<AssignCrewWindowView>(options);
    EXPECT_TRUE(Logs.Claim("assigned to multiple modules at a time"));

    std::vector<Ref<AssignCrewCardView>> cards;
    std::vector<CrewMemberPtr> order;
    std::vector<bool> best;
    for (const Ref<AssignCrewCardView>& card :
         FindComponent<AssignCrewWindowView>()->GetObject().GetComponentsInChildren<AssignCrewCardView>()) {
        if (card->GetObject().Parent()->Name() != "Free") continue;
        cards.push_back(card);
        order.push_back(card->Member());
        best.push_back(card->GetObject().FindDescendant("Best")->IsActiveSelf());
    }
    EXPECT_EQ(order, (std::vector{top, tie1, tie2, low}));
    EXPECT_EQ(best, (std::vector{false, true, true, false}));

    // Only the living are offered the seat.
    auto tap = [&](const Ref<AssignCrewCardView>& card) {
        card->GetObject().GetComponentInChildren<Button>()->OnClick.Invoke();
        StepSeconds(1);
        return OpenOn(ui::WindowLayers::NotificationPopUp);
    };
    EXPECT_EQ(tap(cards[0]), 0);
    EXPECT_EQ(tap(cards[1]), 1);
}

// A renewal of the catalogue for gems: exactly the price is enough, one gem less changes nothing.
TEST_F(CrewWindowsTest, ThePaidRenewalTakesItsPriceAndDealsAnew) {
    auto& catalogue = Get<IPurchaseCatalogueService>();
    auto& gems = Get<balance::ICurrencyBalance>().GetCurrency<balance::HardCurrency>();
    const double cost = catalogue.ForceRefreshCost();
    ASSERT_GT(cost, 0);
    CrewPagesWindow& window = Open<CrewCollectionPopup>(std::make_shared<HireWindowOptions>());
    HireContentView& page = *window.GetWidgets().HireTabContent;
    page.GetObject().SetActive(true);
    StepFrames();

    const auto before = catalogue.Items;
    gems.SetAmount(cost - 1);
    page.RefreshButtonClickHandler();
    EXPECT_EQ(catalogue.Items, before);
    EXPECT_DOUBLE_EQ(gems.Amount(), cost - 1);

    gems.SetAmount(cost);
    page.RefreshButtonClickHandler();
    EXPECT_NE(catalogue.Items, before);
    EXPECT_DOUBLE_EQ(gems.Amount(), 0);
    EXPECT_EQ(page.CardCount(), static_cast<int>(catalogue.Items.size()));
}

// With every member at the station there is no one to hire: the page says so, and a renewal would deal nothing, so
// there is none to buy. Until the last hire the page offers cards as ever.
TEST_F(CrewWindowsTest, WithEveryoneHiredTheHirePageSaysSoAndSellsNoRenewal) {
    CrewList others = Get<ICrewFactory>().CreateUncollected();
    ASSERT_GT(others.size(), 1u);
    const CrewMemberPtr last = others.back();
    others.pop_back();
    for (const CrewMemberPtr& member : others) ASSERT_TRUE(Get<CrewService>().TryHire(member));
    auto& catalogue = Get<IPurchaseCatalogueService>();
    auto& gems = Get<balance::ICurrencyBalance>().GetCurrency<balance::HardCurrency>();
    gems.SetAmount(1000);
    CrewPagesWindow& window = Open<CrewCollectionPopup>(std::make_shared<HireWindowOptions>());
    HireContentView& page = *window.GetWidgets().HireTabContent;
    page.GetObject().SetActive(true);
    StepFrames();
    const auto shown = [&](const char* name) { return page.GetObject().FindDescendant(name)->IsActiveInHierarchy(); };
    EXPECT_TRUE(catalogue.HasAnyoneToHire());
    EXPECT_FALSE(shown("EveryoneHired"));
    page.RefreshButtonClickHandler();
    EXPECT_DOUBLE_EQ(gems.Amount(), 1000 - catalogue.ForceRefreshCost());
    ASSERT_EQ(catalogue.Items.size(), 1u);
    ASSERT_EQ(catalogue.Items.front()->CrewMember->Id, last->Id);

    // The last one, hired from the page.
    const CrewMemberPtr card = catalogue.Items.front()->CrewMember;
    Soft().SetAmount(card->Price + 1);
    Open<HireCardView>(MemberOptions(card, "HireWindow")).HireCrew();
    StepSeconds(1);
    EXPECT_FALSE(catalogue.HasAnyoneToHire());
    EXPECT_TRUE(shown("EveryoneHired"));
    EXPECT_FALSE(shown("Header"));
    EXPECT_EQ(page.CardCount(), 0);
    const double before = gems.Amount();
    page.RefreshButtonClickHandler();
    EXPECT_DOUBLE_EQ(gems.Amount(), before);

    // So it opens, too.
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    StepSeconds(1);
    Open<CrewCollectionPopup>(std::make_shared<HireWindowOptions>());
    page.GetObject().SetActive(true);
    StepFrames();
    EXPECT_TRUE(shown("EveryoneHired"));
    EXPECT_EQ(page.CardCount(), 0);
}

// A fully grown member's card has room for the level beside every star and the trophy.
TEST_F(CrewWindowsTest, AFullyGrownMembersCardShowsItsWholeLevel) {
    for (const CrewMemberPtr& member : Get<ICrewFactory>().CreateUncollected()) Get<CrewService>().TryHire(member);
    Cheat("Crew", "Set Rank To All Crews", {"99"});
    Cheat("Crew", "Set Level To All Crews", {"999"});
    for (const std::string language : {"English", "German"}) {
        Get<framework::ILanguageService>().SetLanguage(language);
        Get<ui::OpenWindowSignal>().Open<CrewCollectionPopup>(
            {.WindowOptions = std::make_shared<HireWindowOptions>(), .QueueOptions = ui::QueueOptions::Force});
        StepSeconds(1.5);
        const auto cards = FindComponents<ListCrewCard>();
        ASSERT_EQ(cards.size(), Get<CrewStation>().GetAllCrew().size());
        Layout::Flush();
        for (const Ref<ListCrewCard>& card : cards) {
            const Ref<SceneObject> level = card->GetObject().FindDescendant("Level");
            ASSERT_TRUE(level);
            for (const Ref<Text>& text : level->GetComponentsInChildren<Text>()) {
                EXPECT_TRUE(text->GetText().ends_with(std::to_string(card->Member()->CurrentLevel)));
                EXPECT_FALSE(text->Overflows()) << language << ": " << text->GetText();
            }
        }
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
        StepSeconds(1);
    }
}

// The collection makes most of its cards in the frames in which its opening animation still hides it: every frame
// that shows any of it shows all the cards, and the page is as long from the start, so that it keeps its scroll.
TEST_F(CrewWindowsTest, TheCollectionIsWholeInEveryFrameThatShowsIt) {
    const auto members =
        static_cast<int>(Get<CrewStation>().GetAllCrew().size() + Get<ICrewFactory>().CreateUncollected().size());
    const auto open = [&] {
        Get<ui::OpenWindowSignal>().Open<CrewCollectionPopup>(
            {.WindowOptions = std::make_shared<HireWindowOptions>(), .QueueOptions = ui::QueueOptions::Force});
        StepFrames();
        return FindComponent<CrewCollectionPopup>();
    };
    Ref<CrewCollectionPopup> window = open();
    ASSERT_TRUE(window);
    const ListContentView& page = *window->GetWidgets().AllCrewTabContent;
    ScrollView& scroll = *window->GetWidgets().Scroll;
    const float length = scroll.Content().Height();
    ASSERT_LT(page.CardCount(), members);
    int framesShown = 0;
    for (int frame = 0; frame < 30; ++frame) {
        StepFrames();
        EXPECT_EQ(scroll.Content().Height(), length);
        if (kit::IsUnseen(page.GetObject())) continue;
        ++framesShown;
        EXPECT_EQ(page.CardCount(), members) << "frame " << frame;
    }
    EXPECT_GT(framesShown, 0);

    scroll.SetNormalizedPosition(kVertical, 0.25f);
    const Vec2 scrolled = scroll.Content().AnchoredPosition();
    // Once it has finished showing, it can close.
    StepSeconds(1);
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    StepSeconds(1);
    ASSERT_FALSE(window->IsActiveAndEnabled());
    window = open();
    StepSeconds(1);
    EXPECT_EQ(scroll.Content().AnchoredPosition(), scrolled);
    EXPECT_EQ(page.CardCount(), members);
}

// When every bed is taken, a hire and an assignment say to build a dormitory only while the station can take one.
class FullBedsTest : public test::GameTest {
protected:
    // Every bed taken at the top level of a station that allows that many dormitories at each level, or as tuned.
    void ExpectWarning(std::optional<int> dormitories, const char* shown, const char* notShown) {
        Options.Cheats = true;
        Launch();
        if (dormitories) {
            const std::string tuning = Resources::LoadText("Config/DefaultStationConfig", "json").value();
            Resources::Override("Config/DefaultStationConfig",
                                std::regex_replace(tuning, std::regex(R"("DormitoryModule": \d+)"),
                                                   "\"DormitoryModule\": " + std::to_string(*dormitories)));
        }
        Boot();
        Cheat("Game", "Level Up Modules To Max");
        StepSeconds(2);
        Cheat("Crew", "Assign Crews To All Modules");
        const CrewMemberPtr free = Get<ICrewFactory>().CreateUncollected().front();
        ASSERT_TRUE(Get<CrewService>().TryHire(free));
        StepSeconds(1);
        ASSERT_EQ(Get<CrewStation>().AllAssignedCrewCount(), Get<BedsAssignmentManager>().TotalSleepLocationsCount());
        Get<balance::ICurrencyBalance>().GetCurrency<balance::SoftCurrency>().SetAmount(1e9);

        const CrewMemberPtr card = Get<IPurchaseCatalogueService>().Items.front()->CrewMember;
        auto assign = MemberOptions(free, "CrewAssignWindow");
        assign->CrewModule = Get<CrewStation>().FindModule("oxygen", 0);
        for (const std::string& warning :
             {Warning<HireCardView>(MemberOptions(card, "HireWindow")), Warning<AssignCardPopupView>(assign)}) {
            EXPECT_THAT(warning, testing::HasSubstr(shown));
            EXPECT_THAT(warning, testing::Not(testing::HasSubstr(notShown)));
        }
    }

private:
    // What the popup says in red.
    template <class Popup>
    std::string Warning(std::shared_ptr<CrewMemberWindowOptions> options) {
        Get<ui::OpenWindowSignal>().Open<Popup>({.WindowOptions = std::move(options)});
        StepSeconds(1);
        std::string shown;
        for (const Ref<Text>& text : FindComponent<Popup>()->GetObject().template GetComponentsInChildren<Text>()) {
            if (text->GetColor() == theme::kTextBad) shown += text->PlainText();
        }
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::NotificationPopUp);
        StepSeconds(1);
        return shown;
    }
};

TEST_F(FullBedsTest, WhileADormitoryCanBeBuiltItSaysToBuildOne) {
    ExpectWarning(std::nullopt, "No free beds: build a dormitory", "Every bed is taken");
}

TEST_F(FullBedsTest, WithEveryDormitoryBuiltItSaysOnlyThatEveryBedIsTaken) {
    ExpectWarning(1, "Every bed is taken", "build a dormitory");
}

TEST(TimerViewTest, ShowsOnlyThePartsThatMatter) {
    struct Case {
        float Seconds;
        const char* Text;
    };
    const Case cases[] = {{3725, "1h 2m 5s"}, {59, "59s"}, {90000, "1d 1h 0m 0s"}, {0, "0s"}};
    TimerView view({});
    for (const Case& c : cases) EXPECT_EQ(view.GetTimeFormat(c.Seconds), c.Text) << c.Seconds;
}

}  // namespace
}  // namespace orbika::crew
