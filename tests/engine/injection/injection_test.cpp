/*
 * Runs the injector, the command bindings and the view mediators through two contexts, App and
 * Game, which the fixture creates for each test. Small services, signals, commands and a view
 * write into a Journal that App binds as shared, so the order of the pieces in its Text is the
 * order in which things ran. Order dispatches through Game and Echo through App, which also checks
 * that the two contexts reach the same signals.
 */
#include "engine/injection/context.h"
#include "engine/routines/routine.h"
#include "engine/scene/template.h"
#include "support/world_test.h"

namespace orbika {
namespace {

struct Journal {
    std::string Text;
};
struct IEngine {
    virtual ~IEngine() = default;
};
struct IBrake {
    virtual ~IBrake() = default;
};
struct Pilot;
struct Ship : Object, IEngine, IBrake {
    Inject<Pilot> Captain{this};
};
struct Pilot : Object {
    Inject<IBrake> Brake{this};
    InjectOptional<std::string> Nickname{this};
    InjectLazy<Journal> Diary{this};
};

struct OrderSignal : Signal<int, std::string> {};
struct EchoSignal : Signal<> {};

struct WriteOrder : Command {
    // The payloads are declared in the opposite order to the signal's arguments, int and then
    // string, so each is matched by its type: Dispatch(1, "a") writes "1a".
    void Execute() override { Notes->Text += fmt::format("{}{}", *Amount, Item->c_str()); }
    Payload<std::string> Item{this};
    Payload<int> Amount{this};
    Inject<Journal> Notes{this};
};
struct ReleaseAtOnce : Command {
    // Release runs the rest of the sequence inside the call, so '|' lands behind what the next
    // command wrote: "1a|". The command must therefore outlive its own Release.
    void Execute() override {
        Retain();
        Release();
        Notes->Text += '|';
    }
    Inject<Journal> Notes{this};
};
struct AwaitEcho : Command {
    // Holds the sequence up until the next Echo; AddOnce keeps a second Echo from releasing it
    // again.
    void Execute() override {
        Retain();
        Echo->AddOnce(this, &Command::Release);
    }
    Inject<EchoSignal> Echo{this};
};
struct FailOrder : Command {
    void Execute() override { Fail(); }
};
struct ListenForEver : Command {
    // Never retains itself: its listener alone has to keep it alive, with its payload, after
    // Execute returns.
    void Execute() override {
        Echo->AddListener(this, [this] { Notes->Text += *Item; });
    }
    Payload<std::string> Item{this};
    Inject<EchoSignal> Echo{this};
    Inject<Journal> Notes{this};
};

struct Panel : View {
    void OnInjected() override { Notes->Text += "injected "; }
    void OnCreate() override { Notes->Text += "created "; }
    Inject<Journal> Notes{this};
};
struct PanelMediator : MediatorOf<Panel> {
    // Writes through the view's own Notes, which works only if the view was injected before its
    // mediator registers.
    void OnRegister() override { _view->Notes->Text += "registered "; }
    void OnRemove() override { Notes->Text += "removed"; }
    Inject<Journal> Notes{this};
};

struct InjectionTest : test::WorldTest {
    InjectionTest() {
        App.Injections().BindSingleton<Journal>(Scope::Shared);
        App.Injections().BindSignals<OrderSignal, EchoSignal>(Scope::Shared);
    }
    static Context& NewContext() { return SceneObject::Create("Root").AddComponent<ContextView>().CreateContext(); }
    std::string& Notes() { return App.Injections().Get<Journal>().Text; }
    void Order(int amount, std::string item) { Game.Injections().Get<OrderSignal>().Dispatch(amount, item); }
    void Echo() { App.Injections().Get<EchoSignal>().Dispatch(); }

    Context& App = NewContext();
    Context& Game = NewContext();
};

}  // namespace

TEST_F(InjectionTest, ServicesFormCyclesAndShareOneInstanceBetweenKeys) {
    Injector& game = Game.Injections();
    game.BindSingleton<Ship, IEngine, IBrake>();
    // Ship cannot be made while its Captain has no binding.
    EXPECT_THROW(game.Create<Ship>(), MissingBinding);
    game.BindSingleton<Pilot>();

    // Both keys lead to one Ship, so the way from ship to captain to brake ends where it began.
    // The last check shows that a binding without Scope::Shared stays out of App.
    auto& ship = dynamic_cast<Ship&>(game.Get<IEngine>());
    EXPECT_EQ(ship.Captain->Brake.Get(), &ship);
    EXPECT_FALSE(ship.Captain->Nickname);
    EXPECT_EQ(App.Injections().Find<IEngine>(), nullptr);
}

TEST_F(InjectionTest, ASharedRebindHoldsEverywhereButEarlierHoldersKeepTheirs) {
    App.Injections().BindSingleton<Ship, IBrake>(Scope::Shared);
    App.Injections().BindSingleton<Pilot>(Scope::Shared);
    const auto early = App.Injections().Create<Panel>();
    // The pilot exists before the rebind, but its lazy Diary is first read after it and so finds
    // the new Journal, while the panel keeps the old one.
    Pilot& pilot = Game.Injections().Get<Pilot>();

    Game.Injections().BindValue<Journal>(std::make_shared<Journal>(Journal{"new"}), Scope::Shared);
    EXPECT_EQ(Notes(), "new");
    EXPECT_EQ(early->Notes->Text, "injected ");
    EXPECT_EQ(pilot.Diary->Text, "new");
}

TEST_F(InjectionTest, ASequenceWaitsForEachCommandAndKeepsItsPayload) {
    Game.Commands().Bind<OrderSignal>().InSequence().To<ReleaseAtOnce, WriteOrder, AwaitEcho, WriteOrder>();
    Game.Injections().BindSignals<OrderSignal>(Scope::Shared);
    // One sequence per order is expected, so the first binding still answers after the signal is
    // rebound, and the WriteOrder behind FailOrder writes nothing.
    Game.Commands().Bind<OrderSignal>().To<FailOrder, WriteOrder>();
    Order(1, "a");
    Order(2, "b");
    EXPECT_EQ(Notes(), "1a|2b|");
    // One Echo frees both waiting sequences, and each goes on with its own payload: "1a", then
    // "2b".
    Echo();
    EXPECT_EQ(Notes(), "1a|2b|1a2b");
}

TEST_F(InjectionTest, ACommandLivesWhileItListensAndEndsWithItsContext) {
    // Without InSequence the retained AwaitEcho does not hold up ListenForEver.
    Game.Commands().Bind<OrderSignal>().To<AwaitEcho, ListenForEver>();
    for (const char* item : {"a", "b", "c", "d", "e"}) Order(0, item);
    Echo();
    EXPECT_EQ(Notes(), "abcde");

    Game.Root().Destroy();
    StepFrames();
    // The signal belongs to App and still works; the five listeners went with Game.
    Echo();
    EXPECT_EQ(Notes(), "abcde");
}

TEST_F(InjectionTest, AViewIsInjectedAndMediatedBeforeItIsCreated) {
    Game.Mediators().Bind<Panel, PanelMediator>();
    SceneObject& window = Instantiate({"Window", [](SceneObject& root) {
                                           // Switched off before the panel is added, so that
                                           // OnCreate waits for SetActive(true) while injection
                                           // and mediation do not.
                                           root.SetActive(false);
                                           root.AddComponent<Panel>();
                                       }});
    EXPECT_EQ(Notes(), "injected registered ");
    window.SetActive(true);
    window.DestroyImmediate();
    EXPECT_EQ(Notes(), "injected registered created removed");
}

}  // namespace orbika
