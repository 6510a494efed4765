/*
 * Runs the paged consent dialogue: the popup swaps pages inside its window, and each page's
 * controller passes taps and switch changes back to it. A change on the details page goes at once
 * to the preferences and to the module consents given through Init. Confirming on page one or
 * three reads the preferences again, fills in every module's consent and hands the result to the
 * callback. Init therefore has to come before any switch or confirm button is used, and each page
 * needs its popup reference before its own Start.
 */
#include "sdk/consent/popups/gdpr_consent_popup.h"

#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "engine/data/strings.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "framework/utilities/links.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "sdk/acquisition/acquisition_module.h"
#include "sdk/ads/ads_mediation_module.h"
#include "sdk/analytics/analytics_module.h"
#include "sdk/consent/popups/consent_templates.h"
#include "sdk/core/epoch.h"
#include "sdk/core/morvix_sdk_core.h"

namespace orbika::sdk {
namespace {

constexpr int kQuestionPage = 1;
constexpr int kDetailsPage = 3;

// Kept outside any popup, so the static SetClickCallback needs no dialogue to exist yet.
struct ConfirmationListener {
    Callback<> Action;
};

// A choice never stored counts as 1, granted. A player who accepts on the first page without
// opening the details therefore grants both.
int StoredChoice(const char* key) { return CurrentHost().Preferences().GetInt(key, 1); }

void StoreChoice(const char* key, bool value) { CurrentHost().Preferences().SetInt(key, value ? 1 : 0); }

// The preference that decides for a module; null for one that the popup does not ask about.
const char* ChoiceKeyOf(const std::string& module) {
    if (module == AnalyticsModule::kIdentifier || module == AcquisitionModule::kIdentifier) return kAnalyticsConsentKey;
    return module == AdsMediationModule::kIdentifier ? kAdsConsentKey : nullptr;
}

// Compares the keys as text, not as pointers, and leaves alone the modules that have another key
// or none.
void ApplyChoice(ModuleConsents& consents, std::string_view key, bool value) {
    for (auto& [module, consent] : consents) {
        const char* deciding = ChoiceKeyOf(module);
        if (deciding && deciding == key) consent = value;
    }
}

}  // namespace

// The popup

void GDPRConsentPopup::SetClickCallback(Callback<> action) {
    Global<ConfirmationListener>().Action = std::move(action);
}

// Opens no page itself: whoever creates the popup calls AddPageInPopup.
void GDPRConsentPopup::Start() {
    constexpr float kMatchWithNotch = 0.2f;
    _widgets.CloseBtn->OnClick.Add(this, [this] { AddPageInPopup(kQuestionPage); });

    const platform::Display::Insets& unsafe = CurrentHost().Display().Unsafe;
    // Any unsafe strip at the top or bottom changes the canvas scaling, so OwnCanvas must be set
    // by then; the layout without a canvas starts with null.
    if (unsafe.Top + unsafe.Bottom > 0) {
        MorvixLog::Debug("[Consent] iPhoneX with notch");
        _widgets.OwnCanvas->SetScaler({.Match = kMatchWithNotch});
    }
}

// Shows one page in place of the last. Numbers outside 1 to 3 fall back to the first page: 0 and 4
// both give page 1.
void GDPRConsentPopup::AddPageInPopup(int pageNumber) {
    SceneObject& background = *_widgets.PopupBackground;
    // Child 0 is the old page only when there is more than the close button. On the first call the
    // count is 1 and nothing is removed.
    if (background.ChildCount() > 1) background.Child(0).Destroy();

    const int page = pageNumber > kQuestionPage && pageNumber <= kDetailsPage ? pageNumber : kQuestionPage;
    SceneObject& object = Instantiate(Resources::LoadTemplate(ConsentTemplates::PagePath(page)), &background);
    if (const Ref<PageController> controller = object.GetComponent<PageController>()) {
        // PageThreeController::Start reads the stored choices through this reference, so it must
        // be set before that Start runs.
        controller->SetGDPRController(*this);
        MorvixLog::Info("[Consent] Page Controller not null. Page number is {}", pageNumber);
    } else {
        MorvixLog::Error("[Consent] Page Controller null, problem ?");
    }
    // Keeps the page at index 0, where the next call looks for it, and the close button after it,
    // drawn on top.
    object.SetAsFirstSibling();
    DisplayCloseBtn(page != kQuestionPage);
}

bool GDPRConsentPopup::GetAnalyticsStatus() const { return StoredChoice(kAnalyticsConsentKey) == 1; }

bool GDPRConsentPopup::GetAdsStatus() const { return StoredChoice(kAdsConsentKey) == 1; }

// Updates the stored choice and the shared consents together, so anyone else holding that map sees
// the change before the player confirms.
void GDPRConsentPopup::SetTrackAnalytics(bool value) {
    StoreChoice(kAnalyticsConsentKey, value);
    ApplyChoice(*_moduleConsents, kAnalyticsConsentKey, value);
    MorvixLog::Debug("[Analytics][Consent] SetTrackAnalytics called with value = {}", ToString(value));
}

void GDPRConsentPopup::SetTrackAds(bool value) {
    StoreChoice(kAdsConsentKey, value);
    ApplyChoice(*_moduleConsents, kAdsConsentKey, value);
    MorvixLog::Debug("[Analytics][Consent] SetTrackAds called with value = {}", ToString(value));
}

void GDPRConsentPopup::ValidateClick() {
    MorvixLog::Debug("[Consent] Validate click");
    MorvixLog::Debug("[Consent] Ads tracking = {}", ToString(GetAdsStatus()));
    MorvixLog::Debug("[Consent] Analytics tracking = {}", ToString(GetAnalyticsStatus()));
    for (auto& [module, consent] : *_moduleConsents) {
        const char* key = ChoiceKeyOf(module);
        // Modules that the popup does not ask about are granted; the others follow the stored
        // choice. With ads stored as 0, only the ads mediation module is refused.
        consent = !key || StoredChoice(key) == 1;
    }

    // The consents are complete before the callback gets them, and the popup is destroyed last
    // because the steps in between still use its members.
    ConcludeOptInContent();
    Global<ConfirmationListener>().Action();
    // Ads goes before analytics here; both are plain integers, so the compiler would not notice a
    // swap.
    MorvixSDKCore::Instance()->TrackConsentPopupClosed(Epoch::NewTimestampId(), StoredChoice(kAdsConsentKey),
                                                       StoredChoice(kAnalyticsConsentKey));
    GetObject().Destroy();
}

// The pages

void PageController::OpenDetails() { _popup->AddPageInPopup(kDetailsPage); }

// Ignores taps that hit anything but the page's rich text, and pages made without one, such as
// PageTwoController. A tap on the text between two links only logs a warning.
void PageController::OnPointerClick(const PointerEvent& event) {
    if (!_richText || event.Hit.Get() != &_richText->GetObject()) return;
    const std::optional<std::string> link = _richText->LinkAt(event.Position);
    if (!link) return MorvixLog::Warning("[Consent] in Link Index == -1");
    MorvixLog::Info("[Consent] LinkID = {}", *link);
    framework::OpenLink(*link);
}

void PageOneController::Start() {
    _accept->OnClick.Add(this, &PageOneController::Confirm);
    _learnMore->OnClick.Add(this, &PageOneController::OpenDetails);
    // When the links asset is missing the label stays empty and both buttons still work.
    if (const auto links = ConsentLinkHandler::Load()) {
        _richText->SetText(
            fmt::format("<link={}>EULA</link> / <link={}>TERMS OF USE</link> / <link={}>PRIVACY POLICY</link>",
                        links->UrlLinkEula, links->UrlLinkTermsOfUse, links->UrlLinkPrivacyPolicy));
    }
}

void PageThreeController::Start() {
    _widgets.Play->OnClick.Add(this, &PageThreeController::Confirm);
    // The switches take their stored values before the listeners are added, so showing the page
    // can't count as a change and bring up the play button.
    _widgets.Analytics.Switch->SetIsOn(_popup->GetAnalyticsStatus());
    _widgets.Ads.Switch->SetIsOn(_popup->GetAdsStatus());
    _widgets.Analytics.Switch->OnValueChanged.Add(this, &PageThreeController::OnAnalyticsChecked);
    _widgets.Ads.Switch->OnValueChanged.Add(this, &PageThreeController::OnAdsChecked);
    if (const auto links = ConsentLinkHandler::Load()) FillInLinks(*links);
}

// Replaces placeholders in texts that are already translated, so every translation has to keep
// these words unchanged.
void PageThreeController::FillInLinks(const ConsentLinkHandler& links) {
    const auto replace = [](const Ref<Text>& text, std::string_view word, const std::string& with) {
        text->SetText(ReplaceAll(text->GetText(), word, with));
    };
    replace(_widgets.Analytics.Label, "_company_", links.EntityName);
    replace(_widgets.Ads.Label, "_company_", links.EntityName);
    replace(_widgets.Details, "_linkToPartners_", links.UrlPartners);
    replace(_widgets.Details, "_linkToCookies_", links.UrlCookiesPolicy);
}

void PageThreeController::OnAnalyticsChecked(bool value) {
    _popup->SetTrackAnalytics(value);
    ShowPlayButton();
}

void PageThreeController::OnAdsChecked(bool value) {
    _popup->SetTrackAds(value);
    ShowPlayButton();
}

// Lifts the list's lower edge to 250 so that the button does not cover its last lines. The offset
// is set, not added to, so a second change leaves the layout as it is.
void PageThreeController::ShowPlayButton() {
    constexpr float kRoomForButton = 250;
    _widgets.Scroll->SetOffsetMin({_widgets.Scroll->OffsetMin().x, kRoomForButton});
    _widgets.Play->GetObject().SetActive(true);
}

}  // namespace orbika::sdk
