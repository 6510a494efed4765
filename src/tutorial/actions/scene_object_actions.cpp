// Steps that show and hide the marked objects of a staged scene.
#include "engine/records/archive.h"
#include "engine/scene/scene.h"
#include "engine/steps/step_registry.h"
#include "tutorial/actions/action_table.h"
#include "tutorial/actions/base_action.h"
#include "tutorial/api/markers.h"

namespace orbika::tutorial {
namespace {

// Switches the object of every marker, on or off, whose tag contains the text; an empty text matches every marker.
template <bool Shown>
class SetObjectsByIdAction : public StepAction {
    void Fields(Archive& archive) override { archive("ObjectsTagSubstring", _tagPart); }

    void OnEnter() override {
        for (const auto& marker : MarkersWhoseTagContains(_tagPart)) marker->GetObject().SetActive(Shown);
    }

    std::string _tagPart;
};

}  // namespace

class EnableObjectsByIdAction : public SetObjectsByIdAction<true> {};
class HideObjectsByIdAction : public SetObjectsByIdAction<false> {};

void AddSceneObjectActions(StepRegistry& registry) {
    registry.AddActions<EnableObjectsByIdAction, HideObjectsByIdAction>();
}

}  // namespace orbika::tutorial
