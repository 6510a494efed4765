/*
 * Exercises the kit's smaller parts: building meshes ahead of time, scrolling and controls,
 * repeaters, reward items, and looping or one-shot animations. The effect tests share one Item
 * image inside a Holder and read its scale, position and colour at chosen moments. Time moves just
 * when a test steps it, so each expected value belongs to the sum of the steps since the effect
 * began. Many checks ask that an effect which ends, restarts or is hidden halfway leaves the
 * object exactly as it was.
 */
#include "engine/canvas/canvas_particles.h"
#include "engine/drawing/material.h"
#include "kit_test_base.h"
#include "ui/kit/animations/counter_animations.h"
#include "ui/kit/animations/level_up_effects.h"
#include "ui/kit/animations/looping_effects.h"
#include "ui/kit/meshes_ahead.h"
#include "ui/kit/widgets/repeaters.h"
#include "ui/kit/widgets/reward_item.h"

namespace orbika::test {
namespace {

using namespace ui;

class KitEffectsTest : public KitTest {
public:
    ParticleSystem& Sparkle() {
        return CanvasParticles::Add(Screen.Child("Sparkle").GetObject(), ParticlePresets::StarBurst());
    }
    float Scale() const { return Item.GetObject().LocalScale().x; }
    Vec2 Position() const { return Item.GetRectTransform().AnchoredPosition(); }

