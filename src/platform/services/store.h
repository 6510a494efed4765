#pragma once

#include <functional>
#include <string>

#include "platform/services/surroundings.h"

namespace orbika::platform {

enum class ReviewError { NoError, RequestFailed, LaunchFailed };
std::string_view NameOf(ReviewError error);

// What a review request gives and a launch takes. Each is good for one launch.
struct ReviewInfo {
    int Ticket = 0;
};

// Addresses that the game opens, and the store's in-app review, which a desktop only logs.
class Store {
public:
    explicit Store(const Surroundings& around) : _around(around) {}

    // Every address is logged; only web addresses go to the desktop's opener.
    void OpenUrl(const std::string& url);
    // Opens a file that the game ships, given by its absolute path, as a "file://" address.
    void OpenFile(const std::string& path);

    void RequestReviewFlow(std::function<void(ReviewError, ReviewInfo)> done);
    void LaunchReviewFlow(ReviewInfo info, std::function<void(ReviewError)> done);

    struct {
        double DelaySeconds = 0;
        bool RequestFails = false;
        bool LaunchFails = false;
    } Script;

private:
    Surroundings _around;
    int _lastTicket = 0;
    int _usedTicket = 0;
};

}  // namespace orbika::platform
