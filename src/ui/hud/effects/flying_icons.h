#pragma once

#include <deque>

#include "engine/canvas/image.h"
#include "engine/scene/scene_object.h"

namespace orbika {
class Camera;
}

namespace orbika::ui {

// A fixed pool of icons that fly to a counter. Positions are screen pixels. When it runs dry, fewer icons fly.
class UIEffectsParticles : public Object {
public:
    struct Settings {
        Sprite Icon;
        // The size that an icon has on arrival, and how much larger it flies.
        Vec2 BaseSize{0};
        float SizeMultiplier = 1;
        int PoolSize = 0;
        Ref<Camera> MainCamera;
        // Called for each icon shortly before it arrives.
        Callback<> OnArriving;
    };
    void Initialize(SceneObject& parent, Settings settings);

    // Unless the simulation is in screen space, the start follows the station as the camera moves.
    void Play(Vec3 from, Vec3 to, int amount, bool isScreenSpaceSimulation);
    void PlayWithCircleFadeIn(Vec3 from, Vec3 to, int amount, bool isScreenSpaceSimulation);

private:
    // A point on the screen that may be tied to the world behind it.
    struct Spot {
        Vec3 Screen;
        Ref<Camera> SeenBy;
        Vec3 World{0};

        Vec3 Now() const;
    };
    struct Flight {
        Ref<Image> Icon;
        Spot From;
        // Where a scattered icon pauses.
        Spot Idle;
        Vec3 To;
        Quat IdleRotation;
    };

    Spot SpotAt(Vec3 screen, bool isScreenSpaceSimulation) const;
    Flight Launch(const Spot& from, const Spot& idle, Vec3 to);
    void Release(const Ref<Image>& icon);

    // One frame of each phase
    void Fly(const Flight& flight, float progress) const;
    static void Scatter(const Flight& flight, float progress);
    void Gather(const Flight& flight, float progress) const;
    void Approach(const Flight& flight, float progress) const;

    Settings _settings;
    std::deque<Ref<Image>> _particleQueue;
};

}  // namespace orbika::ui
