#include "engine/tweens/tweens.h"
#include "platform/files.h"
#include "support/windows_test.h"
#include "ui/windows/services/window_cache.h"
#include "ui/windows/services/window_queue_extensions.h"
#include "ui/windows/window_frames.h"

namespace orbika::ui {
namespace {

struct NoteOptions : WindowOptions {
    std::string Note;
};
class NoteWindow : public BaseAnimatedOptionsWindow<NoteOptions> {};
class PlainA : public BaseWindow {};
class PlainB : public BaseWindow {};
class Notice : public BaseWindow {};
class Unregistered;

class WindowServiceTest : public test::WindowsTest {
protected:
    WindowServiceTest() {
        RegisterWindow<PlainA>(WindowLayers::Popup, [](Ui root) { root.Add<PlainA>(); });
        RegisterWindow<PlainB>(WindowLayers::Popup, [](Ui root) { root.Add<PlainB>(); });
        RegisterWindow<Notice>(WindowLayers::NotificationPopUp, [](Ui root) { root.Add<Notice>(); });
        Launch();
        // After the boot, as a scene's installer does.
        RegisterWindow<NoteWindow>(WindowLayers::Popup,
                                   [](Ui root) { AddWindow<NoteWindow>(root, PopupFrame(root, "Note")); });
        Get<HandleOpenWindowSignal>().AddListener(this, [this](const auto& window) { Record("+", *window); });
        Get<HandleCloseWindowSignal>().AddListener(this, [this](const auto& window) { Record("-", *window); });
    }

    void Record(const char* sign, const IBaseWindow& window) {
        Story += fmt::format("{}{} ", sign, window.WindowType().Name());
    }
    // Lets all animations end, and tells what opened and closed since the last call.
    std::string Settle() {
        StepSeconds(2);
        return std::exchange(Story, {});
    }
    // As the tutorial service begins and ends a tutorial.
    void BeginTutorial() {
        auto& tutorial = Get<IWindowsTutorialModel>();
        tutorial.WindowsBlocked(true);
        tutorial.BlockAll();
        tutorial.TutorialRunning(true);
    }
    void EndTutorial() {
        auto& tutorial = Get<IWindowsTutorialModel>();
        tutorial.WindowsBlocked(false);
        tutorial.TutorialRunning(false);
    }
    void OpenNote(std::string note) {
        const auto options = std::make_shared<NoteOptions>();
        options->Note = std::move(note);
        Open<NoteWindow>({.WindowOptions = options, .QueueOptions = QueueOptions::Force});
    }

