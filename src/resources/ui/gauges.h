#pragma once

#include <string>

#include "engine/injection/view.h"
#include "engine/tweens/gradient.h"
#include "resources/api/consumers.h"
#include "resources/api/food_consumption.h"
#include "resources/ui/bar_slides.h"

namespace orbika {
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace orbika
namespace orbika::framework {
class ILoggerService;
}

namespace orbika::resources {

// A resource's bar on the HUD: filled to the stock in a colour that turns at the critical level, with a notch at that
// level and a lighter band that jumps ahead while the bar catches up. The critical level is the share of the capacity
// that one minute's consumption takes.
class ResourceProgressbarView : public View {
public:
    static constexpr float kPreviewDelay = 1.5f;

    struct Widgets {
        Ref<Image> FillImage;
        Ref<RectTransform> CriticalLevelPointer;
        Ref<RectTransform> SliderVisualRect;
        Ref<RectTransform> FutureIncomeFill;
    };
    ResourceProgressbarView(Widgets widgets, Gradient gradient) : _widgets(widgets), _gradient(std::move(gradient)) {}

    float CriticalLevel() const { return _criticalLevel; }
    // The amount that the bar stands for as it moves to the stock, which a stock kept above a smaller room passes
    // where the bar stops full; and the room.
    float ShownAmount() const { return _shown; }
    float Room() const { return _resource ? _resource->MaxAmount : 0; }
    Event<> OnBelowCritLevel;
    Event<> OnAboveCriticalLevel;

protected:
    virtual AStationResource* GetResource() const = 0;
    virtual float GetResourceConsumptionRate() const;
    virtual void Subscribe();
    virtual void Unsubscribe();
    void OnConsumerChanged(const ResourceConsumerChangedEventArgs& args);

    InjectOptional<IConsumerRegister> _consumerRegister{this};
    InjectOptional<IStationResourceStorage> _resourceStorage{this};

private:
    void Start() override;
    void OnDestroy() override;
    void OnAmountChanged(float change);
    void Show(float value);
    void ClearBand();
    void PlacePointer();
    void Colour(float value);
    void CheckCritical(float value);
    float Fraction(float value) const { return _resource ? _resource->ShareOf(value) : 0; }

    Inject<framework::ILoggerService> _logger{this};
    Widgets _widgets;
    Gradient _gradient;
    Ref<Slider> _slider;
    AStationResource* _resource = nullptr;
    BarSlides _slides{kPreviewDelay, 1.0f};
    float _shown = 0;
    float _criticalLevel = 0;
    float _sliderWidth = 0;
};

class PowerProgressbarView : public ResourceProgressbarView {
public:
    using ResourceProgressbarView::ResourceProgressbarView;

private:
    AStationResource* GetResource() const override;
};

class OxygenProgressbarView : public ResourceProgressbarView {
public:
    using ResourceProgressbarView::ResourceProgressbarView;

private:
    AStationResource* GetResource() const override;
};

// Food is eaten a meal at a time, so its figure is the crew's appetite.
class FoodProgressbarView : public ResourceProgressbarView {
public:
    using ResourceProgressbarView::ResourceProgressbarView;

private:
    AStationResource* GetResource() const override;
    float GetResourceConsumptionRate() const override;
    void Subscribe() override;
    void Unsubscribe() override;

    InjectOptional<IFoodConsumption> _foodConsumption{this};
};

// Throbs the resource's icon while its stock is critical.
class ResourceIconAnimation : public Component {
public:
    explicit ResourceIconAnimation(Ref<Image> icon, float duration = 1, float scale = 1.2f)
        : _icon(icon), _duration(duration), _scale(scale) {}
    void StartAnimation();
    void StopAnimation();

private:
    void OnCreate() override;

    Ref<Image> _icon;
    float _duration;
    float _scale;
    Vec3 _initialScale{1};
    bool _isStarted = false;
};

// Turns an icon from green to red at the critical level.
class ResourceIconColor : public Component {
public:
    explicit ResourceIconColor(Ref<Image> icon, Color critical = {1, 0, 0, 1}, Color normal = {0, 1, 0, 1})
        : _icon(icon), _criticalLevelColor(critical), _normalLevelColor(normal) {}
    void NormalLevel();
    void CriticalLevel();

private:
    void OnCreate() override;

    Ref<Image> _icon;
    Color _criticalLevelColor;
    Color _normalLevelColor;
};

// "amount/room" as the bars write it, each a `StockFigure` ("9720/3T"), where a room past an int, as a published
// battery gives, read 2147483647 and ran out of its box, and a room of a trillion read "999.9G".
std::string StockText(float amount, float room);

// "amount/room" of a bar, every frame: what the station holds, also above a room that a config made smaller.
class GaugeValuesPresentation : public Component {
public:
    GaugeValuesPresentation(Ref<ResourceProgressbarView> bar, Ref<Text> label) : _bar(bar), _label(label) {}

private:
    void Update() override;

    Ref<ResourceProgressbarView> _bar;
    Ref<Text> _label;
};

}  // namespace orbika::resources

namespace orbika::ui {
struct HudResources;
}
namespace orbika::resources {

// Brings the HUD's three bars to life, and makes their panel open the control panel.
void AddHudGauges(const ui::HudResources& hud);

}  // namespace orbika::resources
