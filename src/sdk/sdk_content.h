#pragma once

#include "sdk/core/morvix_sdk_core.h"

namespace orbika::sdk {

// Lists the SDK's modules, wrappers, laws, templates and cheats.
void RegisterContent();

// Makes `object` the SDK's: the id holder, the app services' handler and the facade. It outlasts its scene.
void AddSdk(SceneObject& object, MorvixSDKCore::Settings settings = {});

}  // namespace orbika::sdk
