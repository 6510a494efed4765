#pragma once

#include "engine/injection/context.h"
#include "framework/boot/boot_manifest.h"
#include "framework/boot/installer.h"

namespace orbika::framework {

// The root of a context that is made of installers.
class InstallerContextView : public ContextView {
public:
    // Puts an installer on a child object and at the end of the list.
    template <class T, class... Args>
    T& AddInstaller(Args&&... args) {
        SceneObject& holder = GetObject().AddChild(std::string(TypeId::Of<T>().Name()));
        T& installer = holder.AddComponent<T>(std::forward<Args>(args)...);
        Installers.push_back(installer);
        return installer;
    }

    // In the order they map and boot.
    std::vector<Ref<Installer>> Installers;
};

// A context that lets its installers map by priority, and runs all their boot commands as one sequence.
class InstallerContext : public Context {
public:
    using Context::Context;

    void MapBindings() override;
    void Launch() override;

    // Registers an installer for mapping. It must outlast the context.
    void Add(IInstaller* installer, int priority);
    template <class T>
    void Add(int priority) {
        AddCreated(TypeId::Of<T>(), priority,
                   [](SceneObject& holder) -> Installer& { return holder.AddComponent<T>(); });
    }

protected:
    // Runs after all installers' boot commands.
    virtual CommandType PostInstallCommand() const { return {}; }
    // The place for a context's own bindings and installers, ahead of the scene's.
    virtual void MapInstallers() {}

private:
    struct InstallMapper {
        int Priority;
        IInstaller* Installer;
    };

    void AddCreated(TypeId type, int priority, Installer& (*create)(SceneObject& holder));
    void AddSceneInstallers();
    void Install(IInstaller& installer, CommandBinding& sequence);
    void Append(CommandType command, CommandBinding& sequence);

    std::shared_ptr<BootSequenceManifest> _manifest = std::make_shared<BootSequenceManifest>();
    std::vector<InstallMapper> _register;
};

}  // namespace orbika::framework
