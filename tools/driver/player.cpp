/*
 * Plays a script on a rig, step by step, and tells where it failed. The player looks a step's name
 * up in one table, checks the number of arguments, calls the method of that row and then asks the
 * log for faults. Steps that hold another step, and included scripts, come back through the same
 * path. A stack of the scripts being played serves to find files beside them and to name the
 * failing step. Methods report by throwing: UsageError for a badly written script, other
 * exceptions for a failed step; Play turns them into exit statuses.
 */
#include "driver/player.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/chrono.h>
#include <fmt/ranges.h>

#include "app/content.h"
#include "cheats/api/cheat_service.h"
#include "cheats/api/run_cheat.h"
#include "driver/monkey.h"
#include "driver/promise.h"
#include "driver/screen.h"
#include "driver/sent_events.h"
#include "driver/soundness.h"
#include "engine/data/date_time.h"
#include "engine/injection/context.h"
#include "engine/input/tap_targets.h"
#include "engine/records/json.h"
#include "engine/scene/scene.h"
#include "meta/hard_reset/hard_reset.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/network/network.h"
#include "platform/scheduler.h"
#include "platform/services/services.h"

namespace orbika::driver {
namespace {

constexpr double kPatienceSeconds = 60;
// The cap for while and while-no, so that a condition that never changes ends in a failure and not
// in a hang.
constexpr int kMostRounds = 1000;
constexpr double kRoundPauseSeconds = 0.25;
// A target that moved less than this between two checks counts as at rest.
constexpr float kRestingPixels = 1;
constexpr int kDeepestInclude = 16;
// Stands for no upper limit in the table of steps.
constexpr int kAnyNumber = std::numeric_limits<int>::max();

// The game's wall clock, as a promise tells when it was made.
std::string ClockText(Rig& rig) {
    // The host counts ticks from an earlier start than Unix time does, so the difference is taken
    // off first. The division drops the part of a second.
    const std::time_t seconds = (rig.Host().Clock().UtcTicks() - platform::kUnixEpochTicks) / platform::kTicksPerSecond;
    std::tm calendar{};
    gmtime_r(&seconds, &calendar);
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}", calendar);
}

// A zone that the machine's zone rules hold. Where they hold none, the C library would take the name for UTC without a
// word.
bool IsKnownZone(const std::string& name) {
    // A name with two dots could lead out of the zone folder.
    if (name.find("..") != std::string::npos) return false;
    // The C library heeds TZDIR as well, so this looks where the library will look.
    const char* folder = std::getenv("TZDIR");
    // A folder such as Europe is refused too, since it is no regular file.
    return std::filesystem::is_regular_file(std::filesystem::path(folder ? folder : "/usr/share/zoneinfo") / name);
}

// Carries out steps on a rig, and knows which one it is at. What it has the rig run after each frame outlives it, as
// the game goes on after the script's end until a kill comes: such a callback holds the rig, never the player.
class Player {
public:
    // One row of the table: how a step is written, how many arguments it takes and which method
    // carries it out. Both counts are inclusive, and they are checked before the method runs, so a
    // method may read its required arguments without asking.
    struct Kind {
        std::string_view Name;
        std::string_view Arguments;
        int FewestArguments;
        int MostArguments;
        void (Player::*Run)(const Step&);
        std::string_view Meaning;
    };
    static const std::vector<Kind> kKinds;

    // The monkey is made once with the player, so its random sequence carries on from one monkey
    // step to the next within a script and its includes.
    explicit Player(Rig& rig) : _rig(rig), _hands(rig), _monkey(rig) {}

    // Plays a whole script, also an included one, for which it is entered again from within a
    // step. The stack entry is popped only when all steps have passed: an exception leaves it in
    // place, and ReportFailure reads from it where the script stood.
    void Run(const Script& script) {
        _frames.push_back({script.Folder});
        for (const Step& step : script.Steps) {
            // The entry is looked up afresh for each step. A reference kept across steps could
            // dangle, as an include pushes to the same vector and may move its elements.
            _frames.back().Current = step;
            _rig.SetStep(step.Place);
            if (_rig.GetOptions().Verbose) fmt::print("> {}\n", step.Source);
            Run(step);
        }
        _frames.pop_back();
    }

    // Prints the failure to stderr, with the screen and the last log lines if asked for. The state
    // is left out for mistakes in the script, where it would tell nothing.
    void ReportFailure(std::string_view reason, bool withState) {
        // Both streams may end up in one place, so what the steps printed has to go out before the
        // report.
        std::fflush(stdout);
        if (withState && _rig.IsRunning()) fmt::print(stderr, "The screen shows:\n{}", DescribeScreen());
        if (withState && !_rig.Log().LastLines().empty()) {
            fmt::print(stderr, "The log ends:\n");
            for (const std::string& line : _rig.Log().LastLines()) fmt::print(stderr, "  {}\n", line);
        }
        // The outermost script comes first. If main includes a file whose tap fails, the include
        // line reads "failed inside" and the line of the tap gives the reason.
        for (const Frame& frame : _frames) {
            const std::string_view outcome = &frame == &_frames.back() ? reason : "failed inside";
            fmt::print(stderr, "{}: {}: {}\n", frame.Current.Place, frame.Current.Source, outcome);
        }
    }

private:
    // A script that is being played.
    struct Frame {
        std::string Folder;
        Step Current;
    };