    // Holder comes first because Item is built inside it, and members are initialised in the order
    // of their declaration.
    Ui Holder = Screen.Child("Holder").Size(300);
    UiNode<Image> Item = Holder.Picture({}, theme::kAmber).Size(100);
};

TEST_F(KitTest, AWindowNotSeenYetBuildsTheMeshesItWillShowAFewAtATime) {
    const auto window = Screen.Child("Window").Stretch(0).Add<CanvasGroup>();
    window->SetAlpha(0);
    const Ui list = Ui(window).Child("List").Size(400, 400).Clip();
    std::vector<Ref<Image>> inView;
    // The rows lie at 0, -120 and -240, so the last one ends 340 down and all three fit in the
    // list's 400.
    for (int row = 0; row < 3; ++row) inView.push_back(list.Picture({}).Size(100).At(Anchor::kTop, 0, -120.0f * row));
    // This and the next two images must be passed over: one outside the list's clip, one fully
    // transparent and one far above the screen.
    const Ref<Image> scrolledAway = list.Picture({}).Size(100).At(Anchor::kBottom, 0, -1000);
    const Ref<Image> clear = list.Picture({}, Color::Clear()).Size(100);
    const Ref<Image> offScreen = Ui(window).Picture({}).Size(100).At(Anchor::kTop, 0, 2000);
    StepFrames();
    const float pixelsPerUnit = window->GetRectTransform().RootCanvas()->PixelsPerUnit();
    EXPECT_TRUE(kit::IsUnseen(inView[0]->GetObject()));

    // The number is a limit for one call and the result is the count built: 2 of the 3 images in
    // view, then the 1 left, then none.
    EXPECT_EQ(kit::BuildMeshesAhead(window->GetObject(), 2), 2);
    EXPECT_EQ(kit::BuildMeshesAhead(window->GetObject(), 10), 1);
    EXPECT_EQ(kit::BuildMeshesAhead(window->GetObject(), 10), 0);
    for (const Ref<Image>& image : inView) EXPECT_TRUE(image->HasQuads(pixelsPerUnit));
    for (const Ref<Image>& image : {scrolledAway, clear, offScreen}) EXPECT_FALSE(image->HasQuads(pixelsPerUnit));
    window->SetAlpha(1);
    EXPECT_FALSE(kit::IsUnseen(inView[0]->GetObject()));
}

TEST_F(KitTest, ListsScrollAndControlsAnswerTheFinger) {
    const kit::Frame page = kit::Page(Screen, "Settings");
    const auto toggle = kit::Switch(page.Body);
    const auto slider = kit::Slider(page.Body, 0, 10);
    const kit::Scroll list = kit::ScrollList(page.Body);
    const auto card = kit::Pressable(kit::Card(list.Items).Height(4000));
    const int& clicks = CountOf(card->OnClick);

    Hand.Tap(*toggle);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FALSE(toggle.GetObject().Find("Off")->IsActiveSelf());
    Hand.Tap(*slider);
    // A tap on the middle of a 0 to 10 range gives 5.
    EXPECT_NEAR(slider->Value(), 5, 0.1);
    // The finger travels 300 pixels across the pressable card. The list must move without the card
    // taking the drag for a click, while the plain tap afterwards does count.
    Hand.Drag({270, 100}, {270, 400});
    EXPECT_GT(list.Items->AnchoredPosition().y, 400);
    EXPECT_EQ(clicks, 0);
    Hand.TapAt({270, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(KitEffectsTest, RepeatersAndSynchronizersFollowWhileEnabled) {
    const auto source = kit::Number(Screen, "1"), copy = kit::Number(Screen);
    const auto sourceIcon = kit::Icon(Screen);
    const Ui repeaters = Screen.Child("Repeaters").With<UITextRepeater>(source, copy);
    repeaters.With<UIImageRepeater>(sourceIcon, Item)
        .With<SceneObjectsSynchronizer>(std::vector<Ref<SceneObject>>{Holder.GetObject()});
    // The text is copied as soon as the repeater is added, since no frame has been stepped.
    EXPECT_EQ(copy->GetText(), "1");
    source->SetText("2");
    sourceIcon->SetSprite(kit::art::kPlus);
    // Once hidden the repeater stops, so the copy keeps 2 while the source says 3. The
    // synchronizer passes the hidden state on to Holder.
    repeaters.Hidden();
    source->SetText("3");
    EXPECT_EQ(copy->GetText(), "2");
    EXPECT_EQ(Item->GetSprite().Name(), "plus");
    EXPECT_FALSE(Holder.GetObject().IsActiveSelf());
}

TEST_F(KitEffectsTest, ARewardItemShowsItsIconAndAShortAmount) {
    const auto amount = kit::Number(Holder);
    const auto reward = Holder.Add<RewardItemUI>(Item, amount);
    // 999 is still written out whole, while 12340 is shortened to 12.3k.
    for (const auto& [value, text] : {std::pair{0.0, "x 0"}, {999.0, "x 999"}, {12340.0, "x 12.3k"}}) {
        reward->Setup({.Value = value, .Icon = kit::art::kPlus});
        EXPECT_EQ(amount->GetText(), text);
    }
    EXPECT_EQ(Item->GetSprite().Name(), "plus");
}

TEST_F(KitEffectsTest, PulsesRestartWithoutStackingAndStopAtRest) {
    const auto pin = Item.Add<AlertView>();
    pin->Enable();
    StepSeconds(0.2);
    // Enabling again in mid-pulse starts over from scale 1, so a half-grown size is not taken as
    // the new rest size.
    pin->Enable();
    EXPECT_EQ(Scale(), 1);
    pin->Disable();
    StepSeconds(0.2);
    EXPECT_EQ(Scale(), 1);

    Item.GetObject().SetActive(true);
    const auto bounce = Item.Add<PulsatingBounceAnimation>(2.0f, 1.0f);
    StepSeconds(0.9);
    EXPECT_EQ(Scale(), 1);
    StepSeconds(1.1);
    EXPECT_NEAR(Scale(), 2, 0.01);
    // Switched off first so that two animations do not both set Item's scale.
    bounce->SetEnabled(false);
    Item.Add<NotificationPulseView>(Item);
    StepSeconds(1.3);
    EXPECT_NEAR(Scale(), 1.25, 0.01);
}

TEST_F(KitEffectsTest, LoopingEffectsKeepTheirTimingAndPutThingsBack) {
    // After the delay of 0.5 a cycle starts every 1 + 2 seconds, so the second runs from 3.5 to
    // 4.5 and is half done at 4.
    const CycleTiming timing{.Delay = 0.5f, .OneCycleTime = 1, .Interval = 2};
    const Ui effects = Screen.Child("Effects");
    effects.Add<ItemScalingEffect>(ItemScalingEffect::Settings{Item.GetObject(), Vec3{1}, Vec3{2}, timing});
    effects.Add<ScrollingTexture>(Item.GetRectTransform(), Holder, timing);
    effects.Add<CycledOpacityChange>(Item, 0.2f, 4.0f);
    const Ui arrow = Screen.Child("Arrow").Hidden();
    effects.Add<ItemLevitationAnimation>(ItemLevitationAnimation::Settings{arrow, {0, 10}, {0, 50}, 4});

    // The middle of the second cycle.
    StepSeconds(4);
    EXPECT_NEAR(Scale(), 2, 0.02);
    EXPECT_NEAR(Position().x, -200, 10);
    EXPECT_NEAR(Item->Alpha(), 0.2, 0.01);
    EXPECT_NEAR(arrow->AnchoredPosition().y, 50, 0.1);

    // Hiding the effects has to put the values back exactly, and the second that follows shows
    // that nothing goes on moving.
    effects.Hidden();
    StepSeconds(1);
    EXPECT_EQ(Scale(), 1);
    EXPECT_EQ(Position().x, -400);
    EXPECT_EQ(Item->Alpha(), 1);
    EXPECT_EQ(arrow->AnchoredPosition().y, 10);
    EXPECT_FALSE(Holder.GetObject().IsActiveSelf() || arrow.GetObject().IsActiveSelf());
}

TEST_F(KitEffectsTest, ABubbleFlipsAndIsPressed) {
    RotateAnimation flip(0.5f, Item.GetObject(), Sparkle());
    float flippedAt = 0;
    // No frame was stepped before Play, so the clock reading in the callback serves as the time
    // since the start, about 0.2 of the 0.5 seconds.
    flip.Play({this, [&] { flippedAt = Time::Now(); }});
    StepSeconds(0.55);
    EXPECT_NEAR(flippedAt, 0.2, 0.02);
    EXPECT_EQ(Scale(), 1);

    TapButtonAnimation tap(0.5f, Item.GetObject(), Item);
    tap.Play();
    StepSeconds(0.125);
    EXPECT_NEAR(Item->Alpha(), 0.5, 0.05);
    EXPECT_LT(Scale(), 0.9);
    StepSeconds(0.3);
    EXPECT_EQ(Scale(), 1);
}

TEST_F(KitEffectsTest, ABubbleHopsEveryLoopAndIsNotRestartedByPlay) {
    SceneObject &body = Root.AddChild("Body"), &highlight = Root.AddChild("Highlight");
    ScaleAndHighlightAnimation hop(0.5f, 5, body, highlight, Item.GetObject());
    hop.Play();
    StepSeconds(3);
    // This call comes while the loop runs and must change nothing: the values checked at 3 + 3.05
    // + 0.25 = 6.3 seconds count from the first Play.
    hop.Play();
    EXPECT_EQ(highlight.LocalPosition().x, 2.5f);
    StepSeconds(3.05 + 0.25);
    EXPECT_NEAR(body.LocalPosition().y, 0.6, 0.1);
    EXPECT_EQ(highlight.LocalPosition().x, -2.5f);
    // After Kill the next Play begins a new hop, so the body is back on the ground at once instead
    // of in mid-air.
    hop.Kill(true);
    hop.Play();
    EXPECT_EQ(body.LocalPosition().y, 0);
}

TEST_F(KitEffectsTest, ALevelUpFlashesTheFigureAndItsStreakIsGoneAfterASecond) {
    // The streak is created from this template when a level-up plays. It appears under Holder by
    // its name, which is how the checks below find it and see it gone.
    const Template streak{"Streak", [](SceneObject& root) {
                              Ui(root).Add<CrewSkillParametersLevelUpMovedItem>(Ui(root), Ui(root).Picture({}));
                          }};
    const auto skill = Holder.Add<CrewSkillParametersLevelUpAnimation>(
        CrewSkillParametersLevelUpAnimation::Settings{streak, Sparkle(), Item, Item.GetObject()});
    CrewSkillParametersSelectorAnimation::Animations skills{skill};
    const auto selector = Holder.Add<CrewSkillParametersSelectorAnimation>(skills, skills);

    selector->AnimateLevelUpCrewSkillParametersUpdate();
    EXPECT_EQ(Item->GetColor(), Color::White());
    StepSeconds(0.9);
    EXPECT_EQ(Item->GetColor(), theme::kAmber);
    EXPECT_NEAR(Ui(*Holder.GetObject().Find("Streak"))->AnchoredPosition().y, 180, 5);
    StepSeconds(0.15);
    EXPECT_FALSE(Holder.GetObject().Find("Streak"));

    selector->AnimateRankUpCrewSkillParametersUpdate();
    // The rank-up swells the figure to 1.2 at 0.25 seconds and has it back at 1 by 0.45.
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(Scale(), 1.2f);
    StepSeconds(0.2);
    EXPECT_EQ(Scale(), 1);
}

// The card's label flashes white and comes back to its own colour, also when a second level follows the first at once.
TEST_F(KitEffectsTest, ALevelUpGivesTheLabelBackItsOwnColour) {
    const auto card = Holder.Add<ProductivityAndCrewLevelUpAnimation>(ProductivityAndCrewLevelUpAnimation::Settings{
        Holder.GetObject(), Sparkle(), Item, Item.GetObject(), Sparkle(), Item, Item});
    // Set after the card was made, so the colour to return to must be read when a flash starts and
    // not at construction.
    Item->SetColor(theme::kViolet);
    card->StartLevelUpProductivityAndCrewAnim();
    EXPECT_EQ(Item->GetColor(), Color::White());
    StepSeconds(0.1);
    // The label is still in its flash here. Taking its present colour as its own would leave it
    // with the wrong one for good.
    card->StartLevelUpProductivityAndCrewAnim();
    StepSeconds(0.5);
    EXPECT_EQ(Item->GetColor(), theme::kViolet);

    // Put away while white, it is not left so.
    card->StartLevelUpProductivityAndCrewAnim();
    // No frame follows, so the deactivation itself has to restore the colour.
    Holder.GetObject().SetActive(false);
    EXPECT_EQ(Item->GetColor(), theme::kViolet);
}

TEST_F(KitEffectsTest, ARankUpLightsThePortraitAndAStarPopsIn) {
    const auto card = Holder.Add<ProductivityAndCrewLevelUpAnimation>(ProductivityAndCrewLevelUpAnimation::Settings{
        Holder.GetObject(), Sparkle(), Item, Item.GetObject(), Sparkle(), Item, Item});
    Item->SetColor(theme::kGreen);
    // The star starts hidden so that its appearance is the effect's doing, and the layout element
    // is where the minimum size of 48 is read from below.
    const Ui star = Screen.Child("Star").With<LayoutElement>().Hidden();
    star.Picture(kit::art::kGlow);
    card->StartRankUpProductivityAndCrewAnim();
    Screen.Add<StarAppearsEffect>()->Play(star.GetObject());

    // At 0.3 seconds the portrait is lit while the star still waits. By 1 second the material is
    // back to 1 and the star's picture stands at full scale.
    StepSeconds(0.3);
    EXPECT_EQ(Item->GetMaterial()->GetFloat("_Multiplication"), 1.5f);
    EXPECT_FALSE(star.GetObject().IsActiveSelf());
    StepSeconds(0.7);
    EXPECT_EQ(Item->GetMaterial()->GetFloat("_Multiplication"), 1);
    EXPECT_EQ(Item->GetColor(), theme::kGreen);
    EXPECT_TRUE(star.GetObject().IsActiveSelf());
    EXPECT_EQ(star.GetObject().GetComponent<LayoutElement>()->MinSize(), Vec2{48});
    EXPECT_EQ(star.GetObject().Child(0).LocalScale(), Vec3{1});
}

}  // namespace
}  // namespace orbika::test
