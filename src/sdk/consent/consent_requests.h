#pragma once

#include <string>

#include "engine/core/callback.h"
#include "engine/scene/component.h"

namespace orbika::sdk {

// The answer of the law lookup.
struct IPLocApplicableLaw {
    std::string Law;
};

// Asks the host in the settings which privacy law applies at the player's address.
class IPGeolocationRequest : public Component {
public:
    using RequestCompletion = Callback<IPLocApplicableLaw>;
    // Is given the error's text.
    using RequestFailure = Callback<std::string>;

    // Exactly one of the two is called, within ten seconds. An answer that names no law, or a law that is not a
    // plain name, is a failure.
    void GeolocateUser(RequestCompletion completion, RequestFailure failure);
};

namespace WLANPopupHandler {

// Runs the action at once when the probe address answers, and `duration` seconds later when it does not.
void CheckInternetConnection(Callback<> action, int duration);
inline bool IsIos16() { return false; }

}  // namespace WLANPopupHandler
}  // namespace orbika::sdk
