#pragma once

#include <thread>

#include "engine/scene/scene_object.h"
#include "framework/boot/boot_signals.h"
#include "framework/boot/installer_context.h"
#include "framework/providers/utilities_installer.h"
#include "framework/services/logging.h"
#include "platform/files.h"
#include "support/world_test.h"

namespace orbika::persistence {

// An app context with only the installers under test, which can be ended and started again on the same data folder.
class PersistenceTest : public test::WorldTest {
protected:
    explicit PersistenceTest(const platform::SystemCalls* calls = nullptr) : WorldTest(calls) {}

    virtual void AddInstallers(framework::InstallerContextView& root) = 0;
    virtual void BindStandIns(Injector&) {}

    // Ends the running context, if any, and waits as the host's end does until what it saved has landed or is held,
    // so that the folder is as a new process would find it; then starts anew.
    void Launch() {
        if (_root) _root->GetObject().DestroyImmediate();
        StepFrames();
        Files.WaitForWrites();
        _root = SceneObject::Create("App").AddComponent<framework::InstallerContextView>();
        _root->AddInstaller<framework::UtilitiesPackageInstaller>();
        AddInstallers(*_root);

        Context& context = _root->CreateContext<framework::InstallerContext>();
        Injections().BindSingleton<framework::NullLogService, framework::ILogService>();
        BindStandIns(Injections());
        IsBooted = false;
        Injections().Get<framework::PostInstallersSignal>().AddListener(this, [this] { IsBooted = true; });
        context.Launch();
    }

    Injector& Injections() { return _root->GetContext()->Injections(); }

    // Gives other threads real time to make the condition true.
    bool AwaitBackground(const std::function<bool()>& condition) {
        constexpr int kMostMilliseconds = 20'000;
        for (int waited = 0; waited < kMostMilliseconds && !condition(); ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Host.Poll();
        }
        return condition();
    }

    platform::Files& Files = Host.Files();
    bool IsBooted = false;

private:
    Ref<framework::InstallerContextView> _root;
};

}  // namespace orbika::persistence
