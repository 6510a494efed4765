#pragma once

#include "framework/services/logging.h"
#include "framework/services/tutorial.h"
#include "tutorial/api/markers.h"
#include "tutorial/core/tutorial_config.h"

// What steps can look up: the overlay views, the markers and the utility objects.
namespace orbika::tutorial {

// Makes one of each overlay view, which then last as long as the scene.
class TutorialComponentsService : public Object, public framework::ITutorialComponentsService {
public:
    static constexpr const char* kFolder = "TutorialComponents";

    void SetParentTransform(SceneObject* parent) override;
    void HideAllComponents() override;

private:
    void OnInjected() override;
    BaseTutorialView* FindComponent(const std::type_info& type) override;
    Ref<SceneObject> ParentFor(const BaseTutorialView& view) const;
    bool TryPlace(BaseTutorialView& view);

    Inject<framework::ILogService> _log{this};
    Inject<ITutorialConfig> _config{this};
    std::vector<Ref<BaseTutorialView>> _tutorialComponentsOnScene;
};

// The markers that are switched on.
class TutorialMarkersModel : public Object, public ITutorialMarkersModel {
public:
    Ref<PointerMarkerView> GetMarker(std::string_view markerTag) override;
    std::vector<Ref<PointerMarkerView>> GetMarkers(std::string_view markerTag) override;
    void AddMarkerToModel(Ref<PointerMarkerView> marker) override;
    void RemoveMarkerFromModel(Ref<PointerMarkerView> marker) override;

private:
    bool WarnIfEmpty();

    Inject<framework::ILogService> _log{this};
    std::vector<Ref<PointerMarkerView>> _pointerMarkerViews;
};

// The utility objects that have started.
class TutorialUtilitiesService : public Object, public framework::ITutorialUtilitiesService {
public:
    void AddComponent(BaseTutorialUtilityView& component) override;

private:
    void RemoveComponentOfType(const std::type_info& type) override;
    BaseTutorialUtilityView* FindComponent(const std::type_info& type) override;

    Inject<framework::ILogService> _log{this};
    std::vector<Ref<BaseTutorialUtilityView>> _utilitiesList;
};

}  // namespace orbika::tutorial
