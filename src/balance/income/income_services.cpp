#include "balance/income/income_services.h"

#include <algorithm>

#include "balance/api/save_names.h"
#include "engine/records/archive.h"
#include "persistence/api/save_service.h"
#include "persistence/api/time_provider.h"
#include "platform/log.h"

namespace orbika::balance {
namespace {

// Nothing, with an error, for an id that cannot name a file.
std::optional<std::string> NodeSaveKey(const std::string& nodeId) {
    if (IsSafeSaveName(nodeId)) return SaveIncomeNodeData::kSaveKeyPrefix + nodeId;
    Log::Error("IncomeSaveService: node id '{}' cannot name a save!", nodeId);
    return std::nullopt;
}

}  // namespace

void IncomeServiceConfig::Fields(Archive& a) {
    a("TickTimer", TickTimer);
    a("WithdrawPeriod", WithdrawPeriod);
}

void IncomeService::Initialize(const IncomeServiceConfig& config) {
    _isRunning = true;
    _config = config;
    if (config.TickTimer > 0 && config.TickTimer < config.WithdrawPeriod) return;

    _config = {};
    Log::Error(
        "Tick time must be less than WithdrawPeriod. They were changed to the parameters by default. 1s for Tick and "
        "60s for Withdraw");
}

// The first tick comes after two periods.
Routine IncomeService::RunTicks() {
    co_await WaitSeconds(_config.TickTimer);
    do {
        co_await WaitSeconds(_config.TickTimer);
        Tick();
    } while (_isRunning);
}

void IncomeService::Tick() {
    for (const auto& processor : std::vector(_resourcesProcessors)) {
        try {
            processor->OnTick();
        } catch (...) {
            // One listener's failure must not end all income for the rest of the run.
            Log::CurrentException("the income tick of " + processor->ResourceId());
        }
    }
}

bool IncomeService::AddIncomeNode(const std::shared_ptr<IIncomeNode>& node) {
    AResourceProcessor* processor = ProcessorOf(*node, "AddIncomeNode");
    if (processor) processor->AddIncomeNode(node);
    return processor != nullptr;
}

bool IncomeService::RemoveIncomeNode(const std::shared_ptr<IIncomeNode>& node) {
    AResourceProcessor* processor = ProcessorOf(*node, "RemoveIncomeNode");
    if (!processor) return false;
    processor->RemoveIncomeNode(node);
    Log::Info("The Income Node (ResourceIs '{}') was successfully removed from the processor", node->ResourceId());
    return true;
}

bool IncomeService::AddResourceProcessor(const std::shared_ptr<AResourceProcessor>& processor) {
    if (FindProcessor(processor->ResourceId())) {
        Log::Warning("IncomeService: The Resource Processor for the {} already exists.", processor->ResourceId());
        return false;
    }
    processor->OnIncomeChangeHandler.Add(this,
                                         [this](AResourceProcessor& sender, const ResourceIncomeChangeEventArgs& e) {
                                             OnIncomeChangeHandler.Invoke(sender, e);
                                         });
    processor->OnWithdrawHandler.Add(this, [this](AResourceProcessor& sender, const ResourceWithdrawEventArgs& e) {
        OnWithdrawHandler.Invoke(sender, e);
    });
    processor->SetConfiguration(_config.WithdrawPeriod, _config.TickTimer);
    _resourcesProcessors.push_back(processor);
    return true;
}

bool IncomeService::RemoveResourceProcessor(const std::shared_ptr<AResourceProcessor>& processor) {
    processor->OnIncomeChangeHandler.RemoveAll(this);
    processor->OnWithdrawHandler.RemoveAll(this);
    return std::erase(_resourcesProcessors, processor) > 0;
}

double IncomeService::GetResourceIncome(std::string_view resourceId) const {
    const AResourceProcessor* processor = FindProcessor(resourceId);
    return processor ? processor->GetResourcePerDepositTimer() : 0;
}

double IncomeService::GetOfflineResourceIncome(std::string_view resourceId, float activeModeModifier,
                                               float inactiveNodeModifier, float offlineNodeModifier) const {
    const AResourceProcessor* processor = FindProcessor(resourceId);
    if (!processor) return 0;
    return processor->GetOfflineIncomePerTick(activeModeModifier, inactiveNodeModifier, offlineNodeModifier) *
           processor->DepositInterval();
}

double IncomeService::GetResourceIncomePerTick(std::string_view resourceId) const {
    const AResourceProcessor* processor = FindProcessor(resourceId);
    return processor ? processor->GetResourcePerTick() : 0;
}

double IncomeService::GetResourcePredictedIncomePerTick(std::string_view resourceId) const {
    const AResourceProcessor* processor = FindProcessor(resourceId);
    return processor ? processor->GetResourcePredictedPerTick() : 0;
}

AResourceProcessor* IncomeService::FindProcessor(std::string_view resourceId) const {
    const auto found = std::ranges::find(_resourcesProcessors, resourceId, &AResourceProcessor::ResourceId);
    return found == _resourcesProcessors.end() ? nullptr : found->get();
}

AResourceProcessor* IncomeService::ProcessorOf(const IIncomeNode& node, std::string_view operation) const {
    if (AResourceProcessor* processor = FindProcessor(node.ResourceId())) return processor;

    std::string available = _resourcesProcessors.empty() ? "\nnone" : "";
    for (const auto& processor : _resourcesProcessors) available += "\n-" + processor->ResourceId();
    Log::Error(
        "IncomeService:{}: No Resource Processor were found for given Income Node (ResourceId '{}'). Available "
        "resource "
        "processors:{}",
        operation, node.ResourceId(), available);
    return nullptr;
}

void IncomeSaveService::Initialize(persistence::ISaveService& saveService) { _saves = saveService; }

void IncomeSaveService::Save(const IIncomeNode& node) {
    if (const auto key = NodeSaveKey(node.NodeId())) {
        // Time away rewinds a countdown past its end until the next tick deposits. It is due at that tick, as with a
        // second left; nothing left would read as no countdown saved, which waits the whole delay again.
        // A full node that holds the stack that was counting writes that; a node that counts holds none.
        const float timeLeft = node.HeldTimeToDeposit > 0 ? node.HeldTimeToDeposit
                               : node.TimeToDeposit < 0   ? std::min(1.0f, std::max(node.WithdrawDelay(), 0.0f))
                                                          : node.TimeToDeposit;
        _saves->Save(SaveIncomeNodeData{node.NodeId(), node.Deposit(), node.Stacks(), timeLeft,
                                        std::max(node.WithdrawDelay(), 0.f), node.StacksLimitWithCrew},
                     *key);
    }
}

std::optional<SaveIncomeNodeData> IncomeSaveService::Load(const std::string& nodeId, int mostStacks) {
    const auto key = NodeSaveKey(nodeId);
    auto saved = key ? _saves->Load<SaveIncomeNodeData>(*key) : std::nullopt;
    if (!saved) return std::nullopt;
    // Gathered under a published limit that has gone since, as the game wrote them: held without a word, the deposit
    // waiting as it was.
    HoldToRangeGatheredUnder(saved->Stacks, Range{0, std::max(mostStacks, 0)}, saved->StacksLimit, *key + ": Stacks");
    // A countdown past its end, which time away left and an earlier build wrote as it stood, is due at the next tick,
    // as the writer writes it now, without a word: held to none, it waited a whole cycle again.
    if (saved->CycleDuration > 0 && saved->TimeToDeposit < 0) {
        saved->TimeToDeposit = std::min(1.0f, saved->CycleDuration);
    }
    if (saved->CycleDuration > 0)
        persistence::CapTimeLeft(saved->TimeToDeposit, saved->CycleDuration, *key + ": TimeToDeposit",
                                 persistence::LengthOf::Record);
    return saved;
}

}  // namespace orbika::balance
