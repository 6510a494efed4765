#pragma once

namespace orbika {
class Injector;
}

namespace orbika::tutorial {

// The signals between the game and its tutorials: binds them, and lets step graphs name them.
void BindTutorialSignals(Injector& injector);
void NameTutorialSignals();

}  // namespace orbika::tutorial
