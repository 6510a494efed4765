#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "sdk/consent/consent_data.h"
#include "sdk/consent/popups/gdpr_consent_popup.h"
#include "sdk/files/sdk_files.h"
#include "support/game_test.h"

namespace orbika::test {

// Boots a new game with the analytics granted, so that the journal keeps what is sent.
inline void BootWithAnalytics(GameTest& game) {
    game.Launch();
    sdk::ConsentFileManager::SaveConsent({.ApplicableLaw = "GDPR"});
    game.Quit();
    game.Launch();
    ASSERT_TRUE(game.StepUntil([] { return static_cast<bool>(FindComponent<sdk::GDPRConsentPopup>()); }, 10));
    FindComponent<sdk::GDPRConsentPopup>()->ValidateClick();
    game.Boot();
}

// The analytics journal's lines of one event, from every run on the data folder.
inline std::vector<std::string> SentEvents(GameTest& game, const std::string& event) {
    game.Host().Files().WaitForWrites();
    std::vector<std::string> lines;
    std::istringstream journal(game.Host().Files().Read("journal/app_analytics.jsonl").value_or(""));
    for (std::string line; std::getline(journal, line);)
        if (line.find('"' + event + '"') != std::string::npos) lines.push_back(line);
    return lines;
}

}  // namespace orbika::test
