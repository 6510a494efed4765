/*
 * Checks how an upgradable view picks, swaps and previews the models of a battery by its level.
 * UpdateSkin turns a level and its maximum into a visual level from 1 to 50, and the skin whose
 * range holds that number is drawn; level 0 shows the separate mark instead. The fixture records
 * what OnSkinUpdated reports, so tests can tell a change of skin from a mere bounce.
 */
#include "balance/api/upgradable_view.h"
#include "engine/drawing/effects/particle_system.h"
#include "engine/models/models.h"
#include "support/world_test.h"

namespace orbika::balance {
namespace {

class SkinsTest : public test::WorldTest {
public:
    SkinsTest() {
        View.AddSkin(Small, 1, 15);
        View.AddSkin(Large, 16, 50);
        View.ZeroLevelSkin = Battery.AddChild("Mark");
        AddUpgradeEffects(View, 1);
        View.OnSkinUpdated.Add(this, [this](int level) { Updates.push_back(level); });
    }

    // Reads the renderer, not the object's active flag, which is how a skin is hidden here.
    static bool IsDrawn(const SceneObject& look) { return look.GetComponentInChildren<Renderer>()->IsEnabled(); }
    bool Plays(std::string_view name) {
        return Battery.FindDescendant(name)->GetComponent<ParticleSystem>()->IsPlaying();
    }
    // Counts the overlays in a static collection, so any that a selection left behind would show
    // up.
    static size_t OverlayCount() { return rendering::StaticCollection<rendering::ManualRenderData>::Items().size(); }

    // Declared first because the skins and the view below are built on it, in order of
    // declaration.
    SceneObject& Battery = SceneObject::Create("Battery");
    SceneObject& Small = AddModel(Battery, "Models/Equipment/battery tier=1");
    SceneObject& Large = AddModel(Battery, "Models/Equipment/battery tier=2");
    UpgradableView& View = AddUpgradableView(Battery);
    std::vector<int> Updates;
};

TEST_F(SkinsTest, LevelsMapToVisualLevelsInSinglePrecision) {
    View.UpdateSkin(0, 10, true);
    EXPECT_TRUE(View.ZeroLevelSkin->IsActiveSelf());
    EXPECT_FALSE(IsDrawn(Small));

    View.UpdateSkin(1, 200, true);
    // 3 / 10 * 50 is 15 on paper, but in single precision it lands just above and rounds up to 16,
    // which is already the large skin.
    View.UpdateSkin(3, 10, true);
    // The last argument sets the visual level outright, so 3 is reported where 10 of 10 would give
    // 50.
    View.UpdateSkin(10, 10, true, false, 3);
    View.UpdateSkin(99, 10, true);
    EXPECT_EQ(Updates, (std::vector{1, 16, 3, 50}));
    EXPECT_FALSE(View.ZeroLevelSkin->IsActiveSelf());
}

TEST_F(SkinsTest, ALevelWithinARangeBouncesAndOneBeyondItSwaps) {
    View.UpdateSkin(1, 10, true);
    StepSeconds(3);
    // Visual level 5 becomes 10, still within 1 to 15: the small model bounces and nothing is
    // reported.
    View.UpdateSkin(2, 10, false);
    EXPECT_TRUE(Plays("Update Stars"));
    StepSeconds(0.25);
    EXPECT_NEAR(Small.LocalScale().y, 1.1f, 0.03f);
    StepSeconds(0.3);
    EXPECT_EQ(Small.LocalScale().y, 1);

    // Visual level 20 belongs to the large skin. Both models are drawn for a moment, and the small
    // one goes as the dust starts.
    View.UpdateSkin(4, 10, false);
    StepSeconds(0.2);
    EXPECT_TRUE(IsDrawn(Small) && IsDrawn(Large));
    EXPECT_FALSE(Plays("Swap Dust"));
    StepSeconds(0.1);
    EXPECT_FALSE(IsDrawn(Small));
    EXPECT_TRUE(Plays("Swap Dust"));
    EXPECT_EQ(Updates, (std::vector{5, 20}));
}

TEST_F(SkinsTest, SelectingWhatIsNotBuiltShowsAGhostAndLeavesNothingBehind) {
    View.UpdateSkin(0, 10, true);
    View.Select();
    const size_t overlays = OverlayCount();
    EXPECT_GT(overlays, 0u);
    EXPECT_TRUE(IsDrawn(Small));
    EXPECT_FALSE(IsDrawn(Large));

    // Refreshing the selection must not add a second set of overlays over the first.
    View.UpdateSelection();
    EXPECT_EQ(OverlayCount(), overlays);
    View.Deselect();
    EXPECT_FALSE(IsDrawn(Small));
    EXPECT_EQ(OverlayCount(), 0u);
}

}  // namespace
}  // namespace orbika::balance