    // Carries out one step. The steps inside repeat, if or while come through here too, so they
    // get the same checks, and a fault in the log stops a loop at the round in which it arose.
    void Run(const Step& step) {
        const auto kind = std::ranges::find(kKinds, step.Name(), &Kind::Name);
        if (kind == kKinds.end()) throw UsageError("there is no such step; --help lists them");
        // For the steps that hold another step, the words of that inner step count as arguments
        // here, hence their open upper limit.
        if (step.ArgumentCount() < kind->FewestArguments || step.ArgumentCount() > kind->MostArguments) {
            throw UsageError(fmt::format("it is written: {} {}", kind->Name, kind->Arguments));
        }
        (this->*kind->Run)(step);
        // The game may log an exception or a failed assertion and go on. Asking after the step
        // makes such a fault fail it, even if the step itself got what it wanted.
        _rig.Log().Check();
    }

    // The text is built by the caller before the check, so whatever it is made from must be valid
    // when the condition holds as well.
    static void Require(bool holds, const std::string& otherwise) {
        if (!holds) throw StepFailure(otherwise);
    }

    // The script's own flow

    void Include(const Step& step) {
        // The first script is on the stack too, so includes may go 16 deep below it: with 17
        // entries the next one is refused. This stops a script that includes itself before the
        // call stack runs out.
        if (std::ssize(_frames) > kDeepestInclude) throw UsageError("scripts include each other without end");
        const std::string& name = step.Argument(0).Text;
        // A path that is absolute replaces the folder in this join, so such names work as they
        // are.
        const auto beside = std::filesystem::path(_frames.back().Folder) / name;
        Run(ReadScript(std::filesystem::exists(beside) ? beside.string() : name));
    }

    void Repeat(const Step& step) {
        // The count is a number that may have a fraction, and only whole rounds are run: 2.5 runs
        // twice, then 0.5 ends it. Zero or less runs nothing.
        for (double times = step.Number(0); times >= 1; --times) Run(step.From(1));
    }

    // The condition is looked at once, without waiting. If it does not hold, the inner step is
    // skipped unread, so a mistake in it shows only when it runs.
    void If(const Step& step) {
        if (Shows(step)) Run(step.From(1));
    }

    void IfNo(const Step& step) {
        if (!Shows(step)) Run(step.From(1));
    }

    void While(const Step& step) { Loop(step, true); }
    void WhileNo(const Step& step) { Loop(step, false); }

    // Serves while and while-no, which differ in the answer that keeps the loop going. The target
    // is looked for before each round, so the step may run no times at all.
    void Loop(const Step& step, bool whileItShows) {
        for (int round = 0; Shows(step) == whileItShows; ++round) {
            // Rounds count from 0, so the step may run 1000 times; it fails if the condition still
            // holds after that.
            Require(round < kMostRounds, "it goes on without end");
            Run(step.From(1));
            // Without this pause a step that runs no frames, such as say, would leave the screen
            // as it is and the loop would go round on the same picture.
            _rig.RunFor(kRoundPauseSeconds);
        }
    }

    // Looking

    static bool Shows(const Step& step) { return !FindVisible(step.Argument(0)).empty(); }

    // Runs frames until the condition holds or the time is up. The limit is the step's second
    // argument, or 60 seconds where it is left out, so this suits steps whose target comes first.
    void Await(const Step& step, const std::function<bool()>& condition, const std::string& otherwise) {
        Require(_rig.RunUntil(condition, step.Seconds(1, kPatienceSeconds)), otherwise);
    }

    void Until(const Step& step) {
        Await(
            step, [&] { return Shows(step); }, "it did not appear");
    }
    void UntilGone(const Step& step) {
        Await(
            step, [&] { return !Shows(step); }, "it did not go away");
    }
    void Expect(const Step& step) { Require(Shows(step), "it is not visible"); }
    void ExpectNo(const Step& step) { Require(!Shows(step), "it is visible"); }

    // Touching

    Vec2 PointAt(const Step& step, int index) {
        const Vec2 window = _rig.WindowSize();
        const Vec2 fromTop(step.Length(index, window.x), step.Length(index + 1, window.y));
        // The extra pixel counts the far edges as inside, so that 100% is a valid place: 540 in a
        // window 540 wide lies within 541.
        Require(Rect{Vec2(0), window + 1.0f}.Contains(fromTop), "the point is outside the window");
        return {fromTop.x, window.y - fromTop.y};
    }

    // Aim throws before any touch is sent, so a tap that fails leaves the game untouched.
    void Tap(const Step& step) { _hands.Tap(Hands::Aim(step.Argument(0))); }
    void TapAt(const Step& step) { _hands.Tap(PointAt(step, 0)); }
    void Hold(const Step& step) { _hands.Hold(Hands::Aim(step.Argument(0)), step.Seconds(1)); }
    void HoldRight(const Step& step) { _hands.HoldRightButton(step.Seconds(0)); }
    // The arguments are two points of two numbers each, then the seconds.
    void Drag(const Step& step) { _hands.Drag(PointAt(step, 0), PointAt(step, 2), step.Seconds(4)); }
    void Pinch(const Step& step) { _hands.Pinch(static_cast<float>(step.Number(0))); }
    void Reveal(const Step& step) { _hands.Reveal(step.Argument(0)); }
    void Type(const Step& step) { _hands.Type(step.Argument(0).Text); }
    void PlayMonkey(const Step& step) { _monkey.Play(step.Seconds(0)); }

