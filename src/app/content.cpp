#include "app/content.h"

#include "engine/scene/scene.h"

namespace orbika::app {

void RegisterContent(World&, const LaunchOptions&) {
    Global<Scene>().Register("Launcher", [](SceneObject&) {});
}

void Launch(World&, const LaunchOptions& options) {
    const int scene = options.Sample.empty() ? 0 : Global<Scene>().IndexOf(options.Sample);
    if (scene < 0) throw std::invalid_argument("there is no sample named " + options.Sample);
    Global<Scene>().Load(scene);
}

bool IsBooted() { return Global<Scene>().ActiveIndex() >= 0; }

}  // namespace orbika::app
