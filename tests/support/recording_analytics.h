#pragma once

#include <algorithm>
#include <vector>

#include "framework/services/analytics.h"

namespace orbika::test {

// Keeps what the real facets send, which arrives a frame after the call:
//
//     Install<sdk::OrbikaAnalyticsInstaller>();
//     auto& analytics = Fake<RecordingAnalytics, framework::IAnalyticsService>();
class RecordingAnalytics : public framework::NullAnalyticsService {
public:
    struct Sent {
        std::string Name;
        framework::EventParameters Parameters;
    };

    void TrackEvent(const std::string& name, const framework::EventParameters& parameters,
                    const std::optional<std::string>&) override {
        // Every first launch sends this one by itself.
        if (name != "ids_collect") Events.push_back({name, parameters});
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Sent& event : Events) names.push_back(event.Name);
        return names;
    }
    // A parameter of the last event of that name, as text; empty when there is none.
    std::string Last(const std::string& name, const std::string& key) const {
        const auto event =
            std::find_if(Events.rbegin(), Events.rend(), [&](const Sent& sent) { return sent.Name == name; });
        return event == Events.rend() ? "" : event->Parameters.GetOr(key).ToText();
    }

    std::vector<Sent> Events;
};

}  // namespace orbika::test