    // A second note replaces the first, and later checks compare with the newest one.
    void NoteAmounts(const Step&) { _notedAmounts = WalletAmounts(); }
    void ExpectNoLoss(const Step&) {
        std::vector<std::string> losses;
        const std::map<std::string, double> now = WalletAmounts();
        // The loop goes over what was noted, so a currency that has come up since is not looked
        // at. Gains pass as well; all losses are gathered, so that one failure names them
        // together.
        for (const auto& [id, noted] : _notedAmounts) {
            const auto found = now.find(id);
            // A currency that the wallet no longer lists counts as 0, so losing it entirely is a
            // loss too.
            const double amount = found == now.end() ? 0 : found->second;
            if (amount < noted) losses.push_back(fmt::format("{} went from {} to {}", id, noted, amount));
        }
        Require(losses.empty(), fmt::format("{}", fmt::join(losses, "; ")));
    }

    // A save being written in the background stands beside its file as a temporary twin until it is done.
    void WaitForWrites() {
        constexpr double kLongestWriteSeconds = 10;
        platform::Scheduler& scheduler = _rig.Host().Scheduler();
        Require(
            !_rig.IsRunning() || _rig.RunUntil([&] { return !scheduler.HasWorkInBackground(); }, kLongestWriteSeconds),
            "files were still being written after 10 s");
        _rig.Host().Files().WaitForWrites();
    }

    // Asked for when a step needs it and not at the start, since the option matters to the promise
    // steps alone.
    const std::string& PromiseFile() const {
        if (_rig.GetOptions().PromiseFile.empty()) throw UsageError("it needs --promise FILE");
        return _rig.GetOptions().PromiseFile;
    }

    // Takes the present state as the baseline, then has each later frame compared with it. The
    // order matters: the records are written first, then the old file goes, and the baseline is
    // taken last, so that it matches what is on disk.
    void MakePromise(const Step& step) {
        Require(_rig.IsRunning(), "the game has quit");
        const std::string file = PromiseFile();
        const bool asItStands = step.ArgumentCount() == 1;
        if (asItStands && step.Argument(0).Text != "as-it-stands") throw UsageError("the word is as-it-stands");
        // What the files hold is what the game shows: every record is written, as when the game loses the focus.
        WaitForWrites();
        // Going away and coming straight back makes the game write its records, which the second
        // wait then sees through. The word as-it-stands leaves this out for a popup that would
        // close.
        if (!asItStands) _rig.StayAway(0);
        WaitForWrites();
        // From here on a file means that a change has shown. One left from an earlier promise
        // would be taken for this one's.
        std::filesystem::remove(file);
        // The callback goes on after this method has returned, so it shares ownership of what it
        // needs. The baseline stays the same throughout: a promise tells the whole change since
        // the step, not that of the last frame.
        const auto before = std::make_shared<Tallies>(TakeTallies());
        const auto shown = std::make_shared<std::string>();
        // The capture binds to the rig itself and not to the player, which is gone while the game
        // waits for the kill.
        _rig.SetAfterFrame([&rig = _rig, file, before, shown] {
            const Promise promise = orbika::driver::MakePromise(*before, TakeTallies(), ClockText(rig));
            if (promise.Changes.empty()) return;
            const std::string text = promise.ToText();
            // Only what follows the first line is compared, so a new first line alone neither
            // rewrites the file nor prints again. The text must hold a line break, as substr
            // throws without one.
            if (text.substr(text.find('\n')) == *shown) return;
            *shown = text.substr(text.find('\n'));
            // The stream is a temporary that closes at the end of this statement, so the file is
            // handed over in full before a kill can be armed.
            std::ofstream(file) << text;
            fmt::print("promise:\n{}", text);
            // A SIGKILL leaves no chance to flush, so the printed promise must go out before the
            // next line.
            std::fflush(stdout);
            if (rig.GetOptions().KillWithinSeconds > 0) rig.ArmKill(rig.GetOptions().KillWithinSeconds);
        });
    }

    // A start that applies a hard reset wipes the game in one frame of the launcher's boot, before anything shows.
    void KillAtReset(const Step&) {
        if (_rig.GetOptions().KillWithinSeconds <= 0) throw UsageError("it needs --kill-within");
        // After the first frame the reset might already have happened unseen, so the step insists
        // on a game that has run none.
        Require(_rig.IsRunning() && _rig.FramesRun() == 0, "it comes before the boot");
        _rig.SetAfterFrame([&rig = _rig] {
            // The first frames may come before there is a context or the service in it, so each
            // one is checked before use.
            Context* context = Context::First();
            const auto* reset = context ? context->Injections().Find<meta::IHardResetService>() : nullptr;
            if (reset && reset->WasReset()) rig.ArmKill(rig.GetOptions().KillWithinSeconds);
        });
    }

    // Compares the game after its restart with the promise of the run before. The file is the link
    // between the two, since nothing in the killed program's memory is left.
    void ExpectPromise(const Step&) {
        Require(_rig.IsRunning(), "the game has quit");
        std::ifstream file(PromiseFile());
        Require(file.good(), "no action has shown a change: there is no promise in " + PromiseFile());
        std::stringstream text;
        text << file.rdbuf();
        const std::vector<std::string> broken = FindBrokenPromise(Promise::FromText(text.str()), TakeTallies());
        Require(broken.empty(), fmt::format("the action happened in part: {}", fmt::join(broken, "; ")));
    }

