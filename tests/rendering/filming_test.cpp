/*
 * Boots the installers of two filming services in a context and checks what the services put into
 * pictures and into the scene. The boot runs while the fixture is being constructed, so a test
 * begins with a working service. In the manual tests, squares are filmed far from the main scene
 * and their textures are shown by a raw image over the window. In the guide tests, the figure is
 * found by the Animator under Root, and time is stepped to let delays run out.
 */
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/canvas/masks.h"
#include "engine/canvas/ui_builder.h"
#include "engine/drawing/texture_pool.h"
#include "engine/injection/context.h"
#include "engine/resources/resources.h"
#include "rendering/api/guide.h"
#include "rendering/api/manual_rendering.h"
#include "rendering/installers.h"
#include "support/drawing_test.h"

namespace orbika::rendering {
namespace {

// A context in which one installer has been mapped and booted.
template <class TInstaller, class Service>
class InstalledTest : public test::DrawingTest {
protected:
    // Maps the installer first, then runs its boot commands in the listed order, and only then
    // asks the injector for the service. A command is created bare, so its dependencies must be
    // injected before Execute.
    Service& Boot() {
        RegisterContent();
        // Without the sky, a place where nothing is drawn is black, which the guide test compares
        // with.
        Viewer.DrawsSky = false;
        Context& context = Root.AddComponent<ContextView>().CreateContext();
        auto& installer = Root.AddComponent<TInstaller>();
        installer.MapDependencies(context.Injections(), context.Mediators(), context.Commands());
        for (const CommandType& type : installer.BootSequenceCommands()) {
            const std::shared_ptr<Command> command = type.Create();
            context.Injections().InjectInto(*command);
            command->Execute();
        }
        return context.Injections().Get<Service>();
    }

    // A raw image over the whole window.
    UiNode<RawImage> AddImage(const Ui& parent) { return parent.Child("Picture").Stretch().template Add<RawImage>(); }

    SceneObject& Root = SceneObject::Create("Root");
    Ui Screen = MakeScreenCanvas(SceneObject::Create("Screen"));
    // Boot uses Root, so this member has to be declared after it.
    Service& TheService = Boot();
};

class ManualRenderingTest : public InstalledTest<ManualRendererInstaller, IManualRenderer> {
protected:
    std::shared_ptr<IRenderHandle> RenderSquare(Color color) {
        // The lambda fills the root that the service hands it. It captures the fixture, so it must
        // not run after the test has ended.
        const Template square{"Square", [this, color](SceneObject& root) {
                                  AddSquare({}, 2, color).GetObject().SetParent(&root, false);
                              }};
        return TheService.Render({square, {0, 0, 5}}, TheService.DefaultTextureDescriptor(), {2, true});
    }
};

TEST_F(ManualRenderingTest, EachObjectIsFilmedAloneOnATransparentPicture) {
    AddSquare({}, 20, test::kBlue);
    const auto red = RenderSquare(test::kRed);
    const auto green = RenderSquare(test::kGreen);
    const auto image = AddImage(Screen);

    for (const auto& [handle, color] : {std::pair{red, test::kRed}, {green, test::kGreen}}) {
        image->SetTexture(handle->RenderTexture());
        DrawFrame();
        EXPECT_TRUE(test::LooksLike(At(0, 0), color));
        // The raw image covers the whole window, so the blue square can be seen here only through
        // a transparent part of the picture. Both handles are alive at once, and neither picture
        // may show the other's object.
        EXPECT_TRUE(test::LooksLike(At(7, 0), test::kBlue));
    }
}

TEST_F(ManualRenderingTest, ThePoolGrowsSidewaysAndIsReusedInOrder) {
    const auto first = RenderSquare(test::kRed);
    const auto second = RenderSquare(test::kRed);
    // The requested z of 5 ends up at -9995, so the stage stands at -10000. A second rendering
    // that is alive at the same time gets a place 100 units to the side.
    EXPECT_EQ(first->RenderObject().Position(), Vec3(0, 0, -9995));
    EXPECT_EQ(second->RenderObject().Position(), Vec3(100, 0, -9995));

    TheService.StopAllRenderings();
    EXPECT_EQ(Global<TexturePool>().BorrowedCount(), 0);
    const auto third = RenderSquare(test::kRed);
    // By now the place of the first handle belongs to the third. Releasing the stale handle must
    // not touch the new user, and reading from a stale handle throws.
    first->Release();
    EXPECT_THROW(first->RenderTexture(), std::logic_error);
    EXPECT_THROW(second->RenderObject(), std::logic_error);
    EXPECT_EQ(third->RenderObject().Position(), Vec3(0, 0, -9995));
    EXPECT_TRUE(third->RenderObject().IsActiveInHierarchy());
}

TEST_F(ManualRenderingTest, AnObjectThatIsPassedInKeepsItsParentAndIsDestroyedOnRelease) {
    const Ref<SceneObject> own = Root.AddChild("Own");
    const auto handle = TheService.Render({own}, TheService.DefaultTextureDescriptor(), {35, false});
    EXPECT_EQ(own->Parent(), &Root);

    // Release destroys the object even though the caller made it, so the caller must not count on
    // it afterwards. The frames let the destruction take effect, after which the Ref tests false.
    handle->Release();
    StepFrames();
    EXPECT_FALSE(own);
}

class GuideTest : public InstalledTest<GuideRendererInstaller, IGuideRendererProvider> {
protected:
    // The default search passes over inactive objects; a test that must rule out a hidden figure
    // asks with IncludeInactive.
    Ref<Animator> Figure() const { return Root.GetComponentInChildren<Animator>(); }
    void Render(const GuidePresets& presets) {
        TheService.Render(presets, {this, [this] { ++TimesReady; }});
    }

