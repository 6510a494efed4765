/*
 * Passes addresses to the shell and acts out the review flow with numbered tickets.
 * RequestReviewFlow hands out the next number and LaunchReviewFlow spends it; both answer from a
 * scheduler task, which reads the failure switches when it runs.
 */
#include "platform/services/store.h"

#include <fmt/core.h>

#include <cctype>

#include "platform/log.h"
#include "platform/scheduler.h"
#include "platform/shell.h"

namespace orbika::platform {

std::string_view NameOf(ReviewError error) {
    switch (error) {
        case ReviewError::NoError: return "NoError";
        case ReviewError::RequestFailed: return "RequestFailed";
        case ReviewError::LaunchFailed: break;
    }
    return "LaunchFailed";
}

void Store::OpenUrl(const std::string& url) {
    Log::Info("Opening {}", url);
    if (url.starts_with("https://") || url.starts_with("http://")) _around.Shell.OpenWebPage(url);
}

void Store::OpenFile(const std::string& path) {
    std::string url = "file://";
    for (const char c : path) {
        // The character functions need a value that is not negative, which a plain char may be for
        // bytes above 127.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = std::isalnum(byte) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        url += plain ? std::string(1, c) : fmt::format("%{:02X}", byte);
    }
    Log::Info("Opening {}", url);
    _around.Shell.OpenWebPage(url);
}

void Store::RequestReviewFlow(std::function<void(ReviewError, ReviewInfo)> done) {
    const auto answer = [this, done] {
        if (Script.RequestFails) return done(ReviewError::RequestFailed, {});
        done(ReviewError::NoError, {++_lastTicket});
    };
    _around.Scheduler.Post(answer, Script.DelaySeconds);
}

void Store::LaunchReviewFlow(ReviewInfo info, std::function<void(ReviewError)> done) {
    const auto answer = [this, info, done] {
        // Spending ticket 2 also rules out 1. The default ticket 0, which a failed request gives,
        // is refused from the start because the used number begins at 0. A scripted failure spends
        // nothing.
        if (Script.LaunchFails || info.Ticket <= _usedTicket) return done(ReviewError::LaunchFailed);
        _usedTicket = info.Ticket;
        Log::Info("The store's review flow was launched");
        done(ReviewError::NoError);
    };
    _around.Scheduler.Post(answer, Script.DelaySeconds);
}

}  // namespace orbika::platform
