#pragma once

#include "framework/app/app_context.h"
#include "framework/app/game_context.h"
#include "framework/boot/boot_signals.h"
#include "framework/localization/localization_installer.h"
#include "framework/services/logger_installer.h"
#include "support/fake_remote_config.h"
#include "support/memory_save_service.h"
#include "support/world_test.h"

namespace orbika::test {

// A game context with only the installers that a test chooses. Above it is an app context with the null objects, the
// real providers, logger and texts, saves in memory and a remote config that the test fills.
//
//     ShopTest() {
//         Install<balance::CurrenciesInstaller, shop::ShopInstaller>();
//         _gate = &Fake<FakeTutorialGate, tutorial::ITutorialServiceProvider>();
//         Boot();
//     }
class ContextTest : public WorldTest {
public:
    ContextTest() {
        auto& app = SceneObject::Create("AppRoot").AddComponent<framework::InstallerContextView>();
        app.AddInstaller<framework::LoggerInstaller>();
        app.AddInstaller<framework::LocalizationInstaller>();
        _shared = app.CreateContext<framework::AppContext>().Injections();
        _shared->BindValue<persistence::ISaveService>(_saves, Scope::Shared);
        _shared->BindValue<persistence::IRemoteConfigService>(_remoteConfig, Scope::Shared);
        MakeRoot();
    }

    // Before the boot. Installers run in the order given.
    template <class... Installers>
    void Install() {
        _installs.push_back([](framework::InstallerContextView& root) { (root.AddInstaller<Installers>(), ...); });
    }
    // Puts a new T behind each of the Keys, or behind T itself, unless an installer binds them.
    template <class T, class... Keys>
    T& Fake() {
        const auto fake = std::make_shared<T>();
        _shared->BindMaker<T, Keys...>([fake] { return fake; }, Scope::Shared);
        return *fake;
    }

    // Maps the installers and runs their boot commands to the end, stepping frames while one holds the boot.
    void Boot() {
        for (const auto& install : _installs) install(*_root);
        Context& context = _root->CreateContext<framework::GameContext>();
        _isBooted = false;
        Get<framework::PostInstallersSignal>().AddListener(this, [this] { _isBooted = true; });
        context.Launch();
        if (!StepUntil([this] { return _isBooted; })) {
            throw std::runtime_error("The boot stopped after: " + Logs.Lines().back().Text);
        }
    }
    // Ends the game context and boots a new one on the same saves. What an installer bound as shared is bound anew,
    // but shared signals keep their instances.
    void Reboot() {
        Root().DestroyImmediate();
        StepFrames();
        MakeRoot();
        Boot();
    }

    // After the boot
    template <class T>
    T& Get() {
        return Injections().Get<T>();
    }
    Injector& Injections() { return _root->GetContext()->Injections(); }
    // The game context's root object, under which views belong.
    SceneObject& Root() { return _root->GetObject(); }

private:
    // The app context shares in these two, since services may still use them as the world ends.
    std::shared_ptr<MemorySaveService> _saves = std::make_shared<MemorySaveService>();
    std::shared_ptr<FakeRemoteConfig> _remoteConfig = std::make_shared<FakeRemoteConfig>();

public:
    MemorySaveService& Saves = *_saves;
    FakeRemoteConfig& RemoteConfig = *_remoteConfig;

private:
    void MakeRoot() { _root = SceneObject::Create("GameRoot").AddComponent<framework::InstallerContextView>(); }

    Ref<Injector> _shared;
    Ref<framework::InstallerContextView> _root;
    std::vector<void (*)(framework::InstallerContextView&)> _installs;
    bool _isBooted = false;
};

}  // namespace orbika::test
