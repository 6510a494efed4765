/*
 * Builds the consent dialogues in code and registers each builder under a resource path, from
 * which the popups are later instantiated. A builder lays out the widgets and then adds the
 * controller component, handing it references to the widgets that it drives. The paged popup
 * starts with only its frame and back button, and its pages are separate templates put in at run
 * time. The slider popups are built whole, except that the opt-out popup gets one row template for
 * each module.
 */
#include "sdk/consent/popups/consent_templates.h"

#include "engine/core/world.h"
#include "engine/localization/localizer.h"
#include "engine/resources/resources.h"
#include "sdk/consent/popups/gdpr_consent_popup.h"
#include "sdk/consent/popups/slider_popups.h"
#include "ui/kit/kit.h"

namespace orbika::sdk {
namespace {

using kit::ButtonColor;

// Above the loading screens and every window.
constexpr int kConsentSortingOrder = 28500;
constexpr float kPagesHeight = 1360;
constexpr float kFrameRim = 10;
// The second value is the header's height plus 34, so that page content starts below the title
// bar.
constexpr Edges kPageMargins{46, theme::kHeaderHeight + 34, 46, 56};

// Puts the term in the consent group: "welcome" becomes "Consent/welcome".
kit::Term Says(const std::string& term) { return kit::Term("Consent/" + term); }

// For a text that its page rewrites, which a term would undo.
std::string Translated(const std::string& term) { return Global<Localizer>().Translate(Says(term).Key); }

// Fills the root with a 70 percent opaque layer; the dialogue is made as its child and so is drawn
// over it.
Ui Shade(SceneObject& root) {
    return Ui(root).Child("Shading").Stretch().Background({}, theme::kShading.WithAlpha(0.7f));
}

// The three-page popup

void AddPagedPopup(SceneObject& root, const Ref<Canvas>& canvas) {
    constexpr float kBackSize = 84;
    const Ui window = Shade(root).Child("Popup").Background("UI/Kit/window").Size(theme::kPopupWidth, kPagesHeight);
    // The back button is in the window before any page. GDPRConsentPopup::AddPageInPopup counts on
    // this: with a single child it finds no page to remove, and it puts each new page in front of
    // the button in the child order.
    const auto back = kit::IconButton(window, kit::art::kBack, ButtonColor::Navy, kBackSize)
                          .Named("Close")
                          .At(Anchor::kTopLeft, 28, -22);
    root.AddComponent<GDPRConsentPopup>(GDPRConsentPopup::Widgets{window.GetObject(), back, canvas});
}

void BuildPopupWithCanvas(SceneObject& root) { AddPagedPopup(root, MakeScreenCanvas(root, kConsentSortingOrder)); }

// Has no canvas of its own, so the root stretches over its parent and the component gets a null
// canvas. GDPRConsentPopup::SetCanvas can supply the surrounding one, which Start needs on a
// screen with unsafe insets.
void BuildPopupWithoutCanvas(SceneObject& root) {
    Ui(root).Stretch();
    AddPagedPopup(root, nullptr);
}

// The header is inset by the frame's rim, and the title keeps 128 free at either side, which
// leaves the top left corner to the popup's back button.
Ui TitledPage(SceneObject& root, const char* title) {
    const Ui page = Ui(root).Stretch();
    const Ui header = page.Picture("UI/Kit/header").Top(theme::kHeaderHeight, Edges::All(kFrameRim));
    kit::Title(header, Says(title)).Stretch({128, 4, 128, 16});
    return page;
}

// A column with the emblem, a heading and some prose, for buttons to follow.
Ui IllustratedPage(SceneObject& root, const char* heading, const char* text) {
    constexpr float kEmblemSize = 340;
    const Ui body = TitledPage(root, "title").Child("Body").Stretch(kPageMargins).Column(theme::kGap);
    const Ui emblem = body.Child("Emblem").Height(kEmblemSize).Grow();
    // The glow is half as large again as the shield, 510 against 340, and is added first so that
    // the shield is drawn over it.
    kit::Icon(emblem, kit::art::kGlow, kEmblemSize * 1.5f)->SetColor(theme::kBlue.WithAlpha(0.45f));
    kit::Icon(emblem, "UserConsent/shield", kEmblemSize);
    kit::Heading(body, Says(heading));
    kit::Body(kit::Panel(body).Column().Pad(theme::kPadding), Says(text));
    return body;
}

void BuildPageOne(SceneObject& root) {
    const Ui body = IllustratedPage(root, "welcome", "question");
    const auto accept = kit::Button(body, Says("accept")).Named("Accept");
    const auto learnMore = kit::Button(body, Says("learn_more"), ButtonColor::Blue).Named("LearnMore");
    const auto links = kit::Label(body, {}, theme::kCaption, theme::kCyan).Named("Links").Height(theme::kIconSize);
    // Without this the text gets no taps, and PageController::OnPointerClick could not find the
    // link under the finger. The label is made empty because PageOneController::Start writes its
    // links.
    links->SetRaycastTarget(true);
    root.AddComponent<PageOneController>(accept, learnMore, links);
}

void BuildPageTwo(SceneObject& root) {
    const Ui body = IllustratedPage(root, "choice", "summary");
    root.AddComponent<PageTwoController>(kit::Button(body, Says("learn_more"), ButtonColor::Blue).Named("LearnMore"));
}

// Derives both texts from one term: "ads" gives the heading "Consent/ads" and the caption
// "Consent/ads_text". The caption is translated here, once, because PageThreeController replaces
// the company placeholder in it. The switch is built on, but the controller's Start sets it to the
// stored choice.
PageThreeController::Choice AddChoice(Ui list, const char* name, const std::string& term) {
    const Ui row = kit::Card(list).Named(name).Row(theme::kGap).Pad(theme::kPadding);
    const Ui texts = row.Child("Texts").Column(theme::kGapSmall).Grow();
    kit::Heading(texts, Says(term), TextAlign::Left);
    const auto label = kit::Caption(texts, Translated(term + "_text"), TextAlign::Left);
    return {kit::Switch(row, true), label};
}

void BuildPageThree(SceneObject& root) {
    const Ui page = TitledPage(root, "choice");
    const kit::Scroll list = kit::ScrollList(page, theme::kGap);
    // The controller keeps the list's rectangle so that it can shorten the list when the play
    // button appears.
    PageThreeController::Widgets widgets{.Scroll = list.View.Stretch(kPageMargins).GetRectTransform()};

    widgets.Analytics = AddChoice(list.Items, "Analytics", "analytics");
    widgets.Ads = AddChoice(list.Items, "Ads", "ads");
    widgets.Details = kit::Caption(list.Items.Child("Details").Column().Pad(theme::kGapSmall), Translated("details"),
                                   TextAlign::Left);
    widgets.Details->SetRaycastTarget(true);
    // A child of the page and not of the list, so it stays in place while the list scrolls. It is
    // hidden until PageThreeController::ShowPlayButton activates it.
    widgets.Play = kit::Button(page, Says("play")).Named("Play").Bottom(theme::kButtonHeight, {46, 0, 46, 80}).Hidden();
    root.AddComponent<PageThreeController>(widgets);
}

// The popups with sliders

Ui SliderPopupBody(SceneObject& root, const char* title, const char* text) {
    const kit::Frame popup = kit::Popup(Shade(root), Says(title));
    // With the frame's close button hidden, the player leaves through the dialogue's own confirm
    // button, so an answer is handed in first.
    popup.Close.Hidden();
    kit::Body(popup.Body, Says(text));
    return popup.Body;
}

// Both slider popups use this row: the opt-out popup keeps its label for the module's name, the
// two-slider popup keeps just the control.
struct SliderRow {
    UiNode<Text> Label;
    UiNode<Slider> Control;
};

// A tap anywhere on the row flips its slider.
SliderRow FillSliderRow(Ui row, kit::Wording label) {
    constexpr float kSliderWidth = 148;
    row.Background("UI/Kit/card").Row(theme::kGap).Pad(theme::kPadding, theme::kGapSmall);
    const auto text = kit::Body(row, std::move(label), TextAlign::Left).Grow();
    const auto slider = kit::Slider(row).Width(kSliderWidth);
    // Whole numbers keep the value at an exact 0 or 1, which the popups' comparisons with 1 rely
    // on; 0.9 would count as a refusal.
    slider->SetWholeNumbers(true);
    // The lambda holds a plain pointer to the slider, which is a child of the same row as the tap
    // area.
    kit::TapArea(row)->OnClick.Add(&*slider, [control = &*slider] { CCPAConsentPopup::SliderClick(*control); });
    return {text, slider};
}

void BuildModuleSlider(SceneObject& root) {
    // The label starts empty; GDPROptOutPopup sets the module's name and value right after it
    // instantiates the row.
    const SliderRow row = FillSliderRow(root, {});
    root.AddComponent<ConsentSliderController>(row.Control, row.Label);
}

void BuildOptOutPopup(SceneObject& root) {
    MakeScreenCanvas(root, kConsentSortingOrder);
    const Ui body = SliderPopupBody(root, "choice", "opt_out");
    // The zone is made before the save button, so rows added to it at run time still come ahead of
    // the button in the body.
    const Ui zone = body.Child("Sliders").Column(theme::kGapSmall);
    root.AddComponent<GDPROptOutPopup>(kit::Button(body, Says("save")).Named("Validate"), zone.GetObject());
}

void BuildTwoSliderPopup(SceneObject& root) {
    CCPAConsentPopup::Widgets widgets{.OwnCanvas = MakeScreenCanvas(root, kConsentSortingOrder)};
    const Ui body = SliderPopupBody(root, "title", "summary");
    widgets.ConfirmSlider = FillSliderRow(body.Child("Confirm"), Says("confirm_age")).Control;
    widgets.ConsentSlider = FillSliderRow(body.Child("Consent"), Says("confirm_consent")).Control;
    widgets.WarningText = kit::Label(body, Says("both_needed"), theme::kCaption, theme::kTextBad);
    widgets.PrivatePolicyLink = kit::Button(body, Says("privacy_policy"), ButtonColor::Navy).Named("Privacy");

    // Starts with the grey sprite, to match sliders that are still off. The face and the button
    // are passed separately because CCPAConsentPopup::ValueChangeCheck swaps the sprite of one and
    // the interactable state of the other.
    const auto face = body.Child("Validate").Background(ConsentTemplates::kGreyOkButton).Height(theme::kButtonHeight);
    kit::Outlined(face, Says("accept")).Stretch({.Bottom = 16});
    widgets.ValidateFace = face;
    widgets.ValidateBtn = kit::Pressable(face);
    root.AddComponent<CCPAConsentPopup>(widgets);
}

}  // namespace

// Has to run before any of these paths is loaded as a template. The page numbers 1 to 3 are the
// ones that AddPageInPopup can ask for, so a new page needs an entry here and a wider range there.
void ConsentTemplates::Register() {
    Resources::RegisterTemplate(kPopup, BuildPopupWithCanvas);
    Resources::RegisterTemplate(kPopupNoCanvas, BuildPopupWithoutCanvas);
    Resources::RegisterTemplate(PagePath(1), BuildPageOne);
    Resources::RegisterTemplate(PagePath(2), BuildPageTwo);
    Resources::RegisterTemplate(PagePath(3), BuildPageThree);
    Resources::RegisterTemplate(kOptOut, BuildOptOutPopup);
    Resources::RegisterTemplate(kModuleSlider, BuildModuleSlider);
    Resources::RegisterTemplate(kTwoSliders, BuildTwoSliderPopup);
}

}  // namespace orbika::sdk
