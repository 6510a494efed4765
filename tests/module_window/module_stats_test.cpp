/*
 * Checks the text that the module window's stat helpers build: units, sprite tags, and current
 * values followed by a coloured next one. The plain tests call the helpers with bare values, the
 * drawing test renders an arrow and samples its colour, and the fixture on station models asks for
 * the lines of modules made at a chosen rank. Many checks compare raw markup, so a changed space,
 * colour or index in a helper fails here.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_builder.h"
#include "engine/text/inline_sprites.h"
#include "framework/services/localization.h"
#include "module_window/stats/module_stats_utility.h"
#include "station/modules/station_module.h"
#include "support/drawing_test.h"
#include "support/station_models_test.h"

namespace orbika::module_window {
namespace {

using balance::EAbilityType;
using station::EModuleType;
namespace Stats = ModuleStatsUtility;

TEST(ModuleStatsUtilityTest, AbilityTypesHaveTheirUnitsAndIcons) {
    // An empty unit and "[NONE]" differ: the first is a known ability that is shown without a
    // unit, the second is the answer for a value that has no entry, as 3 here.
    const struct {
        EAbilityType Type;
        const char* Unit;
    } units[] = {{EAbilityType::CycleTime, "s"},
                 {EAbilityType::PowerProduction, "/m"},
                 {EAbilityType::OxygenConsumption, ""},
                 {EAbilityType::MiningBoost, "%"},
                 {static_cast<EAbilityType>(3), "[NONE]"}};
    for (const auto& [type, unit] : units) EXPECT_EQ(Stats::GetMeasurementUnitString(type), unit) << int(type);

    // The flag chooses the look: false takes sprite 1 in white at about 30% opacity (4D is 77 of
    // 255), true takes sprite 0 untinted.
    EXPECT_EQ(Stats::GetStatSpriteString(EAbilityType::PowerConsumption, false),
              "<sprite=\"ui_icn_power_48\" index=1 color=#FFFFFF4D>");
    EXPECT_EQ(Stats::GetStatSpriteString(EAbilityType::PowerConsumption, true), "<sprite=\"ui_icn_power_48\" index=0>");
    EXPECT_EQ(Stats::GetStatSpriteString(EAbilityType::HygieneImpactPositive, true), "[NONE]");
    // The equipment lookup is separate from the stat lookup above: the same ability has no stat
    // sprite but does have an equipment one.
    EXPECT_EQ(Stats::GetEquipmentAbilitySpriteString(EAbilityType::HygieneImpactPositive),
              "<sprite=\"ui_icn_hygiene_s\" index=0>");
    EXPECT_EQ(Stats::GetEquipmentAbilitySpriteString(EAbilityType::SleepBuff), "<sprite=\"ui_icn_sleep_c\" index=0>");
}

TEST(ModuleStatsUtilityTest, ARisingCountIsDrawnGreenAfterAnArrowAndAFallingOneRedAfterTheDownArrow) {
    EXPECT_EQ(Stats::CountAndNext(3, 3), "3");
    // The up arrow carries its colour in its own tag, while the down arrow below has none there;
    // the next count is coloured in both.
    EXPECT_EQ(Stats::CountAndNext(3, 4),
              "3 <sprite=\"ui_icn_upgrade_arrow_15x21\" index=0 color=#0EE04DFF> <color=#0EE04DFF>4</color>");
    // A published config may give a rank fewer seats or slots than the one before.
    EXPECT_EQ(Stats::CountAndNext(4, 3), "4 <sprite=\"ui_icn_arrow_down\" index=0> <color=#FD4C24FF>3</color>");
}

using DrawnStatArrowTest = test::DrawingTest;

// The upgrade arrow of a stat's next value is drawn in the colour that its tag gives it: the red of a rank that uses
// more power, where the arrow's own green under the red read as brown, and the greens of a gain.
TEST_F(DrawnStatArrowTest, TheUpgradeArrowIsDrawnInTheColourOfItsTag) {
    const Ui screen =
        Ui(SceneObject::Create("Screen")).With<Canvas>(Canvas::Mode::Screen, 0, CanvasScaler{Vec2{kSize}});
    for (const std::string& markup : {std::string(Stats::kRedArrow), std::string(Stats::kGreenArrow),
                                      Stats::NextLevelValue("1", false, "#29D446")}) {
        SCOPED_TRACE(markup);
        const RichText text = RichText::Parse(markup);
        // Must stop the test here, because front() on an empty list is undefined.
        ASSERT_EQ(text.Sprites.size(), 1u);
        const InlineSprite& tag = text.Sprites.front();
        const auto arrow = screen.Picture(ResolveInlineSprite(tag), tag.Tint);
        // The picture was only just added, so a frame passes before it is drawn and sampled.
        StepFrames();
        DrawFrame();
        // The middle of the arrow, in its light tone.
        EXPECT_TRUE(test::LooksLike(At(0, 0), tag.Tint, 0.15f));
        // Takes the arrow off the screen, or the next one would share the sampled point with it.
        arrow.GetObject().SetParent(nullptr);
    }
}

class ModuleStatsTest : public test::StationModelsTest {
protected:
    ModuleStatsTest() { Boot(); }

    framework::ILocalization& Texts() { return Get<framework::ILocalization>(); }
};

TEST_F(ModuleStatsTest, PowerUseShowsTheNextLevelInRedUntilTheTopLevel) {
    const auto command = AddModule(EModuleType::CommandModule, 1);
    const std::string below = Stats::GetPowerConsumptionStat(*command, {}, Texts()).StatValue;
    EXPECT_TRUE(below.starts_with("-")) << below;
    EXPECT_NE(below.find(Stats::kRedArrow), std::string::npos) << below;
    // Below the top the unit stands inside the coloured next value, as in -4, the arrow, then -8/m
    // in red. At the top it follows the only value.
    EXPECT_TRUE(below.ends_with("/m</color>")) << below;

    const auto top = AddModule(EModuleType::CommandModule, command->MaximumLevel());
    const std::string atTop = Stats::GetPowerConsumptionStat(*top, {}, Texts()).StatValue;
    // Searching for the bare word rules out an arrow of either direction.
    EXPECT_EQ(atTop.find("sprite"), std::string::npos) << atTop;
    EXPECT_TRUE(atTop.ends_with("/m")) << atTop;
}

TEST_F(ModuleStatsTest, TheEquipmentCapLooksAheadBelowTheTopLevelAndShowsTheHighestAtIt) {
    const auto power = AddModule(EModuleType::PowerModule, 1);
    const std::string below = Stats::GetEquipmentMaxLevelStat(*power, {}, Texts()).StatValue;
    EXPECT_NE(below.find(Stats::kGreenArrow), std::string::npos) << below;

    const auto top = AddModule(EModuleType::PowerModule, power->MaximumLevel());
    int highest = 0;
    // At the top rank there is no later cap to read, so the expected number is the largest
    // MaxLevel among the module's pieces.
    for (const auto& [unit, config] : top->EquipmentConfigs()) highest = std::max(highest, config->MaxLevel);
    EXPECT_EQ(Stats::GetEquipmentMaxLevelStat(*top, {}, Texts()).StatValue, std::to_string(highest));
}

// Equipment bought past its rank's cap, as a published config that opened its levels sooner lets it be, looks ahead to
// the same caps as equipment below it.
TEST_F(ModuleStatsTest, TheEquipmentCapIsTheRanksWhateverLevelTheEquipmentStandsAt) {
    const auto bay = AddModule(EModuleType::MiningModule, 3);
    // The bay's caps at ranks 3 and 4.
    const std::string ahead = Stats::CountAndNext(30, 40);
    // Checked before any upgrade, so that the loop below compares against a line known to be right
    // at the start.
    ASSERT_EQ(Stats::GetEquipmentMaxLevelStat(*bay, {}, Texts()).StatValue, ahead);
    // At the cap of 30, one past it, then past the next cap of 40 as well. The levels must ascend,
    // since the units are only ever upgraded and carry over from one round to the next. TryUpgrade
    // is called on the unit itself, which lets it pass the rank's cap.
    for (const int level : {30, 31, 45, 50}) {
        for (const auto& [unit, config] : bay->EquipmentConfigs()) {
            while (unit->Level() < level) ASSERT_TRUE(unit->TryUpgrade());
        }
        EXPECT_EQ(Stats::GetEquipmentMaxLevelStat(*bay, {}, Texts()).StatValue, ahead) << "equipment at " << level;
    }
}

TEST_F(ModuleStatsTest, WithoutALaterCapTheEquipmentLineShowsTheCurrentOneAlone) {
    const auto power = AddModule(EModuleType::PowerModule, 2);
    // At the top rank the line would show the highest MaxLevel instead, and the cases below would
    // not be reached.
    ASSERT_FALSE(power->IsMaxLevel());
    // Builds a module with the power plant's config but whatever equipment a case needs, leaving
    // the station's own module as it is.
    const auto withEquipment = [&](station::EquipmentMap equipment) {
        return std::make_shared<station::StationModule>(
            "power-9", 9, power->ModuleConfig(), Station().CreateUnitModel(power->ModuleConfig()->Id, "power-9", 2),
            std::move(equipment), station::PurchaseListeners{});
    };
    EXPECT_EQ(Stats::GetEquipmentMaxLevelStat(*withEquipment({}), {}, Texts()).StatValue, "0");

    // One piece whose requirements go no further than the next rank.
    const auto& [unit, config] = *power->EquipmentConfigs().begin();
    // A copy, so that the new requirements do not reach the config that the station's module
    // holds.
    auto nearOnly = std::make_shared<station::EquipmentConfig>(*config);
    // Level 7 needs rank 3 and the module stands at 2, so its pieces stop at 7 - 1 = 6. No
    // requirement goes beyond rank 3, so there is no later cap to show and the line is "6" without
    // an arrow.
    nearOnly->EquipmentUpgradeRequirements = {{.ForLevel = 7,
                                               .Requirements = {{.Scope = station::ERequirementScope::Local,
                                                                 .ModuleType = EModuleType::PowerModule,
                                                                 .Level = power->Level() + 1}}}};
    station::EquipmentMap equipment;
    equipment[unit] = nearOnly;
    EXPECT_EQ(Stats::GetEquipmentMaxLevelStat(*withEquipment(std::move(equipment)), {}, Texts()).StatValue, "6");
}

TEST_F(ModuleStatsTest, OnlyModulesWithStatsHaveHintLines) {
    EXPECT_EQ(Stats::GetEquipmentStatsHintStrings(*AddModule(EModuleType::PowerModule), Texts()).size(), 3u);
    EXPECT_EQ(Stats::GetEquipmentStatsHintStrings(*AddModule(EModuleType::HygieneModule), Texts()).size(), 1u);
    // Held by value: the vector is a temporary, and a reference to its first line would dangle
    // after this statement.
    const std::string line =
        Stats::GetEquipmentStatsHintStrings(*AddModule(EModuleType::CommandModule), Texts()).front();
    EXPECT_TRUE(line.starts_with("<sprite=\"ui_icn_power_48\" index=0> ")) << line;
    // Translation keys begin with "Menus/", so finding that here would mean a key was shown in
    // place of its text.
    EXPECT_EQ(line.find("Menus/"), std::string::npos) << line;
}

}  // namespace
}  // namespace orbika::module_window
