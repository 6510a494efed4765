#include "driver/player.h"

#include <filesystem>

#include "app/content.h"
#include "driver/rig.h"
#include "platform/network/network.h"

namespace orbika::driver {
namespace {

constexpr double kPatienceSeconds = 60;
constexpr int kDeepestInclude = 16;
constexpr int kAnyNumber = std::numeric_limits<int>::max();

// Carries out steps on a rig, and knows which one it is at.
class Player {
public:
    struct Kind {
        std::string_view Name;
        std::string_view Arguments;
        int FewestArguments;
        int MostArguments;
        void (Player::*Run)(const Step&);
        std::string_view Meaning;
    };
    static const std::vector<Kind> kKinds;

    explicit Player(Rig& rig) : _rig(rig) {}

    void Run(const Script& script) {
        _frames.push_back({script.Folder});
        for (const Step& step : script.Steps) {
            _frames.back().Current = step;
            if (_rig.GetOptions().Verbose) fmt::print("> {}\n", step.Source);
            Run(step);
        }
        _frames.pop_back();
    }

    void ReportFailure(std::string_view reason, bool withLog) {
        std::fflush(stdout);
        if (withLog && !_rig.Log().LastLines().empty()) {
            fmt::print(stderr, "The log ends:\n");
            for (const std::string& line : _rig.Log().LastLines()) fmt::print(stderr, "  {}\n", line);
        }
        if (_frames.empty()) return fmt::print(stderr, "While quitting: {}\n", reason);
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

    void Run(const Step& step) {
        const auto kind = std::ranges::find(kKinds, step.Name(), &Kind::Name);
        if (kind == kKinds.end()) throw UsageError("there is no such step; --help lists them");
        if (step.ArgumentCount() < kind->FewestArguments || step.ArgumentCount() > kind->MostArguments) {
            throw UsageError(fmt::format("it is written: {} {}", kind->Name, kind->Arguments));
        }
        (this->*kind->Run)(step);
        _rig.Log().Check();
    }

    static void Require(bool holds, const std::string& otherwise) {
        if (!holds) throw StepFailure(otherwise);
    }

    // The script's own flow

    void Include(const Step& step) {
        if (std::ssize(_frames) > kDeepestInclude) throw UsageError("scripts include each other without end");
        const std::string& name = step.Argument(0).Text;
        const auto beside = std::filesystem::path(_frames.back().Folder) / name;
        Run(ReadScript(std::filesystem::exists(beside) ? beside.string() : name));
    }

    void Repeat(const Step& step) {
        for (double times = step.Number(0); times >= 1; --times) Run(step.From(1));
    }

    // Time and the game's life

    void Boot(const Step&) {
        const auto booted = [this] { return _rig.IsRunning() && app::IsBooted(); };
        Require(_rig.RunUntil(booted, kPatienceSeconds), "the boot did not finish");
    }

    void Wait(const Step& step) { _rig.RunFor(step.Seconds(0)); }
    void Away(const Step& step) { _rig.StayAway(step.Seconds(0)); }
    void Restart(const Step& step) { _rig.Restart(step.ArgumentCount() > 0 ? step.Number(0) : 0); }
    void Online(const Step& step) { _rig.Host().Network().SetOnline(step.Switch(0)); }
    void ExpectQuit(const Step&) { Require(!_rig.IsRunning(), "the game is still running"); }

    // The log

    void ExpectLog(const Step& step) { Require(_rig.Log().Contains(step.Argument(0).Text), "it is not in the log"); }
    void ExpectNoLog(const Step& step) { Require(!_rig.Log().Contains(step.Argument(0).Text), "it is in the log"); }
    void ForgetLog(const Step&) { _rig.Log().Forget(); }

    // Reports

    void Stats(const Step&) { _rig.ReportStats(); }
    void Say(const Step& step) { fmt::print("{}\n", step.Argument(0).Text); }

    Rig& _rig;
    std::vector<Frame> _frames;
};

const std::vector<Player::Kind> Player::kKinds = {
    {"include", "FILE", 1, 1, &Player::Include, "run another script, found beside this one or from here"},
    {"repeat", "N STEP", 2, kAnyNumber, &Player::Repeat, "run a step several times"},
    {"boot", "", 0, 0, &Player::Boot, "run until the loading screens are gone"},
    {"wait", "SECONDS", 1, 1, &Player::Wait, "let game time pass"},
    {"away", "SECONDS", 1, 1, &Player::Away, "go to the background for that long"},
    {"restart", "[SECONDS]", 0, 1, &Player::Restart, "quit, move the wall clock and start again"},
    {"online", "on|off", 1, 1, &Player::Online, "switch the connection"},
    {"expect-quit", "", 0, 0, &Player::ExpectQuit, "the game has quit of its own accord"},
    {"expect-log", "\"text\"", 1, 1, &Player::ExpectLog, "a line of the log contains it"},
    {"expect-no-log", "\"text\"", 1, 1, &Player::ExpectNoLog, "no line of the log contains it"},
    {"forget-log", "", 0, 0, &Player::ForgetLog, "from now on look only at later lines"},
    {"stats", "", 0, 0, &Player::Stats, "print what the frames since the last stats have cost"},
    {"say", "\"text\"", 1, 1, &Player::Say, "print it"},
};

}  // namespace

int Play(const Script& script, const Options& options) {
    Rig rig(options);
    Player player(rig);
    try {
        player.Run(script);
        rig.Quit();
        return 0;
    } catch (const UsageError& error) {
        player.ReportFailure(error.what(), /*withLog=*/false);
        return kBadUsage;
    } catch (const std::exception& error) {
        player.ReportFailure(error.what(), /*withLog=*/true);
        return kStepFailed;
    }
}

std::string DescribeSteps() {
    std::string text = "Steps:\n";
    for (const Player::Kind& kind : Player::kKinds) {
        text += fmt::format("  {:<38}{}\n", fmt::format("{} {}", kind.Name, kind.Arguments), kind.Meaning);
    }
    return text;
}

}  // namespace orbika::driver
