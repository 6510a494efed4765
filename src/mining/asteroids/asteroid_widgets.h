#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "engine/tweens/tween.h"
#include "mining/api/asteroid.h"

namespace orbika {
class Image;
class Text;
}  // namespace orbika

namespace orbika::mining {

// Turns its object as the main camera looks, when it starts, whenever it is enabled, and every 145th frame after.
class RareCameraFacing : public Component {
public:
    static constexpr uint8_t kRefreshRate = 144;

private:
    void OnEnable() override { Align(); }
    void LateUpdate() override;
    void Align();

    uint8_t _frame = 0;
};

// The bar over an asteroid that shows its ore.
class AsteroidCapacityView : public Component, public IAsteroidCapacityView {
public:
    struct Widgets {
        Ref<Image> Fill;
        Ref<Text> Label;
    };
    explicit AsteroidCapacityView(Widgets widgets) : _widgets(std::move(widgets)) {}

    void Initialize(float maxOreCapacity) override;
    void ShowCapacityView(bool show) override;
    void SetAmount(IAsteroid& asteroid, float amount);
    float ShownAmount() const { return _shownAmount; }

private:
    Widgets _widgets;
    float _fullAmount = 1;
    float _shownAmount = 0;
};

// One shuttle's icon in the row over an asteroid.
class AsteroidShuttleIconView : public Component {
public:
    struct Widgets {
        Ref<SceneObject> Assigned;
        Ref<SceneObject> Inactive;
        Ref<SceneObject> Auto;
    };
    explicit AsteroidShuttleIconView(Widgets widgets) : _widgets(std::move(widgets)) {}

    bool IsAssigned() const { return _isAssigned; }
    void SwitchState(bool assigned);
    void SwitchAuto(bool show);
    void ShakeAnimation();
    void BubblyAnimation();

private:
    void Restart();

    Widgets _widgets;
    bool _isAssigned = false;
    Vec3 _restScale{1};
    bool _hasRest = false;
};

// The icons over an asteroid, one for each of its mining points, filled for those that shuttles hold.
class AsteroidShuttleAssigningView : public Component, public IAsteroidAssigningView {
public:
    AsteroidShuttleAssigningView(Ref<SceneObject> container, Template icon, float iconsOffset = 4)
        : _container(std::move(container)), _icon(std::move(icon)), _iconsOffset(iconsOffset) {}

    void Initialize(int miningPoints) override;
    void SetShuttlesAmount(int used, int automatic) override;
    bool CheckFullyAssigned() override;
    int ShuttlesAmount() const override { return _shuttlesAmount; }

    void SetAsteroidCapacity(int count);
    bool IsVisible() const;
    const std::vector<Ref<AsteroidShuttleIconView>>& Icons() const { return _icons; }

private:
    Ref<SceneObject> _container;
    Template _icon;
    float _iconsOffset;
    int _capacity = 0;
    int _shuttlesAmount = 0;
    std::vector<Ref<AsteroidShuttleIconView>> _icons;
};

// The widgets that the field puts over its asteroids.
Template AsteroidCapacityViewTemplate();
Template AsteroidShuttleAssigningViewTemplate();

}  // namespace orbika::mining
