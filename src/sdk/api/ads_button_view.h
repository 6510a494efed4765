#pragma once

#include <vector>

#include "engine/injection/view.h"
#include "ui/kit/buttons.h"

namespace orbika::persistence {
class INetworkService;
}

namespace orbika::sdk {

class IAdvertisingService;

// Gives a rewarded-video button its look: offline, loading, or ready. What a tap does is up to the button's owner.
class AdsButtonView : public View {
public:
    struct Widgets {
        Ref<Image> Background;
        Sprite Reachable;
        Sprite NonReachable;
        std::vector<Ref<SceneObject>> AdLoadingObjects;
        std::vector<Ref<SceneObject>> AdLoadedObjects;
    };
    explicit AdsButtonView(Widgets widgets) : _widgets(std::move(widgets)) {}

private:
    void OnEnable() override;
    void OnDisable() override;
    void Redraw();

    Inject<persistence::INetworkService> _network{this};
    Inject<IAdvertisingService> _ads{this};
    Widgets _widgets;
};

// The kit's video button with an AdsButtonView on it.
UiNode<kit::ChunkyButton> AdsButton(Ui parent, kit::Wording label);
// Turns a button's icon into the video screen and puts an AdsButtonView on the button.
UiNode<kit::ChunkyButton> WithAdsLook(UiNode<kit::ChunkyButton> button);

}  // namespace orbika::sdk
