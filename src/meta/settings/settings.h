#pragma once

#include "engine/records/archive.h"
#include "framework/boot/installer.h"
#include "framework/services/vibration.h"
#include "ui/hud/hud_widgets.h"
#include "ui/windows/window.h"

namespace orbika {
class Text;
class Toggle;
}  // namespace orbika
namespace orbika::framework {
class ILogService;
}
namespace orbika::persistence {
class ISaveService;
}
namespace orbika::kit {
class ChunkyButton;
}

namespace orbika::meta {

struct RateApplicationResponseSignal;

// The player's three switches, under "Settings". Music and sound are only kept.
struct SettingsData {
    bool Music = true;
    bool SoundFX = true;
    bool Vibration = true;

    void Fields(Archive& a);
};

class ISettings {
public:
    virtual ~ISettings() = default;

    virtual const SettingsData& Data() const = 0;
    virtual void SetData(const SettingsData& data) = 0;
    virtual void MusicChangeState(bool state) = 0;
    virtual void SoundChangeState(bool state) = 0;
    virtual void VibrationChangeState(bool state) = 0;
};

class SettingsService : public Object, public ISettings {
public:
    static constexpr const char* kSaveKey = "Settings";

    void Init(persistence::ISaveService& saveService);

    const SettingsData& Data() const override { return _data; }
    void SetData(const SettingsData& data) override { _data = data; }
    void MusicChangeState(bool state) override;
    void SoundChangeState(bool state) override;
    void VibrationChangeState(bool state) override;

private:
    void Save();

    SettingsData _data;
    Ref<persistence::ISaveService> _saves;
};

// The switches, the privacy policy, a rate button and the version.
class SettingsPopup : public ui::BaseAnimatedWindow {
public:
    static constexpr const char* kClient = "Client v.";

    struct Widgets {
        Ref<Toggle> MusicSwitch;
        Ref<Toggle> SoundSwitch;
        Ref<Toggle> VibrationSwitch;
        Ref<kit::ChunkyButton> PrivacyPolicy;
        Ref<kit::ChunkyButton> RateUs;
        Ref<Text> ClientText;
    };

    explicit SettingsPopup(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

private:
    void OnCreate() override;

    Inject<ISettings> _settings{this};
    Inject<RateApplicationResponseSignal> _rateResponse{this};

    Widgets _widgets;
};

// The HUD's settings button.
class SettingsButtonView : public View {
public:
    explicit SettingsButtonView(Ref<Button> button) : _settingsButton(button) {}
    void OnSettingsButtonClick(Callback<> action);

private:
    Ref<Button> _settingsButton;
};

// Plays the haptics presets, when the player allows.
class VibrationService : public Object, public framework::IVibrationService {
public:
    bool IsOn() const override;
    void SetIsOn(bool isOn) override;
    void TriggerSelection() override;
    void TriggerSuccess() override;
    void TriggerWarning() override;
    void TriggerFailure() override;
    void TriggerLightImpact() override;
    void TriggerMediumImpact() override;
    void TriggerHeavyImpact() override;
    void TriggerRigidImpact() override;
    void TriggerSoftImpact() override;
    void TriggerTransientHaptic(float intensity, float sharpness) override;
    void StopAllHaptics() override;
    void StopContinuousHaptic() override;

private:
    void OnInjected() override;

    Inject<framework::ILogService> _log{this};
};

class SettingInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    void MapMediators(MediationBinder& mediators) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

// Binds the vibration service for the whole application.
class VibrationPackageInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
};

// The settings button on the HUD's right side.
void AddSettingsButton(Ui column);

}  // namespace orbika::meta