    int TimesReady = 0;
};

TEST_F(GuideTest, TheFigureAppearsAfterItsDelayUnlessSwitchedOffFirst) {
    Render({.playDelay = 1});
    StepSeconds(0.9);
    EXPECT_FALSE(Figure());
    StepSeconds(0.2);
    EXPECT_TRUE(Figure());
    EXPECT_EQ(TimesReady, 1);

    Render({.playDelay = 1});
    // The call comes before the delay of 1 second is over, so the pending figure must never appear
    // or report itself ready. The first figure has to be gone too, even as an inactive object.
    TheService.RenderOff();
    StepSeconds(2);
    EXPECT_FALSE(Root.GetComponentInChildren<Animator>(Search::IncludeInactive));
    EXPECT_EQ(TimesReady, 1);
}

TEST_F(GuideTest, TheFigureIsKeptOnlyWhenAskedAndHasEveryGesture) {
    Render({});
    StepFrames(3);
    // This Ref shows whether the figure is reused: it must outlive the whole loop, and it turns
    // empty once a render without usePreviousAnimator replaces the figure.
    const Ref<Animator> first = Figure();

    for (const Resources::File& graph : Resources::ListFiles("Animators/Guide")) {
        Render({.usePreviousAnimator = true, .runtimeAnimatorController = graph.Path, .spawnPosition = {1, 2, 3}});
        StepFrames(3);
        // The graph that holds all the gestures starts at rest.
        EXPECT_EQ(first->CurrentState().Name, graph.Name == "Gestures" ? "Idle" : graph.Name);
    }
    EXPECT_EQ(first->GetObject().LocalPosition(), Vec3(1, 2, 3));

    Render({});
    StepFrames(3);
    EXPECT_FALSE(first);
    // The manual object takes the place of the guide at once, with no frame between.
    const Ref<SceneObject> chest = TheService.RenderManual({"Chest", [](SceneObject&) {}}, 10);
    EXPECT_FALSE(Figure());
    EXPECT_TRUE(chest->IsActiveInHierarchy());
}

TEST_F(GuideTest, SheShowsInHerImageDespiteMasksAndNeverInTheStationView) {
    Viewer.OrthographicSize = 2;
    const Ui window = Screen.Child("Window").Size(1).Add<RectMask>();
    const auto image = window.Child("Guide").Size(1400).Add<GuideImageExtension>();
    image.GetObject().SetActive(false);
    // The provider is set while the object is inactive, so that it is already there when
    // activation starts the component.
    image->SetGuideRendererProvider(TheService);
    image.GetObject().SetActive(true);
    StepFrames(3);
    DrawFrame();
    EXPECT_GT(At(0, -2).B, 0.4f);

    // Only the picture is switched off here. Were the figure visible to the main camera itself,
    // this point would not turn black.
    image.GetObject().GetComponent<RawImage>()->SetEnabled(false);
    DrawFrame();
    EXPECT_TRUE(test::LooksLike(At(0, -2), Color::Black()));

    image.GetObject().SetActive(false);
    EXPECT_FALSE(Figure());
}

}  // namespace
}  // namespace orbika::rendering
