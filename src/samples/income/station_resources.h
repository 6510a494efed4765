#pragma once

#include <deque>
#include <optional>

#include "balance/api/currencies.h"
#include "balance/api/income_node.h"
#include "balance/api/income_service.h"
#include "balance/api/resource_processor.h"
#include "engine/controls/input_field.h"
#include "engine/text/text.h"
#include "framework/context_state/extended_view.h"
#include "platform/log.h"
#include "samples/balance/currency_views.h"
#include "samples/balance/resource_wallet.h"
#include "ui/kit/buttons.h"

// The four station resources of the income samples, their processors, installers and views, and an on-screen log.
namespace orbika::samples {

// The id of each is its class name, which its income nodes carry too.
template <class Self, int kDefaultAmount>
class StationResource : public AResource {
public:
    static constexpr double kStartAmount = kDefaultAmount;

    StationResource() = default;
    explicit StationResource(double amount) : AResource(amount) {}
    const std::string& Id() const override { return _id; }

private:
    std::string _id = balance::ResourceIdOf<Self>();
};

class FoodResource : public StationResource<FoodResource, 100> {
    using StationResource::StationResource;
};
class OreResource : public StationResource<OreResource, 100> {
    using StationResource::StationResource;
};
class OxygenResource : public StationResource<OxygenResource, 100> {
    using StationResource::StationResource;
};
class PowerResource : public StationResource<PowerResource, 0> {
    using StationResource::StationResource;
};

// Moves a station resource's income into the wallet, and its write-offs out of it, unclamped.
template <class T>
class StationResourceProcessor : public balance::AResourceProcessor {
public:
    explicit StationResourceProcessor(const SampleResourceBalance& balance)
        : AResourceProcessor(balance::ResourceIdOf<T>()), _resource(balance.GetResource<T>()) {}

protected:
    double GetResourceAmount() const override { return _resource ? _resource->Amount() : 0; }
    void AccumulateResource(double amount, const std::string&, const std::string&, int) override {
        if (_resource) _resource->SetAmount(_resource->Amount() + amount);
    }
    void WriteOffResource(double amount, const std::string&, int) override {
        if (_resource) _resource->SetAmount(_resource->Amount() - amount);
    }

private:
    std::shared_ptr<T> _resource;
};

using FoodResourceProcessor = StationResourceProcessor<FoodResource>;
using OreResourceProcessor = StationResourceProcessor<OreResource>;
using OxygenResourceProcessor = StationResourceProcessor<OxygenResource>;
using PowerResourceProcessor = StationResourceProcessor<PowerResource>;

// Pays income into the game wallet's soft currency, through its validation and save. It never writes off.
class SoftCurrencyResourceProcessor : public balance::AResourceProcessor {
public:
    explicit SoftCurrencyResourceProcessor(balance::SoftCurrency& soft);

protected:
    void OnPrefaceWriteOffForNode(balance::IIncomeNode&) override {}
    double GetResourceAmount() const override;
    void AccumulateResource(double amount, const std::string&, const std::string&, int) override;
    void WriteOffResource(double, const std::string&, int) override {}

private:
    Ref<balance::SoftCurrency> _soft;
};

// Each restores or creates its resource, makes it an upgrade currency and registers its processor.
class FoodResourceInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
};
class OreResourceInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
};
class OxygenResourceInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
};
class PowerResourceInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
};
// The soft currency comes with the wallet's currencies; this adds its processor.
class SoftCurrencyInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
};

// What a counter is made of. The input field is optional: a number typed there replaces the amount to add.
struct ResourceViewWidgets {
    Ref<Text> Amount;
    Ref<InputField> AmountInput;
    Ref<kit::ChunkyButton> AddButton;
};

// A station resource's amount, with a button that adds to it.
template <class T>
class SampleResourceView : public framework::ExtendedView {
public:
    explicit SampleResourceView(ResourceViewWidgets widgets, double addAmount = 10000)
        : _widgets(widgets), _addAmount(addAmount) {}

private:
    void ExtendedStart() override {
        _resource = _balance->template GetResource<T>();
        if (!_resource) return;
        _resource->OnResourceChangeHandler.Add(this, [this](AResource&, const ResourceChangedEventArgs&) { Show(); });
        _widgets.AddButton->OnClick.Add(this, &SampleResourceView::Add);
        Show();
    }
    void Show();
    void Add();

    ResourceViewWidgets _widgets;
    double _addAmount;
    std::shared_ptr<T> _resource;
    Inject<SampleResourceBalance> _balance{this};
};

// A resource's income per deposit interval, less its write-offs.
class SampleResourceRpmView : public framework::ExtendedView {
public:
    SampleResourceRpmView(Ref<Text> amountText, std::string resourceId)
        : _amountText(amountText), _resourceId(std::move(resourceId)) {}

private:
    void ExtendedStart() override;
    void OnIncomeChange(balance::AResourceProcessor&, const balance::ResourceIncomeChangeEventArgs& args);
    void Show(double income);

    Ref<Text> _amountText;
    std::string _resourceId;
    Inject<balance::IIncomeService> _incomeService{this};
};

using SampleFoodView = SampleResourceView<FoodResource>;
using SampleOreView = SampleResourceView<OreResource>;
using SampleOxygenView = SampleResourceView<OxygenResource>;
using SamplePowerView = SampleResourceView<PowerResource>;

// Shows the last warnings and errors of the log, numbered, the oldest first. Plain log lines are left out.
class UIOnScreenDebugLog : public Component {
public:
    UIOnScreenDebugLog(Ref<Text> logText, int numberOfLines = 40) : _logText(logText), _numberOfLines(numberOfLines) {}

    void Receive(LogType type, std::string_view text);
    const std::string& LogString() const { return _logString; }

private:
    void OnEnable() override;
    void OnDisable() override { _sink.reset(); }

    Ref<Text> _logText;
    int _numberOfLines;
    std::string _logString;
    std::deque<std::string> _logQueue;
    std::optional<LogSink> _sink;
};

template <class T>
void SampleResourceView<T>::Show() {
    _widgets.Amount->SetText(FormatWholeAmount(_resource->Amount()));
}

template <class T>
void SampleResourceView<T>::Add() {
    if (_widgets.AmountInput) {
        if (const auto typed = ParseTypedAmount(_widgets.AmountInput->GetText())) _addAmount = *typed;
    }
    _resource->SetAmount(_resource->Amount() + _addAmount);
}

}  // namespace orbika::samples
