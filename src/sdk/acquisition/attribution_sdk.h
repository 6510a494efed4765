#pragma once

#include "sdk/acquisition/acquisition_module.h"

namespace orbika::sdk {

// Wraps the platform's attribution service, which it starts through an AttributionObjectScript.
class AttributionSDK : public AcquisitionSDK {
    void InitSDK() override;
    void OptOutSDK() override;
    void TrackEvent(const std::string& eventName, const framework::TextParameters& parameters) override;

    std::string ReadId(const char* category, const char* id) const;
};

// Starts the attribution service in its first frame, and hears the install's conversion data.
class AttributionObjectScript : public Component {
public:
    static constexpr const char* kTemplatePath = "AttributionObject";

    std::string DevKey;
    std::string AppID;
    bool IsDebug = false;
    bool GetConversionData = false;

private:
    void Start() override;
    void OnConversionData(bool received, const std::string& text);
};

}  // namespace orbika::sdk
