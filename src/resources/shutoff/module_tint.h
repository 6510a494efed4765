#pragma once

#include "engine/core/math.h"
#include "engine/drawing/property_block.h"
#include "engine/injection/view.h"
#include "resources/api/crew_color_changer.h"
#include "resources/api/deactivation.h"

namespace orbika {
class Graphic;
class Renderer;
class NavSurface;
}  // namespace orbika
namespace orbika::crew {
class IInteractionLocation;
}
namespace orbika::framework {
class ILoggerService;
class ICameraManager;
}  // namespace orbika::framework

namespace orbika::resources {

// Greys a module's own renderers while it has no power, and keeps them grey when its skins change.
class ColorChanger : public Component {
public:
    struct Colors {
        Color Inactive = Color::Hex(0x5E667F);
        Color InactiveLight = Color::Hex(0x3A3F52);
        Color Default = Color::White();
        Color DefaultLight = Color::White();
    };
    ColorChanger(std::vector<Ref<Renderer>> renderers, Colors colors);

    void Activate();
    void Deactivate();
    bool IsActive() const { return _isActive; }

private:
    void OnCreate() override;
    void Start() override;
    void Paint(Color tint, Color light) const;
    void Repaint();

    std::vector<Ref<Renderer>> _renderers;
    std::vector<Ref<crew::IInteractionLocation>> _interactionLocations;
    Colors _colors;
    PropertyBlock _itemsBlock;
    bool _isActive = true;
};

// The marker over a module that is off: shown while the first-ranked reason shades the module, with its icon. A tap
// on it does what that reason asks.
class ADeactivatableModuleView : public Component {
public:
    void Initialize(DeactivatablePtr model, Ref<framework::ILoggerService> logger);
    void SetActive(bool value);
    void ClickMarker();

protected:
    ADeactivatableModuleView(Ref<SceneObject> marker, std::vector<Ref<Graphic>> icons)
        : _marker(marker), _icons(std::move(icons)) {}
    virtual void Init() = 0;
    virtual void Activate(bool value) = 0;

    DeactivatablePtr _model;

private:
    void OnDeactivation(const std::shared_ptr<Material>& icon, bool shadowEnabled);

    Ref<SceneObject> _marker;
    std::vector<Ref<Graphic>> _icons;
    Ref<framework::ILoggerService> _logger;
};

// A marker that lays a shade plane over the module.
class ModuleDeactivationView : public ADeactivatableModuleView {
public:
    ModuleDeactivationView(Ref<SceneObject> marker, std::vector<Ref<Graphic>> icons)
        : ADeactivatableModuleView(marker, std::move(icons)) {}
    static std::string ShadePlanePath(station::EModuleType type);

private:
    void Init() override;
    void Activate(bool value) override;

    Ref<SceneObject> _shadePlane;
};

// A marker that greys the module's own materials.
class ModuleDeactivatorMaterialsPaint : public ADeactivatableModuleView {
public:
    ModuleDeactivatorMaterialsPaint(Ref<SceneObject> marker, std::vector<Ref<Graphic>> icons)
        : ADeactivatableModuleView(marker, std::move(icons)) {}

private:
    void Init() override;
    void Activate(bool value) override;

    Ref<ColorChanger> _colorChanger;
};

// Greys the crew who stand in a module that is shaded.
class CrewShadingManager : public Object {
public:
    void RegisterColorChanger(CrewColorChanger& changer);
    void UnregisterColorChanger(CrewColorChanger& changer);
    void RegisterSurface(Ref<NavSurface> surface, std::shared_ptr<IDeactivatableModule> module);

private:
    void OnOwnerChanged(CrewColorChanger& changer, Ref<NavSurface> surface);
    void Tint(CrewColorChanger& changer, const IDeactivatableModule& module, bool shadowEnabled) const;

    std::vector<Ref<CrewColorChanger>> _crewColorChangers;
    std::vector<std::pair<Ref<NavSurface>, std::shared_ptr<IDeactivatableModule>>> _surfaces;
};

// Brings its object that much nearer to the camera, so that a marker is not hidden in the module.
class MoveCloserToCamera : public View {
public:
    explicit MoveCloserToCamera(float offset = 10) : _offset(offset) {}

private:
    void OnInjected() override;

    float _offset;
    Inject<framework::ICameraManager> _camera{this};
};

}  // namespace orbika::resources
