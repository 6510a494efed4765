/*
 * Keeps the tutorial's views, markers and utilities, and finds them by exact type or by tag. On
 * injection the components service builds the views from their templates, sorts them and tries to
 * place each on a canvas; those refused are destroyed. Markers and utilities instead enter and
 * leave through add and remove calls. Adding what is already listed, or removing what is absent,
 * only logs and changes nothing.
 */
#include "tutorial/core/registries.h"

#include <algorithm>

#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "tutorial/views/base_views.h"
#include "ui/device/safe_area.h"

namespace orbika::tutorial {
namespace {

// Compares the dynamic type, so a view of a derived class is not found under its base. Empty
// references are skipped, and the result is null when nothing matches.
template <class T>
T* FirstOfExactType(const std::vector<Ref<T>>& views, const std::type_info& type) {
    const auto found = std::ranges::find_if(views, [&](const Ref<T>& view) { return view && typeid(*view) == type; });
    return found == views.end() ? nullptr : found->Get();
}

}  // namespace

void TutorialComponentsService::OnInjected() {
    // A template's order and flags are only known once it is built, so the views find their parents afterwards.
    std::vector<BaseTutorialView*> views;
    for (const Template& recipe : Resources::LoadTemplates(kFolder)) {
        views.push_back(&Instantiate<BaseTutorialView>(recipe));
    }
    // Order decides which of two views of the same type is kept: the lower one is placed first and
    // the other is refused. Being stable, the sort lets the one loaded first win a tie.
    std::ranges::stable_sort(views, {}, &BaseTutorialView::Order);
    for (BaseTutorialView* view : views) {
        if (!TryPlace(*view)) view->GetObject().DestroyImmediate();
    }
}

bool TutorialComponentsService::TryPlace(BaseTutorialView& view) {
    if (FindComponent(typeid(view))) {
        _log->LogWarning(
            fmt::format("Can't add {}, it's already added to tutorial components list", view.FullTypeName()));
        return false;
    }
    // No parent means that the canvas is absent, or that the view needs a safe area and the canvas
    // has none. The view is then refused before it is listed.
    const Ref<SceneObject> parent = ParentFor(view);
    if (!parent) return false;

    SceneObject& object = view.GetObject();
    object.SetParent(parent.Get(), false);
    object.SetLayerRecursively(parent->Layer());
    // Each such view goes in front of the siblings already there, so these end up in reverse: of
    // orders 1 and 2 under one canvas, 2 comes before 1.
    if (!view.NeedSafeArea) object.SetAsFirstSibling();
    _tutorialComponentsOnScene.emplace_back(view);
    return true;
}

Ref<SceneObject> TutorialComponentsService::ParentFor(const BaseTutorialView& view) const {
    const Ref<SceneObject> canvas =
        view.NeedCanvasHeight ? _config->CanvasHeightParent() : _config->CanvasExpandParent();
    if (!canvas || !view.NeedSafeArea) return canvas;

    const auto safeArea = canvas->GetComponentInChildren<ui::SafeArea>();
    return safeArea ? &safeArea->GetObject() : nullptr;
}

void TutorialComponentsService::SetParentTransform(SceneObject*) {
    _log->LogWarning(fmt::format("{} is obsolete, will be removed in future updates", TypeName()));
}

void TutorialComponentsService::HideAllComponents() {
    for (const Ref<BaseTutorialView>& view : _tutorialComponentsOnScene) view->Hide();
}

BaseTutorialView* TutorialComponentsService::FindComponent(const std::type_info& type) {
    return FirstOfExactType(_tutorialComponentsOnScene, type);
}

// Of several markers that share the tag, the one added earliest wins.
Ref<PointerMarkerView> TutorialMarkersModel::GetMarker(std::string_view markerTag) {
    const auto markers = GetMarkers(markerTag);
    return markers.empty() ? nullptr : markers.front();
}

std::vector<Ref<PointerMarkerView>> TutorialMarkersModel::GetMarkers(std::string_view markerTag) {
    // Returning here leaves one warning for an empty collection, not a second one about the tag.
    if (WarnIfEmpty()) return {};

    std::vector<Ref<PointerMarkerView>> markers;
    for (const auto& marker : _pointerMarkerViews) {
        if (marker && marker->Tag == markerTag) markers.push_back(marker);
    }
    if (markers.empty()) _log->LogWarning(fmt::format("Collection doesn't contains a marker with {} Tag", markerTag));
    return markers;
}

void TutorialMarkersModel::AddMarkerToModel(Ref<PointerMarkerView> marker) {
    if (!marker) return _log->LogWarning("Marker view is null");
    if (std::ranges::count(_pointerMarkerViews, marker) > 0) {
        return _log->LogWarning(fmt::format("Marker with that tag {} on game object {} already added", marker->Tag,
                                            marker->GetObject().Name()));
    }
    _pointerMarkerViews.push_back(marker);
}

void TutorialMarkersModel::RemoveMarkerFromModel(Ref<PointerMarkerView> marker) {
    if (!marker) return _log->LogError("Input MarkerView is null");
    if (WarnIfEmpty()) return;
    if (std::erase(_pointerMarkerViews, marker) == 0) {
        _log->LogWarning("Collection doesn't have marker with this tag: " + marker->Tag);
    }
}

bool TutorialMarkersModel::WarnIfEmpty() {
    if (_pointerMarkerViews.empty()) _log->LogWarning("Collection of markers is empty");
    return _pointerMarkerViews.empty();
}

// Only the same object is refused; two utilities of one type can both be listed.
void TutorialUtilitiesService::AddComponent(BaseTutorialUtilityView& component) {
    const Ref<BaseTutorialUtilityView> view = component;
    if (std::ranges::count(_utilitiesList, view) > 0) return _log->LogWarning("Component is already added");
    _utilitiesList.push_back(view);
}

// Takes out one utility per call: with two of the type listed, the first call removes the earlier
// one and a second call the later.
void TutorialUtilitiesService::RemoveComponentOfType(const std::type_info& type) {
    const Ref<BaseTutorialUtilityView> view = FindComponent(type);
    if (!view) return _log->LogDebug(fmt::format("{} doesn't exist in list of tutorial utilities", NameOf(type)));
    std::erase(_utilitiesList, view);
}

BaseTutorialUtilityView* TutorialUtilitiesService::FindComponent(const std::type_info& type) {
    return FirstOfExactType(_utilitiesList, type);
}

}  // namespace orbika::tutorial