    void ExpectWholeFiles(const Step& step) {
        // A write under way would look like damage, so all of them are let finish first. The step
        // does not ask for a running game and can check the files after a quit.
        WaitForWrites();
        const bool afterAKill = step.ArgumentCount() == 1;
        if (afterAKill && step.Argument(0).Text != "after-a-kill") throw UsageError("the word is after-a-kill");
        const std::vector<std::string> damaged = FindDamagedFiles(_rig.Host().DataFolder(), afterAKill);
        Require(damaged.empty(), fmt::format("{}", fmt::join(damaged, "; ")));
    }

    void ExpectSound(const Step&) {
        Require(_rig.IsRunning(), "the game has quit");
        // The amounts are judged before the wait for something to tap, so they are those of the
        // moment of the step. Both findings go into one message.
        std::vector<std::string> faults = FindUnsoundAmounts();
        // Something may be out of reach for a while, such as a shuttle that a lesson waits for. A lesson's words
        // wait for a tap anywhere.
        constexpr double kLongestWaitSeconds = 60;
        const Vec2 middle = _rig.WindowSize() / 2.0f;
        // Listed targets are the usual case; the middle of the window is tried for a screen that
        // takes a touch anywhere without listing a target.
        const auto takesTaps = [middle] { return !ListTapTargets().empty() || TapTargetAt(middle); };
        if (!_rig.RunUntil(takesTaps, kLongestWaitSeconds)) faults.push_back("nothing took a tap for a minute");
        Require(faults.empty(), fmt::format("{}", fmt::join(faults, "; ")));
    }

    void DoubleTap(const Step& step) {
        // The target is aimed at once, and both taps go to that point. The second lands there even
        // if the first has changed the screen.
        const Vec2 point = Hands::Aim(step.Argument(0));
        _hands.Tap(point);
        _hands.Tap(point);
    }

    void TapIf(const Step& step) {
        // Does not wait: a target that can't be reached at this moment is passed over, and the
        // step succeeds.
        if (Hands::CanReach(step.Argument(0))) Tap(step);
    }

    void TapWhen(const Step& step) {
        // It must also have come to rest, or it would slide away from under the finger.
        std::optional<Vec2> lastPoint;
        const auto ready = [&] {
            std::optional<Vec2> point;
            // Aim throws for a target out of reach, so CanReach is asked first and the point stays
            // empty.
            if (Hands::CanReach(step.Argument(0))) point = Hands::Aim(step.Argument(0));
            // Keeps this point for the next check and takes out the one before. At heights 100,
            // 104 and 104.5 the second check is 4 pixels off and waits, the third is 0.5 off and
            // ready. A check without a point clears the memory, so two good ones in a row are
            // needed.
            const std::optional<Vec2> before = std::exchange(lastPoint, point);
            return point && before && glm::distance(*point, *before) < kRestingPixels;
        };
        // The result is not looked at. After a timeout Tap aims again: it fails with the exact
        // reason if the target is out of reach, and taps it if it is merely still moving.
        _rig.RunUntil(ready, step.Seconds(1, kPatienceSeconds));
        Tap(step);
    }

    // Takes the middle of the first visible match and asks nothing about what lies above it, so
    // the tap may go to another object.
    void TapOver(const Step& step) {
        const auto found = FindVisible(step.Argument(0));
        const auto place = found.empty() ? std::nullopt : PlaceOf(*found.front());
        Require(place.has_value(), "it is not visible");
        _hands.Tap(place->Center());
    }

    void PressKey(const Step& step) {
        using platform::Key;
        // Made at the first use and kept, as the names do not change.
        static const std::map<std::string, Key> kKeys = {
            {"space", Key::Space}, {"enter", Key::Enter}, {"escape", Key::Escape}, {"backspace", Key::Backspace}};
        const auto key = kKeys.find(step.Argument(0).Text);
        if (key == kKeys.end()) throw UsageError("there is no such key");
        _hands.Press(key->second);
    }

    // Time and the game's life

    void Boot(const Step&) {
        // The order matters: whether the game has booted is asked only while it is running.
        const auto booted = [this] { return _rig.IsRunning() && app::IsBooted(); };
        Require(_rig.RunUntil(booted, kPatienceSeconds), "the boot did not finish");
    }

    void Wait(const Step& step) { _rig.RunFor(step.Seconds(0)); }
    // Frames run far faster than the writer, which keeps the wall clock: what a step counts on of what the frames
    // saved, as the notice that progress can't be saved, waits until the writer has landed or held it, and a frame
    // shows it.
    void Land(const Step&) {
        Require(_rig.IsRunning(), "the game has quit");
        WaitForWrites();
        _rig.RunFrame();
    }
    void Away(const Step& step) { _rig.StayAway(step.Seconds(0)); }
    void Suspend(const Step& step) { _rig.Suspend(step.Seconds(0)); }
    void Leave(const Step&) { _rig.Leave(); }
    void ComeBack(const Step& step) { _rig.ComeBack(step.Seconds(0)); }

