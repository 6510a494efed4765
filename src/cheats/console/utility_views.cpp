/*
 * On start, writes 0 for a preference that does not exist yet and then activates the object only
 * for a nonzero value, so it stays off until the preference is set.
 */
#include "cheats/console/utility_views.h"

#include "engine/core/world.h"
#include "framework/app/game_context.h"
#include "platform/host.h"
#include "platform/preferences.h"

namespace orbika::cheats {

void BaseUtilityView::Start() {
    platform::Preferences& preferences = CurrentHost().Preferences();
    if (!preferences.HasKey(PreferenceKey())) preferences.SetInt(PreferenceKey(), 0);
    GetObject().SetActive(preferences.GetInt(PreferenceKey()) != 0);
}

std::string_view PerformanceMonitorUtilityView::PreferenceKey() const { return framework::kPerformanceMonitorKey; }

}  // namespace orbika::cheats
