/*
 * Sets up the station resources at boot, moves income into the soft currency, and shows rates and
 * log lines on screen. Commands put each resource into the shared SampleResourceBalance and then
 * give the income service a processor bound to it. The rate view listens to that same service,
 * while the on-screen log is fed by the platform log and depends on neither.
 */
#include "samples/income/station_resources.h"

#include <fmt/format.h>

#include "persistence/api/save_service.h"

namespace orbika::samples {
namespace {

// Restores the resource from its save, or makes it with its start amount, and registers it.
template <class T>
class InitializeResourceCommand : public Command {
    void Execute() override {
        // A temporary T is made just to read its id. The id is the class name and also the save
        // key, so renaming a resource class cuts it off from its saved amount.
        const std::string key = T().Id();
        SampleResourceRecord saved;
        const bool found = _saveService->TryToLoad(key, saved);
        // Whether a save was found decides, not its amount: food saved at 0 comes back as 0, while
        // food without a save starts at 100.
        _balance->Register(std::make_shared<T>(found ? saved.Amount : T::kStartAmount));
    }

    Inject<persistence::ISaveService> _saveService{this};
    Inject<SampleResourceBalance> _balance{this};
};

template <class T>
class InitializeResourceProcessorCommand : public Command {
    void Execute() override {
        // The processor looks its resource up once, in its constructor, so the resource has to be
        // registered before this runs.
        _incomeService->AddResourceProcessor(std::make_shared<StationResourceProcessor<T>>(*_balance));
    }

    Inject<balance::IIncomeService> _incomeService{this};
    Inject<SampleResourceBalance> _balance{this};
};

class InitializeSoftCurrencyProcessorCommand : public Command {
    void Execute() override {
        _incomeService->AddResourceProcessor(
            std::make_shared<SoftCurrencyResourceProcessor>(_balance->GetCurrency<balance::SoftCurrency>()));
    }

    Inject<balance::IIncomeService> _incomeService{this};
    Inject<balance::ICurrencyBalance> _balance{this};
};

template <class T>
std::vector<CommandType> ResourceCommands() {
    // The order matters: the first command registers the resource that the last one binds its
    // processor to.
    return CommandTypes<InitializeResourceCommand<T>, AssignUpgradeResourceCommand<T>,
                        InitializeResourceProcessorCommand<T>>();
}

}  // namespace

// Keeps a reference to a currency that the balance owns, which is why the methods below test it
// before use.
SoftCurrencyResourceProcessor::SoftCurrencyResourceProcessor(balance::SoftCurrency& soft)
    : AResourceProcessor(balance::ResourceIdOf<balance::SoftCurrency>()), _soft(soft) {}

double SoftCurrencyResourceProcessor::GetResourceAmount() const { return _soft ? _soft->Amount() : 0; }

void SoftCurrencyResourceProcessor::AccumulateResource(double amount, const std::string&, const std::string&, int) {
    // SetAmount takes the new total, not the difference: 50 coins and an income of 10000 are
    // passed as 10050. Without the currency the income is dropped.
    if (_soft) _soft->SetAmount(_soft->Amount() + amount);
}

std::vector<CommandType> FoodResourceInstaller::BootSequenceCommands() const {
    return ResourceCommands<FoodResource>();
}
std::vector<CommandType> OreResourceInstaller::BootSequenceCommands() const { return ResourceCommands<OreResource>(); }
std::vector<CommandType> OxygenResourceInstaller::BootSequenceCommands() const {
    return ResourceCommands<OxygenResource>();
}
std::vector<CommandType> PowerResourceInstaller::BootSequenceCommands() const {
    return ResourceCommands<PowerResource>();
}
std::vector<CommandType> SoftCurrencyInstaller::BootSequenceCommands() const {
    return CommandTypes<InitializeSoftCurrencyProcessorCommand>();
}

// Income

void SampleResourceRpmView::ExtendedStart() {
    _incomeService->OnIncomeChangeHandler.Add(this, &SampleResourceRpmView::OnIncomeChange);
    // The event reports changes only, so the present rate is fetched once; otherwise a rate that
    // was set earlier would not appear until it changed.
    Show(_incomeService->GetResourceIncome(_resourceId));
}

void SampleResourceRpmView::OnIncomeChange(balance::AResourceProcessor&,
                                           const balance::ResourceIncomeChangeEventArgs& args) {
    // One handler serves the whole service, so changes of other resources arrive here too and are
    // passed over.
    if (args.ResourceId == _resourceId) Show(args.ResourceIncome);
}

void SampleResourceRpmView::Show(double income) { _amountText->SetText(fmt::format("{}/min", income)); }

// The log

void UIOnScreenDebugLog::OnEnable() {
    // The callback holds this, so the sink exists only while the component is enabled; OnDisable
    // drops it.
    _sink.emplace([this](LogType type, std::string_view text) { Receive(type, text); });
}

void UIOnScreenDebugLog::Receive(LogType type, std::string_view text) {
    if (type == LogType::Log) return;
    // The view is copied into a string of its own, because the queue outlives the call.
    _logQueue.emplace_back(text);
    // Each call adds one entry, so removing one is enough to keep the limit: with 40 lines, the
    // 41st pushes out the oldest.
    if (static_cast<int>(_logQueue.size()) > _numberOfLines) _logQueue.pop_front();

    // The whole text is rebuilt because the numbers are positions in the queue: when the oldest
    // entry goes, all the others move up by one. Numbers are padded to two places, so 9 and 10
    // line up.
    _logString.clear();
    int number = 1;
    for (const std::string& line : _logQueue) _logString += fmt::format("{:>2} | {}\n", number++, line);
    // The string is built even without a text to show it, so LogString() works either way.
    if (_logText) _logText->SetText(_logString);
}

}  // namespace orbika::samples