    std::string Story;
};

TEST_F(WindowServiceTest, AnOccupiedLayerFollowsTheQueueOptions) {
    struct Case {
        QueueOptions Options;
        const char* AtOnce;
        const char* AfterClose;
    };
    for (const Case& c : {Case{QueueOptions::None, "", "-PlainA "}, Case{QueueOptions::Queued, "", "-PlainA +PlainB "},
                          Case{QueueOptions::Force, "-PlainA +PlainB ", "-PlainB "},
                          Case{QueueOptions::ForceQueued, "-PlainA +PlainB ", "-PlainB +PlainA "}}) {
        Open<PlainA>();
        ASSERT_EQ(Settle(), "+PlainA ");
        Open<PlainB>({.QueueOptions = c.Options});
        EXPECT_EQ(Settle(), c.AtOnce);
        Close(WindowLayers::Popup);
        EXPECT_EQ(Settle(), c.AfterClose);
        Close(WindowLayers::All);
        Settle();
    }
}

TEST_F(WindowServiceTest, OpenAndQueuedWindowsAreToldApartByName) {
    using namespace WindowQueueServiceExtensions;
    Open<PlainA>();
    Settle();
    Open<PlainB>({.QueueOptions = QueueOptions::Queued});
    auto& queues = Get<IWindowQueueService>();

    EXPECT_TRUE(IsWindowOpened(Get<IWindowsModel>(), "PlainA"));
    EXPECT_FALSE(IsWindowOpened(Get<IWindowsModel>(), "PlainB"));
    EXPECT_FALSE(IsWindowInQueue(queues, "PlainA"));
    EXPECT_TRUE(IsWindowInQueue(queues, "PlainB"));
    RemoveAllWindows(queues, WindowLayers::Popup);
    EXPECT_FALSE(IsWindowInQueue(queues, TypeId::Of<PlainB>()));
}

TEST_F(WindowServiceTest, ShowsOneWindowAtATimeAcrossLayers) {
    Open<PlainA>();
    Open<Notice>();
    EXPECT_FALSE(Find<Notice>());
    EXPECT_EQ(Settle(), "+PlainA +Notice ");
    EXPECT_EQ(Get<IWindowsModel>().GetOpenWindowsCount(WindowLayers::All), 2);

    Get<CloseMultipleWindowsSignal>().Dispatch({WindowLayers::TopBar, WindowLayers::All});
    EXPECT_EQ(Settle(), "-PlainA -Notice ");
    const OpenWindowRequest instant{.AnimationOptions = AnimationOptions::Instant};
    Get<OpenMultipleWindowsSignal>().Dispatch({RequestFor<Notice>(instant), RequestFor<PlainB>(instant)});
    EXPECT_EQ(Story, "+Notice +PlainB ");
}

TEST_F(WindowServiceTest, ARequestQueuedDuringAHideOpensAndASecondCloseIsIgnored) {
    Open<PlainA>();
    Settle();
    Close(WindowLayers::Popup);
    StepFrames(5);
    Close(WindowLayers::Popup);
    Open<PlainB>({.QueueOptions = QueueOptions::Queued});
    EXPECT_EQ(Settle(), "-PlainA +PlainB ");
}

// A window cannot hide while it is shown, so a close of its layer meanwhile, or of all layers before its own has ever
// had a window, takes it away as soon as its show is over.
TEST_F(WindowServiceTest, ALayerClosedWhileItsWindowIsShownClosesItOnceShown) {
    Open<Notice>();
    StepFrames();
    Close(WindowLayers::All);
    EXPECT_EQ(Settle(), "+Notice -Notice ");
    Open<PlainA>();
    StepFrames();
    Close(WindowLayers::Popup);
    EXPECT_EQ(Settle(), "+PlainA -PlainA ");
    Open<PlainA>();
    EXPECT_EQ(Settle(), "+PlainA ");
}

TEST_F(WindowServiceTest, ForcingTheOpenClassReopensItWithTheNewOptions) {
    OpenNote("first");
    Settle();
    OpenNote("second");
    EXPECT_EQ(Settle(), "-NoteWindow +NoteWindow ");
    const SceneObject& window = Find<NoteWindow>()->GetObject();
    EXPECT_EQ(Find<NoteWindow>()->Options()->Note, "second");
    EXPECT_TRUE(window.IsActiveSelf());
    EXPECT_EQ(window.GetComponent<CanvasGroup>()->Alpha(), 1);
    EXPECT_EQ(window.LocalScale(), Vec3(1));
}

TEST_F(WindowServiceTest, AnInterruptedShowDoesNotKeepOtherWindowsShut) {
    Open<PlainA>();
    Open<Notice>();
    Tweens::Kill(Find<PlainA>()->GetObject());
    EXPECT_EQ(Settle(), "+PlainA +Notice ");
    Close(WindowLayers::All);
    Settle();

    Open<PlainB>();
    Open<Notice>();
    Find<PlainB>()->GetObject().Destroy();
    EXPECT_EQ(Settle(), "+Notice ");
}

TEST_F(WindowServiceTest, RefusedRequestsAreDroppedForGood) {
    Open<Unregistered>();
    EXPECT_TRUE(Logs.Contains("Loaded window is empty"));

    auto& tutorial = Get<IWindowsTutorialModel>();
    tutorial.WindowsBlocked(true);
    tutorial.UnlockWindows({FindWindowType("Notice")});
    Open<PlainA>();
    const WindowRequestPtr request = RequestFor<Notice>({.QueueOptions = QueueOptions::Force});
    Get<OpenWindowSignal>().Dispatch(request);
    tutorial.WindowsBlocked(false);
    EXPECT_EQ(Settle(), "+Notice ");
    Get<OpenWindowSignal>().Dispatch(request);
    EXPECT_TRUE(Logs.Contains("Window is opened"));

    Open<PlainA>({.IsBlacklistEnabled = true});
    Open<PlainB>({.QueueOptions = QueueOptions::Queued});
    EXPECT_EQ(Settle(), "+PlainA ");
    Close(WindowLayers::Popup);
    EXPECT_EQ(Settle(), "-PlainA ");
    Open<NoteWindow>();
    EXPECT_EQ(Settle(), "+NoteWindow ");
    EXPECT_TRUE(Logs.Contains("Unexpected type of option. Expected NoteOptions Got WindowOptions"));
}

TEST_F(WindowServiceTest, ABlockedRequestMadeWhileAnotherOpensIsNotKeptForAfterTheTutorial) {
    auto& tutorial = Get<IWindowsTutorialModel>();
    tutorial.WindowsBlocked(true);
    tutorial.UnlockWindows({FindWindowType("Notice")});
    Open<Notice>();
    Open<PlainA>({.QueueOptions = QueueOptions::Force});
    Open<PlainB>({.QueueOptions = QueueOptions::Force});
    EXPECT_TRUE(Logs.Contains("Tutorial is enabled and window is currently blocked, window PlainB"));
    StepSeconds(0.1);
    tutorial.WindowsBlocked(false);
    EXPECT_EQ(Settle(), "+Notice ");

    Close(WindowLayers::All);
    EXPECT_EQ(Settle(), "-Notice ");
    Open<Notice>();
    EXPECT_EQ(Settle(), "+Notice ");
}

TEST_F(WindowServiceTest, WindowsOpenWhenATutorialBeginsWaitOutOfSightUntilItEnds) {
    // What a player sees of a layer: 1 in sight and taking taps, 0 aside.
    const auto Sight = [this](WindowLayers layer) {
        Ref<IWindowManager> manager;
        if (!Get<IWindowManagerService>().TryGetWindowManager(layer, manager)) return -1.0f;
        const auto group = manager.As<BaseWindowManager>()->GetObject().GetComponent<CanvasGroup>();
        return !group ? 1.0f : group->BlocksRaycasts() ? group->Alpha() : 0.0f;
    };
    auto& tutorial = Get<IWindowsTutorialModel>();
    const auto begin = [this] { BeginTutorial(); };
    const auto end = [this] { EndTutorial(); };
    Open<Notice>();
    Open<PlainA>();
    ASSERT_EQ(Settle(), "+Notice +PlainA ");

    begin();
    EXPECT_EQ(Sight(WindowLayers::Popup), 0);
    EXPECT_EQ(Sight(WindowLayers::NotificationPopUp), 0);
    Close(WindowLayers::All);
    EXPECT_EQ(Settle(), "") << "a window kept back waits for the end of the tutorial";
    tutorial.UnlockWindows({FindWindowType("Notice")});
    EXPECT_EQ(Sight(WindowLayers::NotificationPopUp), 1);
    tutorial.WindowsBlocked(false);
    EXPECT_EQ(Sight(WindowLayers::Popup), 0) << "until the tutorial ends, not only its block";
    // A window that opens on its layer takes its place, at once, and is in sight.
    Open<PlainB>();
    EXPECT_EQ(Settle(), "-PlainA +PlainB ");
    EXPECT_EQ(Sight(WindowLayers::Popup), 1);
    end();
    Close(WindowLayers::All);
    EXPECT_EQ(Settle(), "-Notice -PlainB ");

    // One that is still opening as the tutorial begins, and one that opens during it.
    Open<PlainA>();
    StepFrames();
    begin();
    EXPECT_EQ(Sight(WindowLayers::Popup), 0);
    tutorial.UnlockWindows({FindWindowType("Notice")});
    Open<Notice>();
    EXPECT_EQ(Settle(), "+PlainA +Notice ");
    EXPECT_EQ(Sight(WindowLayers::Popup), 0);
    EXPECT_EQ(Sight(WindowLayers::NotificationPopUp), 1);
    end();
    EXPECT_EQ(Settle(), "") << "nothing closed meanwhile";
    EXPECT_EQ(Sight(WindowLayers::Popup), 1);
    EXPECT_TRUE(IsOpen<PlainA>());
}

// A prompt asked for before a tutorial began, still waiting behind another window or in its layer's queue, is not lost
// to the tutorial's block: it opens once the tutorial has ended. One asked for during the tutorial is refused for good.
TEST_F(WindowServiceTest, RequestsWaitingWhenATutorialBeginsOpenAfterItEnds) {
    auto& tutorial = Get<IWindowsTutorialModel>();
    const auto begin = [this] { BeginTutorial(); };
    const auto end = [this] { EndTutorial(); };

    // Waiting in the queue of its layer; the tutorial's own window takes the layer, and the queue goes on from there.
    Open<PlainA>();
    ASSERT_EQ(Settle(), "+PlainA ");
    Open<PlainB>({.QueueOptions = QueueOptions::Queued});
    begin();
    tutorial.UnlockWindows({FindWindowType("NoteWindow")});
    OpenNote("lesson");
    EXPECT_EQ(Settle(), "-PlainA +NoteWindow ");
    Close(WindowLayers::Popup);
    EXPECT_EQ(Settle(), "-NoteWindow ") << "the block holds while the tutorial runs";
    end();
    EXPECT_EQ(Settle(), "+PlainB ");
    Close(WindowLayers::All);
    Settle();

    // Waiting behind a window that is opening; it opens once, after the tutorial, and a request made during the
    // tutorial does not.
    Open<Notice>();
    Open<PlainB>();
    begin();
    Open<PlainA>();
    EXPECT_EQ(Settle(), "+Notice ");
    end();
    EXPECT_EQ(Settle(), "+PlainB ");
    begin();
    end();
    EXPECT_EQ(Settle(), "");
}

// While something holds them, as a fire being fought does, the windows that open unasked wait: one asked for then, and
// one whose turn in its layer's queue comes then. They open once nothing holds them and no tutorial runs, in their
// order. The windows that the player opens are not held.
TEST_F(WindowServiceTest, UnaskedWindowsWaitWhileHeldAndOpenOnceReleased) {
    auto& hold = Get<IWindowsHoldModel>();
    Object fire;
    Object other;

    Open<PlainA>();
    ASSERT_EQ(Settle(), "+PlainA ");
    Open<PlainB>({.QueueOptions = QueueOptions::Queued, .OpensUnasked = true});
    hold.HoldUnasked(fire, true);
    Close(WindowLayers::Popup);
    EXPECT_EQ(Settle(), "-PlainA ");
    Open<Notice>({.OpensUnasked = true});
    Open<PlainA>();
    EXPECT_EQ(Settle(), "+PlainA ");
    Close(WindowLayers::Popup);
    EXPECT_EQ(Settle(), "-PlainA ");

    // Held twice, and let go once; then let go during a tutorial.
    hold.HoldUnasked(other, true);
    hold.HoldUnasked(fire, true);
    hold.HoldUnasked(fire, false);
    EXPECT_EQ(Settle(), "");
    BeginTutorial();
    hold.HoldUnasked(other, false);
    EXPECT_EQ(Settle(), "");
    EndTutorial();
    EXPECT_EQ(Settle(), "+PlainB +Notice ");

    // Nothing holds them now.
    Close(WindowLayers::All);
    Settle();
    Open<Notice>({.OpensUnasked = true});
    EXPECT_EQ(Settle(), "+Notice ");
}

// Held requests of one layer queue in the order they were asked for, also when one of them left the layer's queue
// only after a later one was held.
TEST_F(WindowServiceTest, HeldRequestsOfALayerQueueInTheOrderTheyWereAsked) {
    auto& hold = Get<IWindowsHoldModel>();
    Object fire;
    Open<PlainA>();
    ASSERT_EQ(Settle(), "+PlainA ");
    Open<PlainB>({.QueueOptions = QueueOptions::Queued, .OpensUnasked = true});
    Open<NoteWindow>(
        {.WindowOptions = std::make_shared<NoteOptions>(), .QueueOptions = QueueOptions::Queued, .OpensUnasked = true});
    hold.HoldUnasked(fire, true);
    Close(WindowLayers::All);
    EXPECT_EQ(Settle(), "-PlainA ");
    Open<PlainA>({.QueueOptions = QueueOptions::Queued, .OpensUnasked = true});
    // The player's window, whose close lets the note out of the queue.
    Open<PlainA>();
    EXPECT_EQ(Settle(), "+PlainA ");
    Close(WindowLayers::Popup);
    EXPECT_EQ(Settle(), "-PlainA ");

    hold.HoldUnasked(fire, false);
    EXPECT_EQ(Settle(), "+PlainB ");
    Close(WindowLayers::Popup);
    EXPECT_EQ(Settle(), "-PlainB +NoteWindow ");
    Close(WindowLayers::Popup);
    EXPECT_EQ(Settle(), "-NoteWindow +PlainA ");
}

// A held request that its sender wants back goes to it once let go, in place of opening, and only when the windows let
// go with it are in sight, though it was asked for first; it opens when its sender asks again with it.
TEST_F(WindowServiceTest, AHeldRequestGoesBackToItsSenderAfterTheOthersLetGoWithIt) {
    auto& hold = Get<IWindowsHoldModel>();
    Object fire;
    Object sender;
    WindowRequestPtr handedBack;
    std::string inSight;
    const Callback<WindowRequestPtr> whenLetGo{&sender, [&](const WindowRequestPtr& request) {
                                                   handedBack = request;
                                                   inSight = Story;
                                               }};
    hold.HoldUnasked(fire, true);
    Open<Notice>({.OpensUnasked = true, .WhenLetGo = whenLetGo});
    Open<PlainA>({.OpensUnasked = true});
    Open<PlainB>({.QueueOptions = QueueOptions::Queued, .OpensUnasked = true});
    EXPECT_EQ(Settle(), "");

    hold.HoldUnasked(fire, false);
    EXPECT_EQ(Settle(), "+PlainA ");
    ASSERT_TRUE(handedBack);
    EXPECT_EQ(inSight, "+PlainA ") << "the second waits in its layer's queue";
    Get<OpenWindowSignal>().Dispatch(std::exchange(handedBack, nullptr));
    EXPECT_EQ(Settle(), "+Notice ");
    EXPECT_FALSE(handedBack) << "once";
    // The second, queued, opens in its turn.
    for (int i = 0; i < 2; ++i) {
        Close(WindowLayers::All);
        Settle();
    }

    // A hide that ends while the first window let go is shown sends the second behind it: it still goes first.
    Open<PlainA>();
    ASSERT_EQ(Settle(), "+PlainA ");
    hold.HoldUnasked(fire, true);
    Open<Notice>({.OpensUnasked = true, .WhenLetGo = whenLetGo});
    Open<Notice>({.OpensUnasked = true});
    Open<PlainB>({.QueueOptions = QueueOptions::Queued, .OpensUnasked = true});
    Close(WindowLayers::Popup);
    StepSeconds(0.2);
    hold.HoldUnasked(fire, false);
    EXPECT_EQ(Settle(), "-PlainA +Notice +PlainB ");
    EXPECT_EQ(inSight, "-PlainA +Notice +PlainB ");
}

// The shading of a window that has gone fades out over the next window of its layer, which may bring none of its own:
// a tap on it then closes nothing, as the game once closed the builder's sheet that the first lesson waits on.
TEST_F(WindowServiceTest, AShadingThatFadesOutClosesNoWindow) {
    Open<PlainA>();
    Settle();
    Open<PlainB>({.QueueOptions = QueueOptions::Queued, .IsShadingEnabled = false});
    Close(WindowLayers::Popup);
    for (const float after : {0.36f, 0.2f}) {
        StepSeconds(after);
        ASSERT_TRUE(Find<ShadingUI>()->GetObject().IsActiveInHierarchy());
        Hand.TapAt({5, 5});
    }
    EXPECT_EQ(Settle(), "-PlainA +PlainB ");
    EXPECT_TRUE(IsOpen<PlainB>());
}

TEST_F(WindowServiceTest, APopupTakesTapsOnlyOnceShownAndClosesByButtonOrShading) {
    OpenNote("hello");
    const Ref<NoteWindow> window = Find<NoteWindow>();
    StepSeconds(0.12);
    EXPECT_EQ(window->GetObject().GetComponent<CanvasGroup>()->Alpha(), 0);
    StepSeconds(0.2);
    Hand.TapAt({5, 5});
    EXPECT_EQ(Settle(), "+NoteWindow ");
    EXPECT_FLOAT_EQ(Find<ShadingUI>()->GetObject().GetComponent<Image>()->Alpha(), 0.5f);

    Hand.Tap(*window->CloseButton);
    StepSeconds(0.16);
    EXPECT_TRUE(IsOpen<NoteWindow>()) << "the fade waits for the button's bounce";
    EXPECT_EQ(Settle(), "-NoteWindow ");
    EXPECT_FALSE(window->Options());

    OpenNote("again");
    Settle();
    Hand.TapAt({5, 5});
    EXPECT_EQ(Settle(), "-NoteWindow ");
}

// Of a member written twice, a stray copy, the first is read, with a warning that names the list's file.
TEST_F(WindowServiceTest, ListedWindowsAreBuiltWhenTheirLayerAppears) {
    Host.Files().Write(WindowCacheModel::kListPath,
                       R"([{"Type":"PlainA"},{"Type":"PlainB","LoadOnStart":false,"LoadOnStart":true}])");
    Get<IWindowCacheModel>().Initialize();
    EXPECT_TRUE(Logs.Claim(fmt::format("{}: [1].LoadOnStart: a member of this name", WindowCacheModel::kListPath)));
    Find<WindowManager>()->GetObject().DestroyImmediate();
    AddWindowLayers(Root.GetObject());
    StepFrames();
    EXPECT_TRUE(Find<PlainA>());
    EXPECT_FALSE(Find<PlainB>());
}

}  // namespace
}  // namespace orbika::ui