    // The first notification whose title contains the text decides. Without hours its presence is
    // enough; with hours a later match is not tried, so the title should be distinct.
    void ExpectNotification(const Step& step) {
        const std::string& text = step.Argument(0).Text;
        const std::int64_t now = _rig.Host().Clock().UtcTicks();
        for (const auto& [id, posted] : _rig.Host().Services().Notifications.Scheduled()) {
            if (posted.Content.Title.find(text) == std::string::npos) continue;
            if (step.ArgumentCount() < 2) return;
            // The cast comes before the division, or whole hours would be all that is left.
            const double hours = static_cast<double>(posted.Content.FireUtcTicks - now) / TimeSpan::kTicksPerHour;
            // A minute either way is allowed. Asked for 8 hours, 7.99 is 36 seconds off and
            // passes, while 7.98 is 72 seconds off and fails.
            Require(std::abs(hours - step.Number(1)) < 1.0 / 60,
                    fmt::format("\"{}\" is due in {:.2f} hours", posted.Content.Title, hours));
            return;
        }
        throw StepFailure("no pending notification has that title");
    }

    void ExpectNoNotification(const Step& step) {
        // Goes over all that is pending and fails at the first title that contains the text,
        // naming it.
        for (const auto& [id, posted] : _rig.Host().Services().Notifications.Scheduled()) {
            Require(posted.Content.Title.find(step.Argument(0).Text) == std::string::npos,
                    "\"" + posted.Content.Title + "\" is pending");
        }
    }
    void Restart(const Step& step) { StartAgain(step, /*reboots=*/false); }
    void Reboot(const Step& step) { StartAgain(step, /*reboots=*/true); }
    // [SECONDS] [clock SECONDS]: the time that passes, then how far the calendar moves meanwhile.
    void StartAgain(const Step& step, bool reboots) {
        // The first word tells the forms apart. "restart 60 clock -3600" has seconds at 0 and
        // clock at 1; "restart clock 30" has clock at 0, so no time passes; a bare "restart" has
        // neither.
        const bool timePasses = step.ArgumentCount() > 0 && step.Argument(0).Text != "clock";
        const int clockAt = timePasses ? 1 : 0;
        const bool clockMoves = step.ArgumentCount() > clockAt;
        // Whatever follows the seconds must be the word clock and exactly one number. "restart 5
        // 10" ends here, as does a clock without its seconds.
        if (clockMoves && (step.Argument(clockAt).Text != "clock" || step.ArgumentCount() != clockAt + 2)) {
            throw UsageError("after the seconds that pass comes clock SECONDS, or nothing");
        }
        _rig.Restart(timePasses ? step.Seconds(0) : 0, clockMoves ? step.Number(clockAt + 1) : 0, reboots);
    }
    // As a kill a moment after the last frame: what the frames saved has landed, and nothing of the quit runs.
    void Die(const Step&) {
        _rig.Host().Files().WaitForWrites();
        // The exit below flushes no streams, so output still in C buffers would be lost without
        // this.
        std::fflush(nullptr);
        // Runs no destructors and no exit handlers, so neither the rig nor the game gets to save
        // on the way out.
        std::_Exit(0);
    }
    void MoveClock(const Step& step) { _rig.MoveWallClock(step.Number(0)); }
    void TimeZone(const Step& step) {
        const std::string& text = step.Argument(0).Text;
        // A letter at the front means a name, anything else a number of hours. The cast is needed
        // because isalpha is undefined for the negative values that a plain char can have.
        if (!text.empty() && std::isalpha(static_cast<unsigned char>(text.front()))) {
            // A wrong name has to be caught here, as it would otherwise pass for UTC unnoticed.
            if (!IsKnownZone(text)) throw UsageError(fmt::format("no zone of the machine's is named {}", text));
            _rig.SetTimeZone(text);
            return;
        }
        const double hours = step.Number(0);
        // Both ends are allowed, and fractions between them too, such as 5.5.
        if (hours < -12 || hours > 14) throw UsageError("a zone is from 12 hours behind UTC to 14 ahead");
        _rig.SetTimeZone(hours);
    }
    void Resize(const Step& step) { _rig.Resize(step.Argument(0).Text); }
    void Online(const Step& step) { _rig.Host().Network().SetOnline(step.Switch(0)); }
    void Law(const Step& step) { _rig.SetLaw(step.Argument(0).Text); }

    // A new release of a config: the remote value points at the file in cloud storage, as of the next start.
    void Publish(const Step& step) {
        const std::string& key = step.Argument(0).Text;
        const std::string& name = step.Argument(1).Text;
        const auto beside = std::filesystem::path(_frames.back().Folder) / name;
        // The file beside the script wins over one of the same name in the working folder.
        std::ifstream file(std::filesystem::exists(beside) ? beside : std::filesystem::path(name));
        if (!file) throw UsageError("cannot read " + name);
        std::stringstream text;
        text << file.rdbuf();

        constexpr const char* kServed = "remote_config.json";
        platform::Files& files = _rig.Host().Files();
        const std::string path = key + ".json";
        _rig.Host().Services().CloudStorage.Put(path, text.str());
        Json served = Json::Parse(files.Read(kServed).value_or(""));
        // With nothing served so far there is no object to add to, so the first publish starts
        // one.
        if (served.IsNull()) served = Json::Object();
        // Each release is a revision of its own, so that a cached earlier one is downloaded again.
        const int revision =
            served.Has(key) ? Json::Parse(served[key].AsString()).GetInt("storageConfigVersion") + 1 : 1;
        Json pointer = Json::Object();
        pointer.Set("version", _rig.Host().Device().ApplicationVersion);
        pointer.Set("storageConfigVersion", revision);
        pointer.Set("config", "gs://orbika/" + path);
        // Stored as text and not as a nested object, which is the form that the revision is read
        // from above.
        served.Set(key, pointer.ToText());
        files.Write(kServed, served.ToText());
    }
    void ExpectQuit(const Step&) { Require(!_rig.IsRunning(), "the game is still running"); }

