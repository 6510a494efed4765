#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/injection/view.h"
#include "engine/routines/routine.h"

namespace orbika::tutorial {

class PointerMarkerView;

// Knows the markers that are switched on.
class ITutorialMarkersModel {
public:
    virtual ~ITutorialMarkersModel() = default;

    // The first marker with the tag, and all of them.
    virtual Ref<PointerMarkerView> GetMarker(std::string_view markerTag) = 0;
    virtual std::vector<Ref<PointerMarkerView>> GetMarkers(std::string_view markerTag) = 0;

    virtual void AddMarkerToModel(Ref<PointerMarkerView> marker) = 0;
    virtual void RemoveMarkerFromModel(Ref<PointerMarkerView> marker) = 0;
};

// Tags its object, so that tutorial steps can point at it, highlight it or unmask it. Several may share a tag.
class PointerMarkerView : public View {
public:
    explicit PointerMarkerView(std::string tag = {}) : Tag(std::move(tag)) {}

    std::string Tag;

private:
    void OnEnable() override;
    void OnDisable() override;
    Routine Register();

    InjectOptional<ITutorialMarkersModel> _markersModel{this};
    RoutineHandle _registration;
};

// Every marker in the loaded scenes, switched on or not (the markers model knows only those that are on): those whose
// tag is the text, and those whose tag contains it.
std::vector<Ref<PointerMarkerView>> MarkersTagged(std::string_view tag);
std::vector<Ref<PointerMarkerView>> MarkersWhoseTagContains(std::string_view part);

}  // namespace orbika::tutorial
