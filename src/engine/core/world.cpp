/*
 * Runs the game frame by frame and owns its global state. Step updates the clocks and then, inside
 * InFrame, polls the platform, runs posted actions and raises the phases in order. InFrame closes
 * the outermost frame with the deferred actions and OnFrameEnd; focus, pause and quit reports go
 * through it too, so they join a running frame or form their own. The Time functions read the
 * current world's clocks and throw while there is no World.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "platform/clock.h"
#include "platform/host.h"

namespace orbika {
namespace {

World* currentWorld = nullptr;

// After a stall the game slows down rather than jumps.
constexpr double kLongestFrame = 1.0 / 3;
constexpr float kHighestTimeScale = 100;
// Actions at the end of a frame that keep asking for more end there.
constexpr int kMostEndOfFrameRounds = 8;

}  // namespace

World::World(platform::Host& host) : _host(host) {
    if (currentWorld) throw std::logic_error("only one World may exist at a time");
    currentWorld = this;
    Clock.StartedAt = host.Clock().Monotonic();
}

// Globals go newest first, and one made during another's constructor is registered earlier, so it
// outlives its user. Each is taken off the list before it is destroyed, as its destructor may add
// new ones, yet stays findable until it is gone. The current world is cleared last because
// destructors may still ask for it.
World::~World() {
    _ending = true;
    OnEnding.InvokeGuarded();
    _posted.clear();
    while (!_owned.empty()) {
        const Owned last = _owned.back();
        _owned.pop_back();
        last.Destroy(last.Instance);
        _globals.erase(last.Type);
    }
    currentWorld = nullptr;
}

World& World::Current() {
    if (!currentWorld) throw std::logic_error("there is no World");
    return *currentWorld;
}

bool World::Exists() { return currentWorld != nullptr; }

void World::Step(double realSeconds) {
    // Read in place, so that a steady frame allocates nothing: the boot's id is copied only when it is another.
    const platform::Clock& clock = _host.Clock();
    if (_frameBegan.Boot.Id != clock.BootId()) _frameBegan.Boot.Id = clock.BootId();
    _frameBegan.Boot.Seconds = clock.BootSeconds();
    _frameBegan.UtcTicks = clock.UtcTicks();
    _isStepping = true;
    const ScopeExit stepped([this] { _isStepping = false; });
    // A stall of 2 s counts as 1/3 s; at scale 2 that adds 1/3 to the unscaled clock and 2/3 to
    // the scaled one. A negative time counts as zero.
    const double seconds = std::clamp(realSeconds, 0.0, kLongestFrame);
    ++Clock.Frame;
    Clock.Unscaled += seconds;
    Clock.Scaled += seconds * Clock.Scale;
    Clock.UnscaledDelta = static_cast<float>(seconds);
    Clock.Delta = static_cast<float>(seconds * Clock.Scale);

    InFrame([this] {
        Guard("an answer from the platform", [this] { _host.Poll(); });
        RunPosted();
        for (size_t phase = 0; phase < _phases.size(); ++phase) {
            if (phase == static_cast<size_t>(Phase::Cleanup)) RunAtEndOfFrame();
            _phases[phase].InvokeGuarded();
        }
    });
}

void World::InFrame(const std::function<void()>& work) {
    ++_frameDepth;
    const ScopeExit leave([this] { --_frameDepth; });
    work();
    // Only the outermost call closes the frame. The depth is still 1 below, so actions asked for
    // there are queued rather than run at once; what is left after the last round stays queued for
    // a later frame.
    if (_frameDepth > 1) return;
    // What runs here may ask for more.
    for (int round = 0; round < kMostEndOfFrameRounds; ++round) {
        RunAtEndOfFrame();
        OnFrameEnd.InvokeGuarded();
        if (_atEndOfFrame.empty()) return;
    }
}

void World::AtEndOfFrame(Callback<> action) {
    if (!IsInFrame()) return InFrame([&] { action(); });
    if (std::ranges::find(_atEndOfFrame, action) == _atEndOfFrame.end()) _atEndOfFrame.push_back(std::move(action));
}

void World::RunAtEndOfFrame() {
    for (int round = 0; round < kMostEndOfFrameRounds && !_atEndOfFrame.empty(); ++round) {
        // The list is swapped out first, so an action can queue others, or itself again, without
        // disturbing the loop.
        for (const Callback<>& action : std::exchange(_atEndOfFrame, {}))
            Guard("an action at the end of a frame", action);
    }
}

void World::Post(Callback<> action, double realDelaySeconds) {
    _posted.push_back({std::move(action), Time::RealSinceStart() + realDelaySeconds});
}

void World::RunPosted() {
    if (_posted.empty()) return;
    const double now = Time::RealSinceStart() + 1e-6;
    // Due actions move to a list of their own before any runs, so one that posts again does not
    // change the list being walked. The erase relies on a moved-out callback testing as empty.
    for (Posted& posted : _posted) {
        if (posted.DueAt <= now) _due.push_back(std::move(posted));
    }
    std::erase_if(_posted, [](const Posted& posted) { return !posted.Action; });
    for (const Posted& posted : _due) Guard("a posted action", posted.Action);
    _due.clear();
}

World::Moment World::Now() const { return {_host.Clock().SinceBoot(), _host.Clock().UtcTicks()}; }

bool World::IsGap(const Moment& from, const Moment& to) {
    return from.Boot.Id == to.Boot.Id && to.Boot.Seconds - from.Boot.Seconds > kLongestAwakeGapSeconds;
}

std::optional<World::Moment> World::AsleepSinceTheFrameBegan() const {
    if (!_isStepping || !IsGap(_frameBegan, Now())) return std::nullopt;
    return _frameBegan;
}

void World::SetFocus(bool hasFocus) {
    if (std::exchange(_hasFocus, hasFocus) != hasFocus) InFrame([&] { OnFocus.InvokeGuarded(hasFocus); });
}

void World::SetPaused(bool isPaused) {
    if (std::exchange(_paused, isPaused) != isPaused) InFrame([&] { OnPause.InvokeGuarded(isPaused); });
}

void World::Quit() {
    // The flag is set before the events, so their listeners already see IsQuitting and a repeated
    // call ends here.
    if (std::exchange(_hasQuit, true)) return;
    InFrame([this] {
        SetFocus(false);
        SetPaused(true);
        OnQuit.InvokeGuarded();
    });
}

void World::LeaveAsOf(Moment leftAt) {
    _leftAt = std::move(leftAt);
    const ScopeExit told([this] { _leftAt.reset(); });
    InFrame([this] {
        SetFocus(false);
        SetPaused(true);
    });
}

void World::QuitAsOf(Moment leftAt) {
    // Without this check a second call during a quit would replace the moment its listeners read,
    // then clear it.
    if (_hasQuit) return;
    _leftAt = std::move(leftAt);
    const ScopeExit told([this] { _leftAt.reset(); });
    Quit();
}

void World::SetScreenSize(Vec2 size) {
    if (std::exchange(_screenSize, size) != size) OnScreenResized.InvokeGuarded();
}

void* World::FindGlobal(TypeId type) const {
    const auto found = _globals.find(type);
    return found == _globals.end() ? nullptr : found->second;
}

// Call only after FindGlobal found nothing: a second instance of a type would hide the first,
// though both stay owned.
void* World::AddGlobal(TypeId type, void* instance, void (*destroy)(void*)) {
    _owned.push_back({type, instance, destroy});
    return _globals[type] = instance;
}

float Time::Now() { return static_cast<float>(World::Current().Clock.Scaled); }
float Time::Delta() { return World::Current().Clock.Delta; }
float Time::Unscaled() { return static_cast<float>(World::Current().Clock.Unscaled); }
float Time::UnscaledDelta() { return World::Current().Clock.UnscaledDelta; }
int64_t Time::FrameCount() { return World::Current().Clock.Frame; }
float Time::Scale() { return World::Current().Clock.Scale; }
// The new scale counts from the next Step; the current Delta stays as it is.
void Time::SetScale(float scale) { World::Current().Clock.Scale = std::clamp(scale, 0.0f, kHighestTimeScale); }

float Time::SinceSceneLoad() {
    const World::Clocks& clock = World::Current().Clock;
    return static_cast<float>(clock.Scaled - clock.SceneLoadedAt);
}

double Time::RealSinceStart() { return CurrentHost().Clock().Monotonic() - World::Current().Clock.StartedAt; }

}  // namespace orbika
