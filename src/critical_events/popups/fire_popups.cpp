/*
 * Lays out and runs the alert and the two result popups of a fire. Build makes the widgets and
 * hands them to a window class, OnCreate wires the buttons, and OnEnable arms a CloseReport for
 * that opening. Every way of closing ends in Close, where the report lets one call through: the
 * alert then sends the signal that starts the countdown, a result the signal that ends the fire.
 * Both results come from one template, which gets its time left from the tick signal.
 */
#include "critical_events/popups/fire_popups.h"

#include <fmt/format.h>

#include "engine/canvas/image.h"
#include "engine/data/numbers.h"
#include "framework/providers/app_events_provider.h"
#include "framework/services/localization.h"
#include "ui/windows/window_frames.h"

namespace orbika::critical_events {
namespace {

constexpr float kShadowDelay = 0.25f;
constexpr float kPictureSize = 300;

Ref<SceneObject> AddShadow(Ui root) {
    // A warm glow behind the popup, which comes shortly after it.
    const Ui shadow = root.Child("ShadowBG").Picture(kit::art::kGlow, Color::Hex(0xFF5A2F).WithAlpha(0.35f));
    shadow.Size(1500, 1500);
    // The popup's frame is already a child of the root when this is called, so the glow has to be
    // moved to the start of the list to lie behind it.
    shadow.GetObject().SetAsFirstSibling();
    shadow.GetObject().SetActive(false);
    return shadow.GetObject();
}

}  // namespace

// Negative time counts as 0, and minutes wrap at the hour: with "min" and "s", 125 seconds give
// "02min05s", and so do 3725, since 62 % 60 is 2.
std::string BoostTimeText(float secondsLeft, std::string_view minutesText, std::string_view secondsText) {
    const int seconds = std::max(ToInt(secondsLeft), 0);
    return fmt::format("{:02}{}{:02}{}", seconds / 60 % 60, minutesText, seconds % 60, secondsText);
}

// The alert

void FireStationPopup::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("CriticalEvents/alert_title"));
    Widgets widgets{.ShadowBG = AddShadow(root)};
    const Ui picture = popup.Body.Child("Picture").Height(kPictureSize);
    picture.Child("Glow")
        .Picture(kit::art::kGlow, Color::Hex(0xFF7A3D).WithAlpha(0.6f))
        .Size(kPictureSize, kPictureSize);
    kit::Icon(picture, "UI/Icons/ui_icn_fire", 220);
    kit::Body(popup.Body, kit::Term("CriticalEvents/alert_text"));
    const Ui tools = popup.Body.Child("Extinguishers").Row(theme::kGap, Anchor::kCenter);
    for (int i = 0; i < 3; ++i) kit::Icon(tools, "UI/Icons/ui_icn_extinguisher", 96);
    widgets.GoButton =
        kit::Button(popup.Body, kit::Term("CriticalEvents/alert_button"), kit::ButtonColor::Red).Named("GoButton");
    ui::AddWindow<FireStationPopup>(root, popup, widgets);
}

void FireStationPopup::OnCreate() {
    BaseAnimatedWindow::OnCreate();
    CloseButton->OnClick.Add(this, [this] { _widgets.ShadowBG->SetActive(false); });
    // Passes the click on to the frame's own button, so that both run the same handlers, among
    // them Close, which OnEnable adds later.
    _widgets.GoButton->OnClick.Add(this, [this] { CloseButton->OnClick.Invoke(); });
    // On quitting, OnDisable still calls Close; a disarmed report keeps that from starting the
    // countdown.
    if (_appEvents) _appEvents->OnApplicationQuitEvent.Add(this, [this] { _report.Disarm(); });
}