    void Cheat(const Step& step) {
        // Missing the option is a mistake in how the run was started, so it is told as such and
        // not as a failure of the game.
        if (!_rig.GetOptions().Launch.Cheats) throw UsageError("it needs --cheats");
        // The context is asked for only while the game runs; a quit game and one without the
        // service end in the same message below.
        Context* context = _rig.IsRunning() ? Context::First() : nullptr;
        const auto* service = context ? context->Injections().Find<cheats::ICheatService>() : nullptr;
        Require(service != nullptr, "the console is not attached");

        // The first two arguments name the class and the entry, and what follows is passed on as
        // text.
        const std::vector<std::string> values = ArgumentsFrom(step, 2);
        try {
            const std::string result = cheats::RunCheat(*service, step.Argument(0).Text, step.Argument(1).Text, values);
            if (!result.empty()) Log::Info("cheat: {}", result);
        } catch (const std::exception& error) {
            // Whatever the console throws becomes a failed step that carries its message.
            throw StepFailure(error.what());
        }
        // Gives the game a frame to take in the change, so that the next step can look at its
        // effect.
        _rig.RunFrame();
    }

    // The log

    void ExpectLog(const Step& step) { Require(_rig.Log().Contains(step.Argument(0).Text), "it is not in the log"); }
    void ExpectNoLog(const Step& step) { Require(!_rig.Log().Contains(step.Argument(0).Text), "it is in the log"); }
    void ForgetLog(const Step&) { _rig.Log().Forget(); }

    // Analytics

    static std::vector<std::string> ArgumentsFrom(const Step& step, int first) {
        // With no arguments from that index on, the list is simply empty, so steps with optional
        // values need no case of their own.
        std::vector<std::string> texts;
        for (int index = first; index < step.ArgumentCount(); ++index) texts.push_back(step.Argument(index).Text);
        return texts;
    }

    // Puts the events of the run into the message, so that a failure shows what was sent in place
    // of what was expected.
    void RequireOfEvents(bool holds) { Require(holds, "the events of this run are: " + DescribeEvents(_rig.Host())); }
    void ExpectEvents(const Step& step) { RequireOfEvents(WereSentInOrder(_rig.Host(), ArgumentsFrom(step, 0))); }
    void ExpectEvent(const Step& step) {
        RequireOfEvents(WasSent(_rig.Host(), step.Argument(0).Text, ArgumentsFrom(step, 1)));
    }
    void ExpectNoEvent(const Step& step) {
        RequireOfEvents(!WasSent(_rig.Host(), step.ArgumentCount() > 0 ? step.Argument(0).Text : "", {}));
    }
    void ExpectNothingSent(const Step&) {
        const std::vector<std::string> written = DescribeJournal(_rig.Host());
        Require(written.empty(), fmt::format("journal/ holds {}", fmt::join(written, "; ")));
    }

    // Reports

    void Screen(const Step&) { fmt::print("{}", DescribeScreen()); }
    void Shot(const Step& step) { _rig.SaveShot(step.Argument(0).Text); }
    void Draw(const Step& step) { _rig.SetDrawsEveryFrame(step.Switch(0)); }

    void Tree(const Step& step) {
        Require(_rig.IsRunning(), "the game has quit");
        // Without a target the whole scene is printed from its root.
        if (step.ArgumentCount() == 0) return fmt::print("{}", DescribeTree(Global<Scene>().Root()));
        // Looks among the active objects and not just the visible ones, so that it can show why
        // something can't be seen. Of several matches the first is printed.
        const auto found = FindActive(step.Argument(0));
        Require(!found.empty(), "it is not there");
        fmt::print("{}", DescribeTree(*found.front()));
    }

    void Stats(const Step&) { _rig.ReportStats(); }
    void Say(const Step& step) { fmt::print("{}\n", step.Argument(0).Text); }

