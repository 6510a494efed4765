#pragma once

#include "engine/canvas/canvas.h"
#include "engine/controls/button.h"
#include "engine/controls/toggle.h"
#include "engine/text/text.h"
#include "sdk/consent/popups/consent_law_popup.h"

namespace orbika::sdk {

// The dialogue that asks for consent under either law. Its two choices are in the preferences from the moment they
// change, so they outlast a quit.
class GDPRConsentPopup : public ConsentLawPopup {
public:
    struct Widgets {
        // Holds the current page, and then the close button.
        Ref<SceneObject> PopupBackground;
        // Goes back to the first page.
        Ref<Button> CloseBtn;
        Ref<Canvas> OwnCanvas;
    };
    explicit GDPRConsentPopup(Widgets widgets) : _widgets(std::move(widgets)) {}

    // One more listener to the confirmation of any such popup.
    static void SetClickCallback(Callback<> action);

    void SetCanvas(const Ref<Canvas>& canvas) { _widgets.OwnCanvas = canvas; }
    void AddPageInPopup(int pageNumber);
    void DisplayCloseBtn(bool isShown) { _widgets.CloseBtn->GetObject().SetActive(isShown); }
    void ValidateClick();

    bool GetAnalyticsStatus() const;
    bool GetAdsStatus() const;
    void SetTrackAnalytics(bool value);
    void SetTrackAds(bool value);

private:
    void Start() override;

    Widgets _widgets;
};

// The base of the popup's pages. A tap on a link in a page's rich text opens it.
class PageController : public Component, public IPointerClickHandler {
public:
    void SetGDPRController(GDPRConsentPopup& popup) { _popup = popup; }

protected:
    explicit PageController(Ref<Text> richText = nullptr) : _richText(std::move(richText)) {}
    void OpenDetails();
    void Confirm() { _popup->ValidateClick(); }

    Ref<GDPRConsentPopup> _popup;
    Ref<Text> _richText;

private:
    void OnPointerClick(const PointerEvent& event) override;
};

// The question, with the legal links.
class PageOneController : public PageController {
public:
    PageOneController(Ref<Button> accept, Ref<Button> learnMore, Ref<Text> links)
        : PageController(std::move(links)), _accept(std::move(accept)), _learnMore(std::move(learnMore)) {}

private:
    void Start() override;

    Ref<Button> _accept;
    Ref<Button> _learnMore;
};

// A summary that leads to the details.
class PageTwoController : public PageController {
public:
    explicit PageTwoController(Ref<Button> learnMore) : _learnMore(std::move(learnMore)) {}

private:
    void Start() override { _learnMore->OnClick.Add(this, &PageTwoController::OpenDetails); }

    Ref<Button> _learnMore;
};

// The details, with a switch for each choice. Its play button appears once one has been changed.
class PageThreeController : public PageController {
public:
    struct Choice {
        Ref<Toggle> Switch;
        Ref<Text> Label;
    };
    struct Widgets {
        Ref<Button> Play;
        Ref<RectTransform> Scroll;
        Choice Analytics;
        Choice Ads;
        Ref<Text> Details;
    };
    explicit PageThreeController(Widgets widgets) : PageController(widgets.Details), _widgets(std::move(widgets)) {}

private:
    void Start() override;
    void FillInLinks(const ConsentLinkHandler& links);
    void OnAnalyticsChecked(bool value);
    void OnAdsChecked(bool value);
    void ShowPlayButton();

    Widgets _widgets;
};

}  // namespace orbika::sdk
