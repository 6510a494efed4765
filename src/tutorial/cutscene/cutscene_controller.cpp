/*
 * Plays a cutscene and undoes it: Activate moves the camera, starts the timeline and switches the
 * object sets, and the timeline's stop event leads to Deactivate, which switches them back and
 * calls the callback. CutsceneCheats finds the controller by id and hands over to Activate.
 */
#include "tutorial/cutscene/cutscene_controller.h"

#include <algorithm>
#include <exception>

#include "camera/api/camera_signals.h"
#include "engine/scene/scene.h"
#include "platform/log.h"

namespace orbika::tutorial {

namespace {

constexpr float kCutsceneZoom = 15;

void SetActive(const std::vector<Ref<SceneObject>>& objects, bool isActive) {
    for (const auto& object : objects) {
        if (object) object->SetActive(isActive);
    }
}

}  // namespace

void CutsceneController::Activate(std::function<void()> onFinished, const std::vector<int>& setIndices) {
    if (_zoomCamera) _zoomCamera->Dispatch(kCutsceneZoom, {});
    if (_focusCamera) {
        _focusCamera->Dispatch(_cameraPosition ? _cameraPosition->Position() : GetObject().Position(), {});
    }
    try {
        if (_playableDirector) {
            // The old handler goes first, so that playing twice doesn't leave two calls to
            // Deactivate.
            _playableDirector->OnStopped.RemoveAll(this);
            _playableDirector->OnStopped.Add(this, [this] { Deactivate(); });
            _playableDirector->Play();
        }
        if (_root) _root->SetActive(true);
        std::vector<int> indices = setIndices;
        // With a default index of 0, {2} becomes {2, 0}. A default of -1 switches nothing, since
        // ApplySets skips it.
        if (indices.empty() || _alwaysIncludeDefaultSet) indices.push_back(_defaultObjectSetIndex);
        ApplySets(std::move(indices));
        _onFinished = std::move(onFinished);
    } catch (const std::exception& error) {
        Log::Error("CutsceneController: {}", error.what());
        Deactivate();
    }
}

// With three sets, {1, 1, 7} applies set 1 once and skips 7. Where two sets switch the same
// object, the later one wins.
void CutsceneController::ApplySets(std::vector<int> indices) {
    std::vector<int> seen;
    for (int index : indices) {
        if (index < 0 || index >= static_cast<int>(_objectSets.size())) continue;
        if (std::find(seen.begin(), seen.end(), index) != seen.end()) continue;
        seen.push_back(index);
        SetActive(_objectSets[index].EnableOnPlay, true);
        SetActive(_objectSets[index].DisableOnPlay, false);
    }
}

void CutsceneController::Deactivate() {
    try {
        if (_playableDirector) {
            // Unsubscribed before Stop, so that a stop event raised by it can't call Deactivate
            // again.
            _playableDirector->OnStopped.RemoveAll(this);
            _playableDirector->Stop();
        }
        if (_root) _root->SetActive(false);
        // Resets every set, played or not, so the chosen indices needn't be kept.
        for (const auto& set : _objectSets) {
            SetActive(set.EnableOnPlay, false);
            SetActive(set.DisableOnPlay, true);
        }
    } catch (const std::exception& error) {
        Log::Error("CutsceneController: {}", error.what());
    }
    if (_onFinished) _onFinished();
}

void CutsceneCheats::ActivateCutscene(std::function<void()> onFinished, const std::string& id,
                                      const std::vector<int>& setIndices) {
    // Inactive objects are searched too, and the first match plays. Without a match, onFinished
    // isn't called and only the error is logged.
    for (const auto& cutscene : FindComponents<CutsceneController>(Search::IncludeInactive)) {
        if (cutscene->Id() != id) continue;
        cutscene->Activate(std::move(onFinished), setIndices);
        return;
    }
    Log::Error("Couldn't find cutscene with id \"{}\"", id);
}

}  // namespace orbika::tutorial
