/*
 * Fills the arguments of crew signals from a module and its members, and writes crew ids as text.
 */
#include "crew/api/crew_signals.h"

#include "crew/api/crew_member.h"
#include "crew/api/crew_module.h"

namespace orbika::crew {

CrewSignalArgs CrewSignalArgs::Naming(const crew::CrewModule& module) {
    CrewSignalArgs args;
    args.ModuleType = module.Id;
    args.ModuleIndex = module.Index;
    return args;
}

CrewSignalArgs CrewSignalArgs::Of(const CrewModulePtr& module, CrewMemberPtr member, bool specialist) {
    // The module must not be null, as it is dereferenced here; the member may be.
    CrewSignalArgs args = Naming(*module);
    args.Specialist = specialist;
    args.CrewMember = std::move(member);
    args.CrewModule = module;
    return args;
}

std::string CrewModuleCrewArgs::CrewAssignedString() const {
    // front() needs at least one id.
    if (!CrewAssigned()) return "none";
    std::string text = CrewIds.front();
    for (size_t i = 1; i < CrewIds.size(); ++i) text += "-" + CrewIds[i];
    return text;
}

CrewModuleCrewSizeChangedArgs CrewModuleCrewSizeChangedArgs::Of(const CrewModule& module) {
    // Pilots and the dead are left out, so a module whose regular crew has died reports "none".
    return {{module.Id, module.Index}, {IdsOf(Living(module.AllCrew))}};
}

}  // namespace orbika::crew
