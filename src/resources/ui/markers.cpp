/*
 * Switches marker objects on and off and picks a resource's sprite by its id. A consumer view
 * follows one consumer at a time, whose stop and start events show and hide its marker.
 */
#include "resources/ui/markers.h"

#include "engine/scene/scene_object.h"

namespace orbika::resources {

void ResourceConsumerView::OnCreate() {
    // GetResourceId is pure virtual, so the base constructor could not call it.
    _resourceId = GetResourceId();
    ShowMarker(false);
}

void ResourceConsumerView::Initialize(const std::shared_ptr<PeriodicConsumer>& consumer) {
    // Without this the previous consumer would go on switching the marker after a rebind.
    if (_consumer) {
        _consumer->OnConsumptionStopped.RemoveAll(this);
        _consumer->OnConsumptionStarted.RemoveAll(this);
    }
    _consumer = consumer;
    // Null only unbinds and leaves the marker as it was.
    if (!consumer) return;
    consumer->OnConsumptionStopped.Add(this, [this] { ShowMarker(true); });
    consumer->OnConsumptionStarted.Add(this, [this] { ShowMarker(false); });
}

void ResourceConsumerView::ShowMarker(bool shown) {
    if (_inactiveMarker) _inactiveMarker->SetActive(shown);
}

void ResourceMarker::SetActiveFullStorageIcon(bool value) {
    if (_fullStorageMarker) _fullStorageMarker->SetActive(value);
}

void ResourceMarker::SetActiveCollectableMarker(bool value) {
    if (_collectableMarker) _collectableMarker->SetActive(value);
}

const Sprite& ResourceSpriteCollection::GetResourceSpriteById(std::string_view id) const {
    if (id == PowerStationResource::kId) return Power;
    if (id == OxygenStationResource::kId) return Oxygen;
    if (id == FoodStationResource::kId) return Food;
    return Null;
}

}  // namespace orbika::resources
