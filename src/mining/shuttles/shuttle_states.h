#pragma once

namespace orbika::mining {

// Makes the shuttle's state behaviours known to animator graphs.
void RegisterShuttleStateBehaviours();

}  // namespace orbika::mining
