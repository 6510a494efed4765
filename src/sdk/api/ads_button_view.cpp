/*
 * Keeps a rewarded-video button's picture in step with the connection and the supply of videos.
 * While the view is enabled, an event from either service leads to the same redraw, which asks
 * both services again. The builders at the end make the two signs on the icon and hand them to the
 * view, which switches between them.
 */
#include "sdk/api/ads_button_view.h"

#include "engine/core/world.h"
#include "persistence/api/network_service.h"
#include "sdk/api/advertising_service.h"

namespace orbika::sdk {
namespace {

constexpr const char* kScreenOnline = "UI/Ads/screen";
constexpr const char* kScreenOffline = "UI/Ads/screen_offline";

// Turns its object clockwise for as long as it is shown.
class AdSpinner : public Component {
    void Update() override {
        constexpr float kDegreesPerSecond = 300;
        // Unscaled time keeps the sign turning while game time is stopped. The remainder keeps the
        // angle under a full turn, so it never grows and loses precision: 358 degrees plus 0.02 s
        // of turning is 364, stored as 4.
        _angle = std::fmod(_angle + kDegreesPerSecond * Time::UnscaledDelta(), 360.0f);
        GetObject().SetLocalEulerAngles({0, 0, -_angle});
    }

    float _angle = 0;
};

}  // namespace

void AdsButtonView::OnEnable() {
    _network->OnReachabilityChange.Add(this, &AdsButtonView::Redraw);
    _ads->OnRewardedVideoStatusChanged.Add(this, &AdsButtonView::Redraw);
    // The events tell only of later changes, so the present state has to be drawn once here.
    Redraw();
}

void AdsButtonView::OnDisable() {
    // An injected service may already be gone when the view goes down, so each is tested before
    // its handler is removed.
    if (_network) _network->OnReachabilityChange.Remove(this, &AdsButtonView::Redraw);
    if (_ads) _ads->OnRewardedVideoStatusChanged.Remove(this, &AdsButtonView::Redraw);
}

void AdsButtonView::Redraw() {
    const bool isOnline = _network->IsInternetReachable();
    _widgets.Background->SetSprite(isOnline ? _widgets.Reachable : _widgets.NonReachable);

    // Offline, the service is not asked at all, and the loading sign appears on the offline
    // screen.
    const bool canShow = isOnline && _ads->IsRewardedVideoReady();
    for (const Ref<SceneObject>& object : _widgets.AdLoadingObjects) object->SetActive(!canShow);
    for (const Ref<SceneObject>& object : _widgets.AdLoadedObjects) object->SetActive(canShow);
}

// The sprite passed here gives the button the icon that WithAdsLook then builds on.
UiNode<kit::ChunkyButton> AdsButton(Ui parent, kit::Wording label) {
    return WithAdsLook(kit::Button(parent, std::move(label), kit::ButtonColor::Amber, kScreenOnline));
}

// The button must already have an icon, because both signs are placed on it.
UiNode<kit::ChunkyButton> WithAdsLook(UiNode<kit::ChunkyButton> button) {
    constexpr float kSignSize = 34;
    const UiNode<Image> screen = button->Icon();
    screen->SetSprite(kScreenOnline);
    const Ui loading = kit::Icon(screen, "UI/Ads/spinner", kSignSize).Named("AdLoading").With<AdSpinner>();
    const Ui loaded = kit::Icon(screen, "UI/Ads/play", kSignSize).Named("AdLoaded");
    button.With<AdsButtonView>(
        AdsButtonView::Widgets{screen, kScreenOnline, kScreenOffline, {loading.GetObject()}, {loaded.GetObject()}});
    return button;
}

}  // namespace orbika::sdk