    Rig& _rig;
    Hands _hands;
    Monkey _monkey;
    std::map<std::string, double> _notedAmounts;
    // One entry for each script that is being played, the outermost first. After a failure the
    // entries stay, as the report is made from them.
    std::vector<Frame> _frames;
};

// The single list of steps: Run finds the method here by name, and DescribeSteps prints the same
// rows in this order as help. A new step needs a method and a row, and its counts must cover what
// the method reads without checking.
const std::vector<Player::Kind> Player::kKinds = {
    {"include", "FILE", 1, 1, &Player::Include, "run another script, found beside this one or from here"},
    {"repeat", "N STEP", 2, kAnyNumber, &Player::Repeat, "run a step several times"},
    {"if", "TARGET STEP", 2, kAnyNumber, &Player::If, "run a step if the target is visible"},
    {"if-no", "TARGET STEP", 2, kAnyNumber, &Player::IfNo, "run a step unless it is"},
    {"while", "TARGET STEP", 2, kAnyNumber, &Player::While, "repeat a step and a short wait while it is visible"},
    {"while-no", "TARGET STEP", 2, kAnyNumber, &Player::WhileNo, "the same until it is"},
    {"boot", "", 0, 0, &Player::Boot, "run until the loading screens are gone"},
    {"wait", "SECONDS", 1, 1, &Player::Wait, "let game time pass"},
    {"until", "TARGET [SECONDS]", 1, 2, &Player::Until, "wait until it is visible, 60 s at most by default"},
    {"until-gone", "TARGET [SECONDS]", 1, 2, &Player::UntilGone, "wait until it no longer is"},
    {"land", "", 0, 0, &Player::Land,
     "wait until the writer has landed what the frames saved, or held it, and run a frame: frames outrun the writer"},
    {"expect", "TARGET", 1, 1, &Player::Expect, "it is visible"},
    {"expect-no", "TARGET", 1, 1, &Player::ExpectNo, "it is not visible"},
    {"tap", "TARGET", 1, 1, &Player::Tap, "fails if it is off screen or something else would take the tap"},
    {"tap-when", "TARGET [SECONDS]", 1, 2, &Player::TapWhen, "wait until it can be tapped and is at rest, then tap"},
    {"tap-if", "TARGET", 1, 1, &Player::TapIf, "tap it if it can be tapped"},
    {"tap-over", "TARGET", 1, 1, &Player::TapOver, "tap its middle, whatever takes the tap"},
    {"tap-at", "X Y", 2, 2, &Player::TapAt,
     "in window pixels from the top left, or in percent of the window (50% 25%)"},
    {"double-tap", "TARGET", 1, 1, &Player::DoubleTap, "tap twice in quick succession"},
    {"hold", "TARGET SECONDS", 2, 2, &Player::Hold, "keep a finger on it"},
    {"hold-right", "SECONDS", 1, 1, &Player::HoldRight, "keep the right mouse button down; a second opens the console"},
    {"drag", "X Y X Y SECONDS", 5, 5, &Player::Drag, "from one point to the other, placed as tap-at places them"},
    {"pinch", "PIXELS", 1, 1, &Player::Pinch, "spread two fingers, or close them for a negative distance"},
    {"reveal", "TARGET", 1, 1, &Player::Reveal, "drag its list, or the world, until it is in view"},
    {"type", "\"text\"", 1, 1, &Player::Type, "into the selected field"},
    {"key", "space|enter|escape|backspace", 1, 1, &Player::PressKey, "press and release it"},
    {"monkey", "SECONDS", 1, 1, &Player::PlayMonkey,
     "seeded random play; it fails at an unsound amount, and when nothing can be tapped for three minutes"},
    {"note-amounts", "", 0, 0, &Player::NoteAmounts, "remember what the wallet holds"},
    {"expect-no-loss", "", 0, 0, &Player::ExpectNoLoss, "no currency holds less than when it was noted"},
    {"expect-whole-files", "[after-a-kill]", 0, 1, &Player::ExpectWholeFiles,
     "every save, cached config and other file of the data folder reads as the game reads it (after a kill, the "
     "temporary twins of a frame's saves and their note may stand there)"},
    {"promise", "[as-it-stands]", 0, 1, &Player::MakePromise,
     "let every record be written, as at a loss of focus (not so as it stands, for a popup that it would close), "
     "note what the game shows, and from then on keep --promise FILE telling what has changed since: each currency "
     "of the wallet, and what was claimed, bought, launched, posted, levelled or chosen in missions, expeditions, "
     "chests, crew, modules, fires, mail, the investor, the welcome back, the rating and the consent; with "
     "--kill-within, the first change arms the kill"},
    {"kill-at-reset", "", 0, 0, &Player::KillAtReset,
     "before the boot: with --kill-within, the frame in which the start applies a hard reset arms the kill"},
    {"expect-promise", "", 0, 0, &Player::ExpectPromise,
     "after a restart, each change in --promise FILE is there wholly or not at all: all of them as after, or all "
     "as before"},
    {"expect-sound", "", 0, 0, &Player::ExpectSound,
     "no currency or resource is negative or not finite, no stock is over the room that the game keeps it up to, and "
     "something can be tapped within a minute"},
    {"away", "SECONDS", 1, 1, &Player::Away, "go to the background for that long"},
    {"suspend", "SECONDS", 1, 1, &Player::Suspend,
     "the machine sleeps that long with the game in view: every clock moves on, no frame runs, and then it wakes"},
    {"restart", "[SECONDS] [clock SECONDS]", 0, 3, &Player::Restart,
     "quit, let that long pass, move the device's calendar that far meanwhile (back for a negative number) and start "
     "again, on the same boot of the machine"},
    {"reboot", "[SECONDS] [clock SECONDS]", 0, 3, &Player::Reboot,
     "as restart, with the machine started again meanwhile: only its calendar tells how long the game was away"},
    {"die", "", 0, 0, &Player::Die, "end the program as a kill would, once the writes under way have landed"},
    {"leave", "", 0, 0, &Player::Leave, "go to the background and stay there"},
    {"come-back", "SECONDS", 1, 1, &Player::ComeBack, "after that long in the background"},
    {"expect-notification", "\"title\" [HOURS]", 1, 2, &Player::ExpectNotification,
     "a local notification whose title contains it is pending, due in that many hours"},
    {"expect-no-notification", "\"title\"", 1, 1, &Player::ExpectNoNotification, "none such is pending"},
    {"resize", "WIDTHxHEIGHT", 1, 1, &Player::Resize, "the player gives the window another size, also after a restart"},
    {"online", "on|off", 1, 1, &Player::Online, "switch the connection"},
    {"clock", "SECONDS", 1, 1, &Player::MoveClock,
     "move the device's calendar that far, back for a negative number, as a player does; no time passes"},
    {"time-zone", "HOURS|NAME", 1, 1, &Player::TimeZone,
     "the device's zone is that far ahead of UTC, or the machine's zone of that name (Europe/Berlin) with its summer "
     "time, also after a restart"},
    {"law", "NAME", 1, 1, &Player::Law, "from now on the consent lookup answers this, such as GDPR or NONE"},
    {"publish", "KEY FILE", 2, 2, &Player::Publish,
     "the remote config serves the config in FILE (found beside the script or from here) from the next start on"},
    {"cheat", "\"Class\" \"Entry\" [VALUE...]", 2, kAnyNumber, &Player::Cheat,
     "run a console entry and log its result"},
    {"expect-quit", "", 0, 0, &Player::ExpectQuit, "the game has quit of its own accord"},
    {"expect-log", "\"text\"", 1, 1, &Player::ExpectLog, "a line of the log contains it"},
    {"expect-no-log", "\"text\"", 1, 1, &Player::ExpectNoLog, "no line of the log contains it"},
    {"forget-log", "", 0, 0, &Player::ForgetLog, "from now on look only at later lines"},
    {"expect-event", "NAME [KEY=VALUE...]", 1, kAnyNumber, &Player::ExpectEvent,
     "analytics got it in this run; it needs consent, as with law NONE"},
    {"expect-events", "NAME...", 1, kAnyNumber, &Player::ExpectEvents, "both networks got these, in this order"},
    {"expect-no-event", "[NAME]", 0, 1, &Player::ExpectNoEvent, "neither got it, or anything at all"},
    {"expect-nothing-sent", "", 0, 0, &Player::ExpectNothingSent,
     "no analytics, attribution or crash report is in journal/ of the data folder, from this run or an earlier one"},
    {"screen", "", 0, 0, &Player::Screen, "print every visible text and everything that can be tapped"},
    {"tree", "[TARGET]", 0, 1, &Player::Tree, "print the objects with their components"},
    {"shot", "FILE.png", 1, 1, &Player::Shot, "draw this frame, with every portrait it waits for, and save it"},
    {"draw", "on|off", 1, 1, &Player::Draw, "draw every frame, or only for shot"},
    {"stats", "", 0, 0, &Player::Stats,
     "print what the frames since the last stats have cost, and the longest of them"},
    {"say", "\"text\"", 1, 1, &Player::Say, "print it"},
};

}  // namespace

