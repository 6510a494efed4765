#pragma once

#include <string>
#include <vector>

#include "engine/drawing/renderer.h"

namespace orbika::rendering {

// The layers that the game's outline features are set up with. Any other name gets a layer with default settings.
namespace OutlineLayers {
inline constexpr const char* kDefault = "Default";
// Both features have this one: a steady glow, and a moving band of foam.
inline constexpr const char* kShuttle = "Shuttle";
}  // namespace OutlineLayers

// Keeps the renderers under its object in a layer of an outline feature while it is enabled.
class OutlineMember : public Component {
public:
    const std::string& LayerName() const { return _layerName; }
    // Moves the object to that layer, and registers it if it was not.
    void SetLayerName(std::string layerName);

protected:
    explicit OutlineMember(std::string layerName) : _layerName(std::move(layerName)) {}

    virtual void Join(const std::vector<Ref<Renderer>>& renderers) = 0;
    virtual void Leave() = 0;

private:
    void OnCreate() override;
    void OnEnable() override { Register(); }
    void OnDisable() override { Unregister(); }
    void OnDestroy() override { Unregister(); }

    void Register();
    void Unregister();

    std::string _layerName;
    std::vector<Ref<Renderer>> _renderers;
    bool _isRegistered = false;
};

// Gives its object a glowing outline.
class OutlineBehaviour : public OutlineMember {
public:
    explicit OutlineBehaviour(std::string layerName = OutlineLayers::kDefault) : OutlineMember(std::move(layerName)) {}

private:
    void Join(const std::vector<Ref<Renderer>>& renderers) override;
    void Leave() override;
};

// Surrounds its object with lines that ripple outwards.
class FoamOutlineBehaviour : public OutlineMember {
public:
    explicit FoamOutlineBehaviour(std::string layerName = OutlineLayers::kDefault)
        : OutlineMember(std::move(layerName)) {}

private:
    void Join(const std::vector<Ref<Renderer>>& renderers) override;
    void Leave() override;
};

}  // namespace orbika::rendering
