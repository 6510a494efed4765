#pragma once

#include "engine/core/signal.h"
#include "engine/injection/view.h"
#include "engine/input/pointer_event.h"

namespace orbika::station {
class IModule;
}

// Selecting a module by a tap.
namespace orbika::ui {

struct ModuleSelectionEventHandler {
    std::shared_ptr<station::IModule> ModuleData;
    // The object that was tapped.
    Ref<SceneObject> SelectedObject;
};

class INavigationSelectable {
public:
    virtual ~INavigationSelectable() = default;
    Event<const ModuleSelectionEventHandler&> OnModuleSelection;
};

// Remembers which module is selected.
class INavigationService {
public:
    virtual ~INavigationService() = default;

    virtual void OnModuleSelectionHandler(const ModuleSelectionEventHandler& selection) = 0;
    virtual void OnModuleDeselectionHandler() = 0;
};

// Raised by the module window when it closes.
struct ModuleDeselectionSignal : Signal<> {};

// Turns a short press without a drag into a selection. It sits at or below a module's view.
class SelectableModule : public Component,
                         public INavigationSelectable,
                         public IPointerDownHandler,
                         public IPointerUpHandler {
public:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    Vec2 _pressPosition{0};
    float _pressTime = 0;
};

// Stands for a module in the selection, on the tapped object or its parent. Being selected does not show by itself.
class ModuleSelectionView : public View {
public:
    virtual void Show() {}
    virtual void Hide() {}
};

}  // namespace orbika::ui
