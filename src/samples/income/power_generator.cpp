/*
 * Describes converters as lists of income nodes and ties the outputs of each paired one to its
 * input. The module waits for the income service, builds three converters and adds their nodes one
 * by one. From then on a state change of an ore node comes back to its converter, which switches
 * its output nodes on or off. Each converter has its own ore node, so one can stand still while
 * another produces.
 */
#include "samples/income/power_generator.h"

#include <fmt/format.h>

#include "platform/log.h"
#include "samples/income/station_resources.h"

namespace orbika::samples {
namespace {

using balance::ENodeState;

// Makes a node for resource T. The value is positive either way; the intention gives the
// direction, 1 to pay it out and -1 to take it as a write-off, which is what IsPreface() tells
// apart.
template <class T>
std::shared_ptr<balance::IIncomeNode> Node(double value, double intention, framework::ILoggerService& logger) {
    return std::make_shared<balance::IncomeNode<T>>(value, intention, "", "", 0, false, logger);
}

}  // namespace

// Call this after _nodes is filled, since it subscribes only to the nodes it finds there.
void PairedConverter::Pair() {
    for (const auto& node : _nodes) {
        if (node->IsPreface()) node->OnNodeModifiedHandler.Add(this, &PairedConverter::OnInputStateChanged);
    }
}

void PairedConverter::OnInputStateChanged(balance::IIncomeNode& sender,
                                          const balance::IncomeNodeChangeEventArgs& args) {
    // Only the first write-off decides, and events from another one are dropped. In the list
    // power, oxygen, ore that is the ore node, so the order of outputs and input does not matter.
    const auto first = std::ranges::find_if(_nodes, [](const auto& node) { return node->IsPreface(); });
    if (first == _nodes.end() || first->get() != &sender) return;

    // Just charged (Inactive) runs the outputs; short of input (Active) stops them.
    const ENodeState outputs = args.NodeState == ENodeState::Inactive ? ENodeState::Active : ENodeState::Inactive;
    // Outputs were not subscribed in Pair, so changing their state does not lead back into this
    // handler.
    for (const auto& node : _nodes) {
        if (!node->IsPreface()) node->ChangeState(outputs);
    }
}

Ore2PowerOxygenConverter::Ore2PowerOxygenConverter(framework::ILoggerService& logger) {
    _nodes = {Node<PowerResource>(10, 1, logger), Node<OxygenResource>(1, 1, logger), Node<OreResource>(1, -1, logger)};
    Pair();
}

Ore2PowerConverter::Ore2PowerConverter(framework::ILoggerService& logger) {
    _nodes = {Node<PowerResource>(10, 1, logger), Node<OreResource>(1, -1, logger)};
    Pair();
}

Ore2SoftCurrencyConverter::Ore2SoftCurrencyConverter(framework::ILoggerService& logger) {
    _nodes = {Node<balance::SoftCurrency>(10000, 1, logger), Node<OreResource>(1, -1, logger)};
    Pair();
}

// This derives from AConverter because it has two write-offs: the pairing listens to one input and
// would take no notice of whether the second was paid.
OreOxygen2PowerSoftCurrencyConverter::OreOxygen2PowerSoftCurrencyConverter(framework::ILoggerService& logger) {
    _nodes = {Node<balance::SoftCurrency>(100, 1, logger), Node<PowerResource>(100, 1, logger),
              Node<OreResource>(5, -1, logger), Node<OxygenResource>(10, -1, logger)};
}

OreOxygen2SoftCurrencyConverter::OreOxygen2SoftCurrencyConverter(framework::ILoggerService& logger) {
    _nodes = {Node<balance::SoftCurrency>(11222, 1, logger), Node<OreResource>(2, -1, logger),
              Node<OxygenResource>(1, -1, logger)};
}

void PowerGeneratorModule::Start() {
    // A view given to the constructor wins over the one on this object. With neither, the module
    // still produces but hears of no upgrades.
    if (!_upgradableView) _upgradableView = GetObject().GetComponent<balance::UpgradableView>();
    if (_upgradableView) _upgradableView->OnSkinUpdated.Add(this, &PowerGeneratorModule::OnUpgrade);
    StartRoutine(WaitForIncome());
}

Routine PowerGeneratorModule::WaitForIncome() {
    while (!_incomeService->IsRunning()) co_await NextFrame();
    // Nodes are added only once the service runs. If it already does, no frame is waited for.
    OnInitialized();
}

void PowerGeneratorModule::OnInitialized() {
    // The module keeps the converters as well as handing out their nodes, because the link from
    // input to outputs lives in the converter and not in the nodes.
    _productionUnits = {std::make_shared<Ore2PowerOxygenConverter>(*_logger),
                        std::make_shared<Ore2PowerConverter>(*_logger),
                        std::make_shared<Ore2SoftCurrencyConverter>(*_logger)};
    for (const auto& converter : _productionUnits) {
        for (const auto& node : converter->OperationNodes()) _incomeService->AddIncomeNode(node);
    }
}

void PowerGeneratorModule::OnUpgrade(int skinNumber) {
    Log::Info("PowerGeneratorModule[Upgrade]: Level:{}", skinNumber);
    // The converters here inherit an empty OnUpgrade, so a new level changes the skin and leaves
    // the rates alone. Before OnInitialized the list is empty and only the log line is written.
    for (const auto& converter : _productionUnits) converter->OnUpgrade();
}

}  // namespace orbika::samples
