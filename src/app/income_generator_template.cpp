#include "app/income_generator_template.h"

#include "balance/api/income_generator_view.h"
#include "engine/models/models.h"
#include "engine/resources/resources.h"
#include "tutorial/api/markers.h"
#include "ui/hud/effects/triggers.h"

namespace orbika::app {
namespace {

void BuildMiningGenerator(SceneObject& root) {
    root.SetLocalPosition(LoadModel("Models/Modules/mining level=1")->MarkersNamed("button").at(0).Position);
    const balance::IncomeGeneratorParts knob = balance::BuildIncomeGenerator(root, "UI/Icons/ui_icn_sc");

    // Mining appends the module's id to the tag. The face has a tag of its own, so that a lesson can clear the way to
    // it through a mask.
    root.AddComponent<tutorial::PointerMarkerView>("SCGenerator");
    knob.Face->AddComponent<tutorial::PointerMarkerView>("SCGeneratorFace");

    auto& coins = root.AddComponent<ui::UIEffectsTriggerView>();
    knob.View->OnCollectedResourcesEvent.Add(&coins, &ui::UIEffectsTriggerView::OnSoftCurrencyCollectionHandler);
}

}  // namespace

void RegisterIncomeGeneratorTemplate() {
    Resources::RegisterTemplate("Generators/Mining Resource Generator", BuildMiningGenerator);
}

}  // namespace orbika::app