// Makes the rig, plays the script and settles how the run ends. With a kill asked for, a script
// that passes does not end the program: the game must still be running when the kill comes.
int Play(const Script& script, const Options& options) {
    Rig rig(options);
    const int status = Play(script, rig);
    if (status == 0 && options.KillWithinSeconds > 0) {
        // With no kill armed the loop below would have no end, so this is reported as a failure.
        if (!rig.IsKillArmed()) {
            fmt::print(stderr,
                       "The script ended, and no promise had shown a change nor a reset come, so no kill came\n");
            return kStepFailed;
        }
        // The game goes on by itself until the kill.
        try {
            // Left only by the kill or by an exception. The player is already gone by now, while
            // the callbacks it set still run with each frame.
            for (;;) rig.RunFrame();
        } catch (const std::exception& error) {
            fmt::print(stderr, "While waiting for the kill: {}\n", error.what());
            return kStepFailed;
        }
    }
    // Only a script that passed gets an orderly quit here; after a failure the status is returned
    // without one.
    if (status == 0) rig.Quit();
    return status;
}

int Play(const Script& script, Rig& rig) {
    // Made outside the try block, so that the handlers can still ask it where the script stood.
    Player player(rig);
    // UsageError is an exception like the others, so its handler must come first, or it would be
    // reported with the state and the wrong status.
    try {
        player.Run(script);
        return 0;
    } catch (const UsageError& error) {
        player.ReportFailure(error.what(), /*withState=*/false);
        return kBadUsage;
    } catch (const std::exception& error) {
        player.ReportFailure(error.what(), /*withState=*/true);
        return kStepFailed;
    }
}

std::string DescribeSteps() {
    std::string text =
        "A TARGET is an object's name, the end of its path (Popup/Close), or \"text\" that a label contains.\n"
        "In a path _ also stands for a space, and a closing [N] picks the Nth match.\n\nSteps:\n";
    for (const Player::Kind& kind : Player::kKinds) {
        // Name and arguments are joined first and then padded to 38 columns, so that the meanings
        // line up. A longer one is not cut and pushes its meaning to the right.
        text += fmt::format("  {:<38}{}\n", fmt::format("{} {}", kind.Name, kind.Arguments), kind.Meaning);
    }
    return text;
}

}  // namespace orbika::driver
