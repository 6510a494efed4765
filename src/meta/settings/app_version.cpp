/*
 * Holds the game at boot when the installed application is older than the version the remote
 * configuration requires. A boot command compares the two and, if an update is needed, retains
 * itself and shows a popup over a stretched blocker; otherwise it ends without showing anything.
 * The popup's buttons either request quitting or open the store page. The popup is built hidden,
 * and the command reaches it through an optional injection.
 */
#include "meta/settings/app_version.h"

#include "engine/canvas/ui_builder.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "framework/services/logging.h"
#include "persistence/api/remote_config.h"
#include "platform/device.h"
#include "platform/host.h"
#include "platform/services/services.h"
#include "ui/kit/kit.h"

namespace orbika::meta {
namespace {

constexpr const char* kGameWideConfigKey = "GameWideInitialConfig";
// Above the loading screen and the consent dialogues.
constexpr int kAppVersionOrder = 29000;

// The one section of the game-wide record that the check reads.
struct GameWideVersionSection {
    std::optional<meta::ApplicationInfoConfig> Info;

    void Fields(Archive& a) { a("ApplicationInfoConfig", Info); }
};

class CheckAppVersionCommand : public Command {
    void Execute() override {
        const auto current = Version::Parse(CurrentHost().Device().ApplicationVersion);
        const auto required = GetVersion();
        if (!NeedToUpdate(current, required)) return;
        // NeedToUpdate is true only when both versions are present, so required can be
        // dereferenced from here on.
        _logger->PrintLog(fmt::format("The application {} is older than the required {}",
                                      CurrentHost().Device().ApplicationVersion, required->ToString()),
                          LogType::Warning);
        // Held for good: the game goes no further.
        Retain();
        if (_popupView) _popupView->ActivateWindow();
    }

    std::optional<Version> GetVersion() {
        GameWideVersionSection section;
        try {
            if (_remoteConfig->ReadConfig(kGameWideConfigKey, section, kGameWideConfigKey) ==
                persistence::ConfigSource::None) {
                return std::nullopt;
            }
        } catch (const JsonError& error) {
            // A malformed record requires nothing, rather than stopping the game.
            _logger->PrintLog(error.what(), LogType::Warning);
            return std::nullopt;
        }
        return RequiredVersion(section.Info);
    }

    Inject<framework::ILoggerService> _logger{this};
    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    // A scene without the popup still stops here.
    InjectOptional<AppVersionPopupView> _popupView{this};
};

}  // namespace

// A missing section and a section without a version both come out as no requirement.
std::optional<Version> RequiredVersion(const std::optional<ApplicationInfoConfig>& config) {
    return config ? config->Version : std::nullopt;
}

// Equal versions pass: a required 1.4.0 lets 1.4.0 run and stops 1.3.9. If either version is
// absent the answer is false, so the game isn't held up.
bool NeedToUpdate(const std::optional<Version>& current, const std::optional<Version>& required) {
    return required && current && *required > *current;
}

void AppVersionPopupView::ActivateWindow() { _widgets.Window->SetActive(true); }

void AppVersionPopupView::Start() {
    // Closing asks the game to quit instead of hiding the window, so this button doesn't lead past
    // the version check.
    CloseButton->OnClick.Add(this, [] { World::Current().RequestQuit(); });
    _widgets.UpdateNow->OnClick.Add(this, [] {
        CurrentHost().Services().Store.OpenUrl("market://details?id=" + CurrentHost().Device().PackageId);
    });
}

void AppVersionPopupView::OnDestroy() {
    CloseButton->OnClick.RemoveAll(this);
    _widgets.UpdateNow->OnClick.RemoveAll(this);
}

void CheckAppVersionInstaller::MapInjections(Injector& injector) {
    // The popup is bound only when one was supplied, which the command's optional injection allows
    // for.
    if (PopUp) injector.BindValue<AppVersionPopupView>(*PopUp);
}

std::vector<CommandType> CheckAppVersionInstaller::BootSequenceCommands() const {
    return CommandTypes<CheckAppVersionCommand>();
}

AppVersionPopupView& AddAppVersionPopup(SceneObject& root) {
    SceneObject& holder = root.AddChild("AppVersion");
    const Ui canvas = MakeScreenCanvas(holder, kAppVersionOrder);
    const Ui screen = canvas.Child("Blocker").Stretch().Background(kit::art::kRounded, theme::kShading);
    const kit::Frame popup = kit::Popup(screen, kit::Term("Menus/update_title"), 860);
    kit::Icon(popup.Body, "UI/Icons/ui_icn_upgrade_arrow", 160);
    kit::Body(popup.Body, kit::Term("Menus/update_text"));
    const auto update = kit::Button(popup.Body, kit::Term("Menus/update_now")).Named("UpdateNow");
    // The view goes on the holder because the screen below it is switched off; ActivateWindow
    // later switches that screen on through the view.
    auto& view = holder.AddComponent<AppVersionPopupView>(
        AppVersionPopupView::Widgets{.Window = screen.GetObject(), .UpdateNow = update});
    // Assigned separately because it isn't one of the Widgets; Start and OnDestroy use it without
    // a check.
    view.CloseButton = popup.Close;
    screen.GetObject().SetActive(false);
    return view;
}

}  // namespace orbika::meta
