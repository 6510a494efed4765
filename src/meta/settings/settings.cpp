#include "meta/settings/settings.h"

#include "engine/controls/toggle.h"
#include "engine/resources/resources.h"
#include "framework/services/logging.h"
#include "framework/utilities/links.h"
#include "meta/api/rate_application.h"
#include "persistence/api/save_service.h"
#include "platform/device.h"
#include "platform/host.h"
#include "platform/services/services.h"
#include "ui/windows/window_frames.h"

namespace orbika::meta {
namespace {

struct PrivacyLink {
    std::string UrlLinkPrivacyPolicy;

    void Fields(Archive& a) { a("urlLinkPrivacyPolicy", UrlLinkPrivacyPolicy); }
};

platform::Haptics& Haptics() { return CurrentHost().Services().Haptics; }

class InitializeSettingsCommand : public Command {
    void Execute() override {
        if (auto* service = dynamic_cast<SettingsService*>(_settings.Get())) service->Init(*_saves);
    }

    Inject<ISettings> _settings{this};
    Inject<persistence::ISaveService> _saves{this};
};

class SettingsButtonMediator : public MediatorOf<SettingsButtonView> {
    void OnRegister() override {
        _request = ui::RequestFor<SettingsPopup>({.QueueOptions = ui::QueueOptions::Force});
        _view->OnSettingsButtonClick({this, [this] {
                                          if (_openWindow) _openWindow->Dispatch(_request);
                                      }});
    }

    InjectOptional<ui::OpenWindowSignal> _openWindow{this};
    ui::WindowRequestPtr _request;
};

// A row with an icon, a name and a switch.
Ref<Toggle> SwitchRow(Ui list, const char* icon, const char* term, bool isOn) {
    const Ui row =
        kit::Panel(list).Named(term).Row(theme::kGap, Anchor::kCenter).Pad(Edges::Sides(theme::kPadding, 18));
    kit::Icon(row, icon, 72);
    kit::Heading(row, kit::Term(std::string("Settings/") + term), TextAlign::Left).Grow();
    return kit::Switch(row, isOn).Named("Switch");
}

}  // namespace

void SettingsData::Fields(Archive& a) {
    a("Music", Music);
    a("SoundFX", SoundFX);
    a("Vibration", Vibration);
}

void SettingsService::Init(persistence::ISaveService& saveService) {
    _saves = saveService;
    if (!saveService.TryToLoad(kSaveKey, _data)) _data = SettingsData();
    Haptics().SetEnabled(_data.Vibration);
}

void SettingsService::MusicChangeState(bool state) {
    _data.Music = state;
    Save();
}

void SettingsService::SoundChangeState(bool state) {
    _data.SoundFX = state;
    Save();
}

void SettingsService::VibrationChangeState(bool state) {
    _data.Vibration = state;
    Haptics().SetEnabled(state);
    Save();
}

void SettingsService::Save() {
    if (_saves) _saves->Save(_data, kSaveKey);
}

void SettingsPopup::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Settings/title"));
    Widgets widgets;
    const Ui list = popup.Body.Child("Switches").Column(theme::kGapSmall);
    widgets.MusicSwitch = SwitchRow(list, "UI/Icons/ui_icn_music", "music", true);
    widgets.SoundSwitch = SwitchRow(list, "UI/Icons/ui_icn_sound", "sound", true);
    widgets.VibrationSwitch = SwitchRow(list, "UI/Icons/ui_icn_vibration", "vibration", true);

    const Ui links = popup.Body.Child("Links").Row(theme::kGap);
    widgets.PrivacyPolicy =
        kit::Button(links, kit::Term("Settings/privacy"), kit::ButtonColor::Blue, "UI/Icons/ui_icn_privacy")
            .Named("Privacy")
            .Grow();
    widgets.RateUs = kit::Button(links, kit::Term("Settings/rate"), kit::ButtonColor::Green, "UI/Icons/ui_icn_star")
                         .Named("Rate")
                         .Grow();
    widgets.ClientText = kit::Caption(popup.Body).Named("Client");
    widgets.ClientText->SetColor(theme::kTextSecondary);
    ui::AddWindow<SettingsPopup>(root, popup, widgets);
}