void FireStationPopup::OnEnable() {
    BaseWindow::OnEnable();
    _widgets.ShadowBG->SetActive(false);
    _closeAction = Options() ? Options()->CloseAction : Callback<>();
    // Added at each opening and cleared in OnDisable; otherwise a window used again would call
    // back the openers of earlier times too.
    if (_closeAction) OnCloseViewAction.Add(_closeAction);
    CloseButton->OnClick.Add(this, &FireStationPopup::Close);
    _report.Arm();
    StartRoutine(ShowShadowLater());
}

Routine FireStationPopup::ShowShadowLater() {
    co_await WaitRealSeconds(kShadowDelay);
    _widgets.ShadowBG->SetActive(true);
}

// A button's click comes here first and the disabling a second time; Take clears the flag, so the
// second call returns at once. The countdown signal goes out before the opener's callback.
void FireStationPopup::Close() {
    if (!_report.Take()) return;
    _startTimerSignal->Dispatch();
    OnCloseViewAction.Invoke();
}

void FireStationPopup::OnDisable() {
    // Closed some other way than by its buttons.
    Close();
    // Must follow Close, which still invokes these callbacks.
    OnCloseViewAction.Clear();
    CloseButton->OnClick.Remove(this, &FireStationPopup::Close);
    ui::BaseAnimatedOptionsWindow<FireStationPopupOptions>::OnDisable();
}

// The results

namespace {

template <class Window>
void BuildResult(Ui root, bool isSuccess) {
    const kit::Frame popup =
        ui::PopupFrame(root, kit::Term(isSuccess ? "CriticalEvents/success_title" : "CriticalEvents/fail_title"));
    CritEventResultWidgets widgets{.ShadowBG = AddShadow(root)};
    // AddShadow gives the orange glow of a fire; a success turns it green and a failure keeps it.
    if (isSuccess) widgets.ShadowBG->GetComponent<Image>()->SetColor(Color::Hex(0x5AE07A).WithAlpha(0.3f));

    const Ui picture = popup.Body.Child("Picture").Height(kPictureSize);
    picture.Child("Glow")
        .Picture(kit::art::kRays, (isSuccess ? theme::kGreen : theme::kRed).WithAlpha(0.45f))
        .Size(kPictureSize + 80, kPictureSize + 80);
    // Empty until OnEnable puts in the sprite from the options; the small mark in its corner is
    // fixed here.
    const auto moduleIcon = kit::Icon(picture, {}, kPictureSize - 40).Named("ModuleIcon");
    widgets.ModuleIcon = moduleIcon;
    kit::Icon(moduleIcon, isSuccess ? "UI/Icons/ui_icn_check" : "UI/Icons/ui_icn_fire", 100)
        .At(Anchor::kBottomRight, 0, 0);

    kit::Body(popup.Body, kit::Term(isSuccess ? "CriticalEvents/success_text" : "CriticalEvents/fail_text"));
    const Ui effects = popup.Body.Child("Effects").Row(theme::kGap, Anchor::kCenter);
    for (const char* need : {"UI/Icons/ui_icn_health", "UI/Icons/ui_icn_comfort", "UI/Icons/ui_icn_fun"}) {
        const Ui chip = effects.Child("Need").Row(theme::kGapSmall, Anchor::kCenter);
        kit::Icon(chip, need, 64);
        kit::Icon(chip, isSuccess ? "UI/Icons/ui_icn_upgrade_arrow" : "UI/Icons/ui_icn_arrow_down", 44);
    }
    const Ui production = popup.Body.Child("Production").Row(theme::kGapSmall, Anchor::kCenter);
    kit::Icon(production, isSuccess ? "UI/Icons/ui_icn_production_buff" : "UI/Icons/ui_icn_fire", 64);
    widgets.Timer =
        kit::Label(production, {}, theme::OneLine(theme::kBody.Size + 4), isSuccess ? theme::kGreen : theme::kRed)
            .Named("Timer");

    widgets.CloseButton =
        kit::Button(popup.Body, kit::Term(isSuccess ? "CriticalEvents/success_button" : "CriticalEvents/fail_button"),
                    isSuccess ? kit::ButtonColor::Green : kit::ButtonColor::Blue)
            .Named("ResultButton");
    ui::AddWindow<Window>(root, popup, widgets);
}

}  // namespace

