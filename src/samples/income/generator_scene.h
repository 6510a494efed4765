#pragma once

namespace orbika {
class SceneObject;
}

namespace orbika::samples {

// Food, ore, oxygen and power, with counters that add to them, and a power generator that burns ore.
void BuildGeneratorSample(SceneObject& scene);

}  // namespace orbika::samples
