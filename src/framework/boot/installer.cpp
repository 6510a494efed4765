/*
 * Runs an installer's three mapping steps in a fixed order and formats the names and messages for
 * the boot log.
 */
#include "framework/boot/installer.h"

#include "platform/log.h"

namespace orbika::framework {

void Installer::MapDependencies(Injector& injector, MediationBinder& mediators, CommandBinder& commands) {
    // Injections come first, then mediators and commands, so overrides of the later steps can rely
    // on the earlier ones.
    MapInjections(injector);
    MapMediators(mediators);
    MapCommands(commands);
}

std::string Installer::ToString() const { return fmt::format("{} ({})", GetObject().Name(), FullTypeName()); }

void CommandBindingHelper::Report(TypeId signal, bool wasBound) {
    if (wasBound) {
        Log::Info("CommandBindingHelper: binding found for {0}.", signal.FullName());
    } else {
        Log::Info("CommandBindingHelper: no binding found for {0}. New binding for this type is created.",
                  signal.FullName());
    }
}

}  // namespace orbika::framework
