#include "tutorial/cutscene/cutscenes.h"

#include "engine/models/models.h"
#include "tutorial/cutscene/cutscene_controller.h"

namespace orbika::tutorial {

void AddCutscenes(SceneObject& parent) {
    // A supply shuttle that sweeps past the station while the camera holds on it. It shows only while it plays; the
    // second set hangs a supply chest under it.
    SceneObject& flyby = parent.AddChild("SupplyFlyby");
    SceneObject& stage = flyby.AddChild("Stage");
    SceneObject& shuttle = stage.AddChild("Shuttle");
    AddModel(shuttle, "Models/Space/shuttle").SetLocalEulerAngles({0, 45, 0});
    SceneObject& cargo = shuttle.AddChild("Cargo");
    AddModel(cargo, "Models/Props/chest");
    cargo.SetLocalPosition({0, -1.5f, 0});

    auto& cutscene = flyby.AddComponent<CutsceneController>();
    cutscene._id = "supply_flyby";
    cutscene._playableDirector = stage.AddComponent<TimelinePlayer>("Timelines/SupplyFlyby");
    cutscene._root = stage;
    cutscene._defaultObjectSetIndex = 0;
    cutscene._objectSets = {{.EnableOnPlay = {&shuttle}, .Description = "The shuttle"},
                            {.EnableOnPlay = {&cargo}, .Description = "A supply chest under it"}};
}

}  // namespace orbika::tutorial
