#pragma once

namespace orbika {
class SceneObject;
}

// The two loading screens. They share one picture, so that the change of scene does not show.
namespace orbika::framework {

// The launcher's. It belongs under the app root, where it outlasts the scene for its fade.
void BuildLoadingScreen(SceneObject& root);
// The game scene's.
void BuildLoader(SceneObject& root);

}  // namespace orbika::framework