void SettingsPopup::OnCreate() {
    BaseAnimatedWindow::OnCreate();
    _widgets.PrivacyPolicy->OnClick.Add(this, [] {
        const std::optional<std::string> text = Resources::LoadText("UserConsent/ConsentLinkHandler");
        if (!text) return;
        const auto link = FromJsonText<PrivacyLink>(*text, "UserConsent/ConsentLinkHandler");
        framework::OpenLink(link.UrlLinkPrivacyPolicy);
    });
    _widgets.RateUs->OnClick.Add(this, [this] { _rateResponse->Dispatch(RateApplicationResponse::Rate, 5); });

    // Set before listening, so that showing the popup saves nothing.
    const SettingsData& data = _settings->Data();
    _widgets.MusicSwitch->SetIsOnWithoutNotify(data.Music);
    _widgets.SoundSwitch->SetIsOnWithoutNotify(data.SoundFX);
    _widgets.VibrationSwitch->SetIsOnWithoutNotify(data.Vibration);
    _widgets.MusicSwitch->OnValueChanged.Add(_settings.Get(), &ISettings::MusicChangeState);
    _widgets.SoundSwitch->OnValueChanged.Add(_settings.Get(), &ISettings::SoundChangeState);
    _widgets.VibrationSwitch->OnValueChanged.Add(_settings.Get(), &ISettings::VibrationChangeState);
    _widgets.ClientText->SetText(kClient + CurrentHost().Device().ApplicationVersion);
}

void SettingsButtonView::OnSettingsButtonClick(Callback<> action) {
    _settingsButton->OnClick.Clear();
    _settingsButton->OnClick.Add(std::move(action));
}

// Vibration

void VibrationService::OnInjected() {
    if (!Haptics().Initialize()) _log->LogWarning("Vibrations is not supported on this device");
}

bool VibrationService::IsOn() const { return Haptics().IsEnabled(); }
void VibrationService::SetIsOn(bool isOn) { Haptics().SetEnabled(isOn); }
void VibrationService::TriggerSelection() { Haptics().Play(platform::HapticPreset::Selection); }
void VibrationService::TriggerSuccess() { Haptics().Play(platform::HapticPreset::Success); }
void VibrationService::TriggerWarning() { Haptics().Play(platform::HapticPreset::Warning); }
void VibrationService::TriggerFailure() { Haptics().Play(platform::HapticPreset::Failure); }
void VibrationService::TriggerLightImpact() { Haptics().Play(platform::HapticPreset::LightImpact); }
void VibrationService::TriggerMediumImpact() { Haptics().Play(platform::HapticPreset::MediumImpact); }
void VibrationService::TriggerHeavyImpact() { Haptics().Play(platform::HapticPreset::HeavyImpact); }
void VibrationService::TriggerRigidImpact() { Haptics().Play(platform::HapticPreset::RigidImpact); }
void VibrationService::TriggerSoftImpact() { Haptics().Play(platform::HapticPreset::SoftImpact); }
void VibrationService::TriggerTransientHaptic(float intensity, float sharpness) {
    Haptics().PlayEmphasis(intensity, sharpness);
}
void VibrationService::StopAllHaptics() { Haptics().Stop(); }
void VibrationService::StopContinuousHaptic() { Haptics().Stop(); }

// Installers

void SettingInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<SettingsService, ISettings>();
    ui::RegisterWindow<SettingsPopup>(ui::WindowLayers::Popup, &SettingsPopup::Build);
}

void SettingInstaller::MapMediators(MediationBinder& mediators) {
    mediators.Bind<SettingsButtonView, SettingsButtonMediator>();
}

std::vector<CommandType> SettingInstaller::BootSequenceCommands() const {
    return CommandTypes<InitializeSettingsCommand>();
}

void VibrationPackageInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<VibrationService, framework::IVibrationService>(Scope::Shared);
}

void AddSettingsButton(Ui column) {
    const ui::HudButton button = ui::SideButton(column, "Settings", "UI/Icons/ui_icn_settings", "UISettingsButton");
    button.Root.Add<SettingsButtonView>(button.Button);
}

}  // namespace orbika::meta
