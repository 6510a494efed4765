#pragma once

#include "engine/data/enums.h"

namespace orbika::ui {

// Where the game can run. The editors are authoring set-ups, not builds for players.
enum class RuntimePlatform { MacEditor = 0, WindowsEditor = 7, IPhone = 8, Android = 11, Linux = 13, LinuxEditor = 16 };
ORBIKA_ENUM(RuntimePlatform, MacEditor, WindowsEditor, IPhone, Android, Linux, LinuxEditor)

inline constexpr RuntimePlatform kRunningPlatform = RuntimePlatform::Linux;

constexpr bool IsEditor(RuntimePlatform platform) {
    using enum RuntimePlatform;
    return platform == MacEditor || platform == WindowsEditor || platform == LinuxEditor;
}

}  // namespace orbika::ui
