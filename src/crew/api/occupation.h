#pragma once

#include "engine/data/enums.h"

namespace orbika::crew {

// A crew member's job. A module recommends one for each of its places.
enum class ECrewMemberOccupation { Astronaut, Engineer, Officer, Pilot, Scientist };
ORBIKA_ENUM(ECrewMemberOccupation, Astronaut, Engineer, Officer, Pilot, Scientist)

}  // namespace orbika::crew
