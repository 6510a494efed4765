#pragma once

#include "framework/boot/installer_context.h"
#include "framework/services/logging.h"
#include "support/fingers.h"
#include "ui/api/window_services.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"
#include "ui/windows/windows_installer.h"

namespace orbika::test {

// A context with the window system and its four layers. Add installers to `Root`, then `Launch`.
class WindowsTest : public WorldTest {
protected:
    WindowsTest() { Root.AddInstaller<ui::WindowsPackageInstaller>(); }

    // Runs once the installers have mapped, ahead of their boot commands.
    virtual void BindStandIns(Injector&) {}

    void Launch() {
        Context& context = Root.CreateContext<framework::InstallerContext>();
        Injections().BindSingleton<framework::NullLogService, framework::ILogService>();
        BindStandIns(Injections());
        context.Launch();
        ui::AddWindowLayers(Root.GetObject());
        StepFrames();
    }

    Injector& Injections() { return Root.GetContext()->Injections(); }
    template <class T>
    T& Get() {
        return Injections().Get<T>();
    }

    template <class Window>
    void Open(ui::OpenWindowRequest request = {}) {
        Get<ui::OpenWindowSignal>().Open<Window>(std::move(request));
    }
    void Close(ui::WindowLayers layer) { Get<ui::CloseWindowSignal>().Dispatch(layer); }
    template <class Window>
    bool IsOpen() {
        return Get<ui::IWindowsModel>().IsWindowOpened(TypeId::Of<Window>());
    }
    // A window that has been built, open or not, or any other component.
    template <class T>
    Ref<T> Find() {
        return Root.GetObject().GetComponentInChildren<T>(Search::IncludeInactive);
    }

    framework::InstallerContextView& Root = SceneObject::Create("App").AddComponent<framework::InstallerContextView>();
    Fingers Hand{*this};
};

}  // namespace orbika::test
