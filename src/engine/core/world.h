#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "platform/clock.h"

namespace orbika::platform {
class Host;
}

namespace orbika {

// The steps of a frame, in order.
enum class Phase {
    Input,
    Update,
    Routines,
    Tweens,
    Animation,
    Navigation,
    Physics,
    LateUpdate,
    Layout,
    Draw,
    EndOfFrame,
    Cleanup,
};

// One running game, or one test: the frame loop, the clocks and the home of all class-wide state.
// Only one exists at a time, and nothing of it survives into the next.
class World {
public:
    explicit World(platform::Host& host);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();
    platform::Host& Host() const { return _host; }
    // True while the world is taken apart, when objects should not create others.
    bool IsEnding() const { return _ending; }

    // Frames. A system joins a phase when it is made: `World::Current().On(Phase::Tweens).Add(this, &Tweens::Step)`.
    void Step(double realSeconds);
    Event<>& On(Phase phase) { return _phases[static_cast<size_t>(phase)]; }
    // Runs an action at the start of a later frame, never inside the call; first in, first out among those due.
    void Post(Callback<> action, double realDelaySeconds = 0);

    // The end of a frame. The application's reports below, when they come between frames, make a frame of their
    // own. At the end of every frame, before its destruction step, and again after it, the actions asked for by
    // AtEndOfFrame run, each once; then OnFrameEnd is raised, last of all: the frame's saves land together there.
    bool IsInFrame() const { return _frameDepth > 0; }
    // Asking again for the same action in a frame changes nothing. Outside a frame it runs at once, as a frame.
    void AtEndOfFrame(Callback<> action);
    Event<> OnFrameEnd;
    // Runs the work in the frame that runs, or as a frame of its own between frames, so that what it saves lands
    // together.
    void InFrame(const std::function<void()>& work);

    // The application's life. The host reports it; a report that changes nothing is dropped.
    void SetFocus(bool hasFocus);
    void SetPaused(bool isPaused);
    // Raises focus loss, pause and quit, once, so that everything is saved.
    void Quit();
    // From the start of the quit on.
    bool IsQuitting() const { return _hasQuit; }
    // The host's clocks at one moment: the boot's and the calendar's (UTC ticks).
    struct Moment {
        platform::BootTime Boot;
        int64_t UtcTicks = 0;
    };
    Moment Now() const;
    // Whether the boot's clock moved on by more than `kLongestAwakeGapSeconds` from one to the other, on the same boot:
    // the machine slept, or the process was stopped, with the game in view.
    static bool IsGap(const Moment& from, const Moment& to);
    static constexpr double kLongestAwakeGapSeconds = 5;
    // The start of the last frame, or of the one under way.
    const Moment& FrameBegan() const { return _frameBegan; }
    // Within a frame that such a gap came in, after it: the frame's start, as of which the next frame leaves. What
    // records the moment of the game's leave meanwhile records that one.
    std::optional<Moment> AsleepSinceTheFrameBegan() const;
    // A leave told only once it is over, as by a machine that slept with the game in view: focus loss and pause, while
    // `LeftAt` gives the moment at which the game truly left.
    void LeaveAsOf(Moment leftAt);
    // A quit told only once the game had left so, as a window closed as the machine wakes: the quit's focus loss and
    // pause are that leave, and nothing that the quit holds back is paid by it.
    void QuitAsOf(Moment leftAt);
    const std::optional<Moment>& LeftAt() const { return _leftAt; }
    // Asks the main loop to quit after this frame.
    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }
    bool HasFocus() const { return _hasFocus; }
    bool IsPaused() const { return _paused; }
    Event<bool> OnFocus;
    Event<bool> OnPause;
    Event<> OnQuit;

    // The screen, in pixels
    Vec2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(Vec2 size);
    Event<> OnScreenResized;

    // Wishes for the main loop
    int TargetFrameRate = 60;
    bool KeepScreenAwake = false;

    // The clocks behind `Time`, in seconds
    struct Clocks {
        double Scaled = 0;
        double Unscaled = 0;
        double SceneLoadedAt = 0;
        double StartedAt = 0;
        float Delta = 0;
        float UnscaledDelta = 0;
        float Scale = 1;
        int64_t Frame = 0;
    } Clock;

    // Behind `Global`
    void* FindGlobal(TypeId type) const;
    void* AddGlobal(TypeId type, void* instance, void (*destroy)(void*));
    // Raised first when the world ends, while all global state still exists.
    Event<> OnEnding;

private:
    struct Posted {
        Callback<> Action;
        double DueAt;
    };
    struct Owned {
        TypeId Type;
        void* Instance;
        void (*Destroy)(void*);
    };
    void RunPosted();
    void RunAtEndOfFrame();

    platform::Host& _host;
    std::array<Event<>, static_cast<size_t>(Phase::Cleanup) + 1> _phases;
    std::vector<Posted> _posted;
    std::vector<Posted> _due;
    std::vector<Callback<>> _atEndOfFrame;
    int _frameDepth = 0;
    std::vector<Owned> _owned;
    std::unordered_map<TypeId, void*, TypeId::Hash> _globals;
    Vec2 _screenSize{540, 960};
    bool _hasFocus = true;
    bool _paused = false;
    bool _quitRequested = false;
    bool _hasQuit = false;
    std::optional<Moment> _leftAt;
    Moment _frameBegan;
    bool _isStepping = false;
    bool _ending = false;
};

// The world's one T, made at first use. Engine systems and whatever would be a static variable live here.
template <class T>
T& Global() {
    World& world = World::Current();
    if (void* found = world.FindGlobal(TypeId::Of<T>())) return *static_cast<T*>(found);
    return *static_cast<T*>(
        world.AddGlobal(TypeId::Of<T>(), new T(), [](void* made) { delete static_cast<T*>(made); }));
}

inline platform::Host& CurrentHost() { return World::Current().Host(); }

// The frame's clocks, in seconds. Game time follows the time scale, and stands still in the background.
namespace Time {

float Now();
float Delta();
float Unscaled();
float UnscaledDelta();
float SinceSceneLoad();
// Read from the machine at the call: it moves within a frame and in the background.
double RealSinceStart();
int64_t FrameCount();
float Scale();
void SetScale(float scale);

}  // namespace Time
}  // namespace orbika
