/*
 * Enters each marker into the markers model while it is enabled, and searches the scenes directly
 * for lookups that must include inactive ones.
 */
#include "tutorial/api/markers.h"

#include "engine/scene/scene.h"

namespace orbika::tutorial {

void PointerMarkerView::OnEnable() { _registration = StartRoutine(Register()); }

// Stopping the routine first keeps a marker that is disabled while still waiting for the model
// from being added afterwards.
void PointerMarkerView::OnDisable() {
    _registration.Stop();
    if (_markersModel) _markersModel->RemoveMarkerFromModel(this);
}

// The model is optional and may come later than the marker, so this checks again every frame.
Routine PointerMarkerView::Register() {
    while (!_markersModel) co_await NextFrame();
    _markersModel->AddMarkerToModel(this);
}

namespace {

template <class Matches>
std::vector<Ref<PointerMarkerView>> MarkersWhere(Matches matches) {
    auto markers = FindComponents<PointerMarkerView>(Search::IncludeInactive);
    std::erase_if(markers, [&](const Ref<PointerMarkerView>& marker) { return !matches(marker->Tag); });
    return markers;
}

}  // namespace

std::vector<Ref<PointerMarkerView>> MarkersTagged(std::string_view tag) {
    return MarkersWhere([tag](const std::string& markerTag) { return markerTag == tag; });
}

// An empty part matches every marker.
std::vector<Ref<PointerMarkerView>> MarkersWhoseTagContains(std::string_view part) {
    return MarkersWhere([part](const std::string& markerTag) { return markerTag.find(part) != std::string::npos; });
}

}  // namespace orbika::tutorial
