#pragma once

#include "engine/injection/view.h"
#include "module_window/api/module_window.h"
#include "module_window/widgets/layout.h"

namespace orbika::camera {
class ICameraController;
struct FocusCameraSignal;
struct ZoomCameraSignal;
}  // namespace orbika::camera
namespace orbika::crew {
class CrewModule;
class CrewService;
class CrewStation;
class ICrewProgressionManager;
class IProductivityService;
}  // namespace orbika::crew
namespace orbika::framework {
class ILocalization;
}
namespace orbika::ui {
struct ShowHintSignal;
}
namespace orbika::tutorial {
struct TutorialCrewAssignButtonSelectionSignal;
struct TutorialTombstoneEndSignal;
}  // namespace orbika::tutorial

namespace orbika::module_window {

class ModuleAstronautCatalogItem;

// The seats that the crew tab shows: those that the module's level opens, and one for each member who works there past
// them, as a published config of fewer seats leaves them, so that no member who stands is hidden from the tab.
int SeatsShown(const crew::CrewModule& module);

// The crew tab: a card for each seat of the module (`SeatsShown`), and one that tells when the next seat opens.
class ModuleCrewPanelView : public View {
public:
    struct Widgets {
        Ref<RectTransform> Cards;
    };
    explicit ModuleCrewPanelView(Widgets widgets) : _widgets(std::move(widgets)) {}
    static UiNode<ModuleCrewPanelView> AddTo(Ui parent);

    void Show(const CrewPopupOptions& options);
    void Redraw(const CrewPopupOptions& options);
    void Refresh(const station::IModule& module);
    void Hide();

    int CardCount() const { return static_cast<int>(_cards.size()); }

private:
    void OnCreate() override;
    void Build();
    void Assign();
    void Replace(const crew::CrewMemberPtr& member);
    void Revive(const crew::CrewMemberPtr& member);
    void Dismiss(const crew::CrewMemberPtr& member);
    void OnDiscarded(const crew::CrewMemberPtr& member);

    Inject<framework::ILocalization> _localization{this};
    Inject<crew::CrewStation> _station{this};
    Inject<crew::CrewService> _crewService{this};
    Inject<ui::OpenWindowSignal> _openWindow{this};
    InjectOptional<crew::IProductivityService> _productivity{this};
    InjectOptional<tutorial::TutorialTombstoneEndSignal> _tombstoneEnd{this};
    InjectOptional<tutorial::TutorialCrewAssignButtonSelectionSignal> _assignTapped{this};
    Inject<ui::ShowHintSignal> _showHint{this};
    InjectOptional<crew::ICrewProgressionManager> _progression{this};
    InjectOptional<camera::ICameraController> _cameraController{this};
    InjectOptional<camera::FocusCameraSignal> _focusCamera{this};
    InjectOptional<camera::ZoomCameraSignal> _zoomCamera{this};

    Widgets _widgets;
    crew::CrewModulePtr _module;
    std::vector<Ref<ModuleAstronautCatalogItem>> _cards;
};

}  // namespace orbika::module_window
