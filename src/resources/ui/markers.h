#pragma once

#include "engine/canvas/sprite.h"
#include "engine/scene/component.h"
#include "resources/api/consumers.h"

namespace orbika::resources {

// An object on a module that shows while the module's consumer is stopped. Nothing binds one to a consumer yet.
class ResourceConsumerView : public Component {
public:
    explicit ResourceConsumerView(Ref<SceneObject> inactiveMarker) : _inactiveMarker(inactiveMarker) {}
    void Initialize(const std::shared_ptr<PeriodicConsumer>& consumer);
    const std::string& ResourceId() const { return _resourceId; }

protected:
    virtual std::string GetResourceId() const = 0;

private:
    void OnCreate() override;
    void ShowMarker(bool shown);

    Ref<SceneObject> _inactiveMarker;
    std::string _resourceId;
    std::shared_ptr<PeriodicConsumer> _consumer;
};

class PowerResourceConsumerView : public ResourceConsumerView {
public:
    using ResourceConsumerView::ResourceConsumerView;

private:
    std::string GetResourceId() const override { return PowerStationResource::kId; }
};

// Two marks over a generator: its store is full, and it can be collected. Nothing calls them.
class ResourceMarker : public Component {
public:
    ResourceMarker(Ref<SceneObject> fullStorageMarker, Ref<SceneObject> collectableMarker)
        : _fullStorageMarker(fullStorageMarker), _collectableMarker(collectableMarker) {}
    void SetActiveFullStorageIcon(bool value);
    void SetActiveCollectableMarker(bool value);

private:
    Ref<SceneObject> _fullStorageMarker;
    Ref<SceneObject> _collectableMarker;
};

// The pictures of the three resources, and one for anything else.
struct ResourceSpriteCollection {
    Sprite Power = "UI/Icons/ui_icn_power";
    Sprite Oxygen = "UI/Icons/ui_icn_oxygen";
    Sprite Food = "UI/Icons/ui_icn_food";
    Sprite Null = "UI/Kit/knob";

    const Sprite& GetResourceSpriteById(std::string_view id) const;
};

}  // namespace orbika::resources
