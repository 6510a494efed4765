/*
 * Runs the gauge bars for power, oxygen and food, the icon effects and the text with the stock
 * figures. Start ties a bar to its resource; after that a change of stock slides the bar, and a
 * change of consumption moves the critical level. Each change of the slider's value recolours the
 * fill and raises the event for below or above critical, so both follow the level on screen rather
 * than the stock. Subclasses choose the resource, and food also replaces the source of the
 * consumption rate.
 */
#include "resources/ui/gauges.h"

#include <limits>

#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/controls/slider.h"
#include "engine/data/numbers.h"
#include "engine/text/text.h"
#include "engine/tweens/tweens.h"
#include "framework/services/logging.h"

namespace orbika::resources {

// The bar

void ResourceProgressbarView::Start() {
    // The resource is looked up only once, here. If there is none, the bar logs an error and stays
    // unbound, with no handlers attached.
    _resource = GetResource();
    if (!_resource) {
        _logger->PrintLog(
            "Resource reference has not been set on ResourceProgressbarView component on " + GetObject().Name(),
            LogType::Error);
        return;
    }
    _resource->OnAmountChanged.Add(this, &ResourceProgressbarView::OnAmountChanged);
    _resource->OnMaxAmountChanged.Add(this, [this](float) {
        if (_slider) _slider->SetMaxValue(_resource->MaxAmount);
    });

    // The bar starts at the present stock, so the first slide sets out from there and not from
    // zero.
    _shown = _resource->Amount;
    _slider = GetObject().GetComponent<Slider>();
    if (_slider) {
        _slider->SetRange(0, _resource->MaxAmount);
        _slider->SetValue(_shown);
        // Added after the first SetValue, so that setting it does not run the checks before the
        // critical level is known; the end of Start runs them instead.
        _slider->OnValueChanged.Add(this, [this](float value) {
            CheckCritical(value);
            Colour(value);
        });
    }
    if (_widgets.FillImage) _widgets.FillImage->SetColor(Color::White());
    // Finishes pending layout first, since the width read next scales both the pointer and the
    // band.
    Layout::Flush();
    _sliderWidth = _widgets.SliderVisualRect ? _widgets.SliderVisualRect->Width() : 0;
    // This has to come before the calls below: PlacePointer reads the level and moves the
    // gradient's keys, which Colour then evaluates.
    _criticalLevel = Fraction(GetResourceConsumptionRate());
    Subscribe();
    PlacePointer();
    Colour(_resource->Amount);
    CheckCritical(_resource->Amount);
}

void ResourceProgressbarView::OnDestroy() {
    // Without a resource Start returned before subscribing, so there is nothing to remove.
    if (!_resource) return;
    _resource->OnAmountChanged.RemoveAll(this);
    _resource->OnMaxAmountChanged.RemoveAll(this);
    Unsubscribe();
}

float ResourceProgressbarView::GetResourceConsumptionRate() const {
    return _consumerRegister && _resource ? _consumerRegister->GetResourceConsumptionRate(*_resource) : 0;
}

void ResourceProgressbarView::Subscribe() {
    if (_consumerRegister) {
        _consumerRegister->OnResourceConsumerChanged.Add(this, &ResourceProgressbarView::OnConsumerChanged);
    }
}

void ResourceProgressbarView::Unsubscribe() {
    if (_consumerRegister) _consumerRegister->OnResourceConsumerChanged.RemoveAll(this);
}

// The band shows at once where the bar is going; the bar follows after a moment. Stock that a save put back is no
// income: the bar stands at it at once, as it would have had the stock been there when the bar was first drawn.
void ResourceProgressbarView::OnAmountChanged(float /*change*/) {
    const float target = _resource->Amount;
    if (_resource->IsPuttingBack) {
        // A slide still running would go on overwriting the level set here, and the band it was
        // heading for would stay, hence the clearing below.
        _slides.Stop();
        Show(target);
        ClearBand();
        return;
    }
    if (_widgets.FutureIncomeFill) {
        const Vec2 size = _widgets.FutureIncomeFill->SizeDelta();
        // With a fraction of 0.6 and a track 300 wide the band becomes 180 wide; its height is
        // kept.
        _widgets.FutureIncomeFill->SetSizeDelta({Fraction(target) * _sliderWidth, size.y});
    }
    // The start is read from the shown level, so a change that comes during a slide carries on
    // from where the bar stands.
    _slides.SlideTo({[this] { return _shown; }, {this, &ResourceProgressbarView::Show}}, target,
                    {this, &ResourceProgressbarView::ClearBand});
}

void ResourceProgressbarView::Show(float value) {
    // Recorded even when there is no slider, because the slides read their position from here.
    // With a slider, the next line also sets off the colour and critical checks.
    _shown = value;
    if (_slider) _slider->SetValue(value);
}

void ResourceProgressbarView::ClearBand() {
    if (_widgets.FutureIncomeFill) {
        _widgets.FutureIncomeFill->SetSizeDelta({0, _widgets.FutureIncomeFill->SizeDelta().y});
    }
}

void ResourceProgressbarView::OnConsumerChanged(const ResourceConsumerChangedEventArgs& args) {
    // The event can concern another resource; only a change to this bar's own may move its
    // critical level.
    if (args.StationResource != _resource) return;
    _criticalLevel = Fraction(args.CriticalValue);
    PlacePointer();
    // Uses the slider's value because the bar may be in the middle of a slide and not yet at the
    // stock.
    Colour(_slider ? _slider->Value() : _resource->Amount);
}

// The colour turns sharply at the critical level.
void ResourceProgressbarView::PlacePointer() {
    if (_widgets.CriticalLevelPointer) {
        const Vec2 at = _widgets.CriticalLevelPointer->AnchoredPosition();
        // A critical level of 0.25 on a track 400 wide puts the pointer at 100.
        _widgets.CriticalLevelPointer->SetAnchoredPosition({_criticalLevel * _sliderWidth, at.y});
    }
    std::vector<Gradient::Key> keys = _gradient.Keys();
    // Keys 1 and 2 are both placed at the critical level, which leaves no room for a blend between
    // their colours. A gradient with fewer than three keys is left as it is.
    if (keys.size() >= 3) {
        keys[1].Time = _criticalLevel;
        keys[2].Time = _criticalLevel + std::numeric_limits<float>::denorm_min();
        _gradient.SetKeys(keys);
    }
}

void ResourceProgressbarView::Colour(float value) {
    if (_widgets.FillImage) _widgets.FillImage->SetColor(_gradient.Evaluate(Fraction(value)));
}

void ResourceProgressbarView::CheckCritical(float value) {
    // A level exactly at the critical one counts as below. An event is raised on every check and
    // not just on crossing, so listeners must bear repeated calls.
    if (_criticalLevel >= Fraction(value)) {
        OnBelowCritLevel.Invoke();
    } else {
        OnAboveCriticalLevel.Invoke();
    }
}

AStationResource* PowerProgressbarView::GetResource() const {
    // A null result makes Start report the error and leave the bar unbound.
    return _resourceStorage ? _resourceStorage->GetStationResource<PowerStationResource>() : nullptr;
}

AStationResource* OxygenProgressbarView::GetResource() const {
    return _resourceStorage ? _resourceStorage->GetStationResource<OxygenStationResource>() : nullptr;
}

AStationResource* FoodProgressbarView::GetResource() const {
    return _resourceStorage ? _resourceStorage->GetStationResource<FoodStationResource>() : nullptr;
}

float FoodProgressbarView::GetResourceConsumptionRate() const {
    return _foodConsumption ? _foodConsumption->ConsumptionRate() : 0;
}

void FoodProgressbarView::Subscribe() {
    // Food reuses the base handler, so the event has to name the food resource in its arguments or
    // the handler ignores it.
    if (_foodConsumption) _foodConsumption->OnChangeConsumptionRate.Add(this, &FoodProgressbarView::OnConsumerChanged);
}

void FoodProgressbarView::Unsubscribe() {
    // Has to mirror Subscribe, since OnDestroy relies on this call to detach the food handler.
    if (_foodConsumption) _foodConsumption->OnChangeConsumptionRate.RemoveAll(this);
}

// The companions

void ResourceIconAnimation::OnCreate() {
    if (!_icon) {
        Log::Error("Icon not assigned on ResourceIconAnimation component on {} object", GetObject().Name());
        return;
    }
    // Taken before any pulse has run, so that StopAnimation can restore the true size.
    _initialScale = _icon->GetObject().LocalScale();
}

void ResourceIconAnimation::StartAnimation() {
    // A second start would put another endless tween on the same icon.
    if (_isStarted || !_icon) return;
    _isStarted = true;
    Tweens::Scale(_icon->GetObject(), Vec3{_scale, _scale, 0}, _duration)
        .SetLoops(kEndlessLoops, LoopType::Yoyo)
        .SetEase(Ease::OutSine);
}

void ResourceIconAnimation::StopAnimation() {
    if (!_isStarted || !_icon) return;
    _isStarted = false;
    // The endless tween has to go first, or it would overwrite the scale restored on the next
    // line.
    Tweens::Kill(_icon->GetObject());
    _icon->GetObject().SetLocalScale(_initialScale);
}

void ResourceIconColor::OnCreate() {
    if (!_icon) {
        Log::Error("Icon not assigned on ResourceIconColor component on {} object", GetObject().Name());
        return;
    }
    NormalLevel();
}

void ResourceIconColor::NormalLevel() {
    // OnCreate only logs a missing icon, so later calls can still arrive without one.
    if (_icon) _icon->SetColor(_normalLevelColor);
}

void ResourceIconColor::CriticalLevel() {
    if (_icon) _icon->SetColor(_criticalLevelColor);
}

std::string StockText(float amount, float room) { return StockFigure(amount) + "/" + StockFigure(room); }

void GaugeValuesPresentation::Update() {
    if (!_bar || !_label) return;
    // Takes the amount the bar shows and not the stock, so the figure runs along with the slide.
    _label->SetText(StockText(_bar->ShownAmount(), _bar->Room()));
}

}  // namespace orbika::resources
