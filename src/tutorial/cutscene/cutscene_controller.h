#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/timeline.h"
#include "engine/injection/view.h"

namespace orbika::camera {
struct FocusCameraSignal;
struct ZoomCameraSignal;
}  // namespace orbika::camera

namespace orbika::tutorial {

// A cutscene placed in the scene: it frames the camera on itself, shows its root and switches groups of scene
// objects on and off while its timeline plays, and puts everything back when the timeline stops.
class CutsceneController : public View {
public:
    // A group of objects switched while the cutscene plays.
    struct ObjectSet {
        std::vector<Ref<SceneObject>> EnableOnPlay;
        std::vector<Ref<SceneObject>> DisableOnPlay;
        std::string Description;
    };

    void Activate(std::function<void()> onFinished, const std::vector<int>& setIndices);
    void Activate(const std::vector<int>& setIndices) { Activate(nullptr, setIndices); }
    void Deactivate();

    const std::string& Id() const { return _id; }

    // Scene data.
    std::string _id = "undefined";
    Ref<TimelinePlayer> _playableDirector;
    Ref<SceneObject> _root;
    Ref<SceneObject> _cameraPosition;
    int _defaultObjectSetIndex = -1;
    bool _alwaysIncludeDefaultSet = true;
    std::vector<ObjectSet> _objectSets;

protected:
    void OnCreate() override { Deactivate(); }

private:
    void ApplySets(std::vector<int> indices);

    InjectOptional<camera::FocusCameraSignal> _focusCamera{this};
    InjectOptional<camera::ZoomCameraSignal> _zoomCamera{this};
    std::function<void()> _onFinished;
};

// Plays a cutscene of the scene by its id.
class CutsceneCheats {
public:
    static void ActivateCutscene(std::function<void()> onFinished, const std::string& id,
                                 const std::vector<int>& setIndices);
    static void ActivateCutscene(const std::string& id, const std::vector<int>& setIndices) {
        ActivateCutscene(nullptr, id, setIndices);
    }
};

}  // namespace orbika::tutorial
