#pragma once

namespace orbika::app {

// Registers "Generators/Mining Resource Generator", the knob that mining puts over each of its modules.
void RegisterIncomeGeneratorTemplate();

}  // namespace orbika::app