void CritEventSuccessPopup::Build(Ui root) { BuildResult<CritEventSuccessPopup>(root, true); }
void CritEventFailPopup::Build(Ui root) { BuildResult<CritEventFailPopup>(root, false); }

// The base depends on Options, so its CloseButton is reached through this->. Two buttons share
// that name: the frame's, which does the closing, and the one in _widgets, which just invokes it.
template <class Options, bool IsSuccess>
void CritEventResultWindow<Options, IsSuccess>::OnCreate() {
    ui::BaseAnimatedWindow::OnCreate();
    this->CloseButton->OnClick.Add(this, [this] { _widgets.ShadowBG->SetActive(false); });
    _widgets.CloseButton->OnClick.Add(this, [this] { this->CloseButton->OnClick.Invoke(); });
    if (_appEvents) _appEvents->OnApplicationQuitEvent.Add(this, [this] { _report.Disarm(); });
}

template <class Options, bool IsSuccess>
void CritEventResultWindow<Options, IsSuccess>::OnEnable() {
    ui::BaseWindow::OnEnable();
    _widgets.ShadowBG->SetActive(false);
    _minutesText = _localization->GetLocale("Menus/welcome_time_minutes");
    _secondsText = _localization->GetLocale("Menus/welcome_time_seconds");
    // Clears the time of an earlier opening until the first tick comes.
    _widgets.Timer->SetText("");
    _tickSignal->AddListener(this, &CritEventResultWindow::OnTick);
    if (const auto& options = this->Options()) {
        _widgets.ModuleIcon->SetSprite(options->ModuleIcon);
        _closeAction = options->CloseAction;
        if (_closeAction) OnCloseViewAction.Add(_closeAction);
    }
    this->CloseButton->OnClick.Add(this, &CritEventResultWindow::Close);
    _report.Arm();
    this->StartRoutine(ShowShadowLater());
}

template <class Options, bool IsSuccess>
Routine CritEventResultWindow<Options, IsSuccess>::ShowShadowLater() {
    co_await WaitRealSeconds(kShadowDelay);
    _widgets.ShadowBG->SetActive(true);
}

// A tick of 0 or less blanks the label, so a boost or penalty that has ended shows no row of
// zeros.
template <class Options, bool IsSuccess>
void CritEventResultWindow<Options, IsSuccess>::OnTick(float secondsLeft) {
    if (secondsLeft <= 0) {
        _widgets.Timer->SetText("");
        return;
    }
    _widgets.Timer->SetText("<sprite=\"ui_icn_clock_big\" index=0> " +
                            BoostTimeText(secondsLeft, _minutesText, _secondsText));
}

// The signal carries IsSuccess, and the fire service answers it by resetting itself for the next
// fire.
template <class Options, bool IsSuccess>
void CritEventResultWindow<Options, IsSuccess>::Close() {
    if (!_report.Take()) return;
    _closeResultSignal->Dispatch(IsSuccess);
    OnCloseViewAction.Invoke();
}

template <class Options, bool IsSuccess>
void CritEventResultWindow<Options, IsSuccess>::OnDisable() {
    Close();
    OnCloseViewAction.Clear();
    this->CloseButton->OnClick.Remove(this, &CritEventResultWindow::Close);
    _tickSignal->RemoveListener(this, &CritEventResultWindow::OnTick);
    ui::BaseAnimatedOptionsWindow<Options>::OnDisable();
}

// The template's bodies stand in this source alone, so the two forms that the popups derive from
// must be instantiated here, or other sources that use them would not link.
template class CritEventResultWindow<CritEventSuccessPopupOptions, true>;
template class CritEventResultWindow<CritEventFailPopupOptions, false>;

}  // namespace orbika::critical_events
