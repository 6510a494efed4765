#pragma once

#include "engine/routines/routine.h"
#include "framework/pool/pool_manager.h"
#include "station/api/module_register.h"

namespace orbika {
class Button;
class Slider;
class Text;
}  // namespace orbika

namespace orbika::station {

struct RequestSkipConstructionSignal;

// The timer that floats over a module while it is built or upgraded. It goes back to its pool when that ends.
class BuildProgressView : public framework::PoolViewBehaviour {
public:
    struct Widgets {
        Ref<Slider> Bar;
        Ref<Text> ConstructionTimeLabel;
        Ref<Button> SkipButton;
    };
    explicit BuildProgressView(Widgets widgets) : _widgets(std::move(widgets)) {}

    void Initialize(ModulePtr module, Ref<RequestSkipConstructionSignal> requestSkip);
    // An unset action leaves the one from before.
    void StartBuilding(Callback<> onDone);

    void OnDisposeObject(framework::PoolObject& poolObject) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    Routine Visualize();
    void Finish();
    void RequestSkip();

    Widgets _widgets;
    ModulePtr _module;
    Ref<RequestSkipConstructionSignal> _requestSkip;
    Callback<> _onDoneAction;
    RoutineHandle _visualization;
};

struct BuildProgressCreationArgs {
    ModulePtr Module;
    Vec3 Position;
};

// Hands out progress views from a pool. It stands in the game scene, under the context's root.
class BuildProgressViewFactory : public framework::PooledSingleFactory<BuildProgressCreationArgs, BuildProgressView> {
public:
    BuildProgressViewFactory();

    BuildProgressView& Create(BuildProgressCreationArgs args) override;

private:
    Inject<RequestSkipConstructionSignal> _requestSkip{this};
};

}  // namespace orbika::station
