#pragma once

#include <optional>

#include "engine/data/version.h"
#include "engine/records/archive.h"

namespace orbika::meta {

// The oldest version of the application that may be played: a section of "GameWideInitialConfig".
struct ApplicationInfoConfig {
    std::optional<orbika::Version> Version;

    void Fields(Archive& a) { a("Version", Version); }
};

}  // namespace orbika::meta
