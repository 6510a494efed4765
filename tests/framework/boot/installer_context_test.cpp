/*
 * Boots a context from small installers whose commands each add a letter to one shared string, so
 * that the string records what ran and in which order. A command that retains itself holds the
 * boot until it is released, and stepping the world's time lets it go on. The same string shows
 * when waiting views start.
 */
#include "framework/boot/installer_context.h"

#include "framework/boot/boot_signals.h"
#include "framework/context_state/context_start_installer.h"
#include "framework/context_state/extended_view.h"
#include "framework/context_state/instantiator.h"
#include "support/world_test.h"

namespace orbika::framework {
namespace {

using ::testing::ElementsAre;

struct BootTrace {
    std::string Steps;
};

// Boot sequences list command types, not objects, so the letter is a template argument and each
// letter makes a type of its own.
template <char Letter>
class NoteCommand : public Command {
    void Execute() override { Global<BootTrace>().Steps += Letter; }
};

class HoldCommand : public Command {
    void Execute() override {
        // Retain must come before Execute returns, or the boot would go straight on to the next
        // command. The posted Release ends the hold a quarter of a second later.
        Retain();
        World::Current().Post({this, &Command::Release}, 0.25);
    }
};

class ThrowingCommand : public Command {
    void Execute() override { throw std::runtime_error("broken step"); }
};

template <class... Commands>
class ListInstaller : public Installer {
    std::vector<CommandType> BootSequenceCommands() const override { return CommandTypes<Commands...>(); }
};

class EndingContext : public InstallerContext {
    using InstallerContext::InstallerContext;
    // Runs after the commands of the installers, so 'z' marks the end of the sequence.
    CommandType PostInstallCommand() const override { return CommandType::Of<NoteCommand<'z'>>(); }
    void MapInstallers() override { Add<ListInstaller<NoteCommand<'u'>>>(10000); }
};

class WaitingView : public ExtendedView {
    void ExtendedStart() override { Global<BootTrace>().Steps += 'v'; }
};

class BootTest : public test::WorldTest {
protected:
    InstallerContextView& Root = SceneObject::Create("Root").AddComponent<InstallerContextView>();
    std::string& Steps = Global<BootTrace>().Steps;
};

}  // namespace

TEST_F(BootTest, InstallersBootByPriorityAndTheSignalsFollowTheSteps) {
    Root.AddInstaller<ListInstaller<NoteCommand<'a'>, HoldCommand>>();
    Installer& second = Root.AddInstaller<ListInstaller<NoteCommand<'b'>>>();
    // With the override on, a priority of 5 puts 'b' ahead of 'a', although its installer was
    // added later. The context's own installer, at 10000, comes before both.
    second.SetPriority(5);
    second.SetOverridePriority(true);
    // An empty slot is logged and passed over; the installers around it still boot.
    Root.Installers.push_back({});
    Context& context = Root.CreateContext<EndingContext>();

    std::vector<int> heard;
    // Listeners must be in place before Launch, which runs the first commands before it returns.
    // The count is negated to tell it from the positions: u, b, a, the hold and z make 5, heard as
    // -5.
    context.Injections().Get<PreInstallersSignal>().AddListener(this, [&](int count) { heard.push_back(-count); });
    context.Injections().Get<NextInstallerCommandSignal>().AddListener(this, [&](int at) { heard.push_back(at); });
    context.Injections().Get<PostInstallersSignal>().AddListener(this, [&] { Steps += '!'; });
    context.Launch();
    EXPECT_EQ(Steps, "uba");

    StepSeconds(0.5);
    EXPECT_EQ(Steps, "ubaz!");
    EXPECT_THAT(heard, ElementsAre(-5, 0, 1, 2, 3, 4, 5));
    EXPECT_TRUE(Logs.Contains("Installer is null"));
    // The measured wait may fall just short of 250 ms and read as 249.
    EXPECT_TRUE(Logs.Contains("HoldCommand - 250ms") || Logs.Contains("HoldCommand - 249ms"));
    EXPECT_TRUE(Logs.Contains("[CONTEXT] Launch time  - "));
}

TEST_F(BootTest, AFailedCommandEndsTheBoot) {
    Root.AddInstaller<ListInstaller<NoteCommand<'a'>, ThrowingCommand, NoteCommand<'b'>>>();
    Root.CreateContext<InstallerContext>().Launch();
    // Ample time for 'b' to run if the boot had gone on after the exception, which ends up in the
    // log instead of leaving Launch.
    StepSeconds(1);
    EXPECT_EQ(Steps, "a");
    EXPECT_TRUE(Logs.Claim("broken step"));
    EXPECT_FALSE(Logs.Contains("Launch time"));
}

TEST_F(BootTest, ExtendedViewsStartOnceAfterTheBootUnlessDestroyed) {
    Root.AddInstaller<ListInstaller<HoldCommand>>();
    Root.AddInstaller<DefaultContextStartInstaller>();
    Context& context = Root.CreateContext<InstallerContext>();
    context.Launch();
    const auto instantiator = context.Injections().Create<DefaultInstantiator>();
    const Template waiting{"Waiting", [](SceneObject& root) { root.AddComponent<WaitingView>(); }};
    EXPECT_EQ(instantiator->Instantiate<WaitingView>(waiting).GetObject().Path(), "Root/Waiting");
    SceneObject& doomed = Instantiate(waiting);

    // Still within the hold of 0.25 seconds, so neither view has started. Destroying one now must
    // drop its pending start, which leaves a single 'v'.
    StepSeconds(0.2);
    EXPECT_EQ(Steps, "");
    doomed.Destroy();
    StepSeconds(1);
    EXPECT_EQ(Steps, "v");

    // The boot is over, so a new view starts within the next frames and has nothing to wait for.
    Instantiate(waiting);
    StepFrames();
    EXPECT_EQ(Steps, "vv");
}

}  // namespace orbika::framework
