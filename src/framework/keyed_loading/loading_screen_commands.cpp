/*
 * Carries out the signals that show and hide keyed loading screens. The binder ties each signal to
 * its command, and LoadingScreenCommand wraps both in the same error logging. Showing looks for a
 * screen bound under the key and otherwise builds one from the template of that name. A new screen
 * is bound twice: under its key, where later requests find it, and without a key, where the hide
 * command looks.
 */
#include "engine/canvas/canvas.h"
#include "engine/injection/command.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "framework/keyed_loading/loading_screen.h"
#include "framework/services/logging.h"

namespace orbika::framework {

// A command whose failures go to the feature logger and never reach whoever dispatched its signal.
class LoadingScreenCommand : public Command {
protected:
    virtual void Run() = 0;

    Inject<ILoggerService> _logger{this};
    Inject<Injector> _injector{this};

private:
    void Execute() final {
        try {
            Run();
        } catch (const std::exception& failure) {
            _logger->PrintLog(fmt::format("{}: {}", TypeName(), failure.what()), LogType::Error);
        }
    }
};

class ShowLoadingScreenCommand : public LoadingScreenCommand {
    void Run() override {
        try {
            _injector->Get<ILoadingScreen>(*_key).Show();
        } catch (const MissingBinding& failure) {
            // A new LoadingScreen already counts as shown, so this Show returns at once and the
            // first appearance has no fade. If CreateScreen throws, the failure goes to the catch
            // in Execute and the log line below is skipped.
            CreateScreen().Show();
            _logger->PrintLog(fmt::format("InjectionException in {}: {}", TypeName(), failure.what()), LogType::Error);
        }
    }

    ILoadingScreen& CreateScreen() {
        const Template recipe = Resources::LoadTemplate(*_key);
        if (!recipe) throw std::invalid_argument("There is no loading screen " + *_key);

        Ref<Component> place = FindComponent<LoadingScreenRoot>();
        if (!place) place = FindComponent<Canvas>();
        ILoadingScreen& screen = Instantiate<ILoadingScreen>(recipe, &place->GetObject());
        _injector->BindValue<ILoadingScreen>(screen, Scope::Context, *_key);
        _injector->BindValue<ILoadingScreen>(screen);
        return screen;
    }

    Payload<std::string> _key{this};
};

class HideLoadingScreenCommand : public LoadingScreenCommand {
    void Run() override { _injector->Get<ILoadingScreen>().Hide(); }
};

LoadingScreenBinder& LoadingScreenBinder::BindInjections(Injector& injector) {
    injector.BindSignals<ShowLoadingScreenSignal, HideLoadingScreenSignal>(Scope::Shared);
    // One model serves the screens that inject it, so a feature can report progress without
    // knowing which screen is up.
    injector.BindSingleton<LoadingStateModel, ILoadingStateModel>(Scope::Shared);
    return *this;
}

LoadingScreenBinder& LoadingScreenBinder::BindCommands(CommandBinder& commands) {
    commands.Bind<ShowLoadingScreenSignal>().To<ShowLoadingScreenCommand>();
    commands.Bind<HideLoadingScreenSignal>().To<HideLoadingScreenCommand>();
    return *this;
}

}  // namespace orbika::framework
