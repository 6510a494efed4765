/*
 * Turns a resource's nodes into a rate and pays out what they gather. Nodes are sorted into
 * earners, multipliers and write-offs; a change in one leads to RecalculateIncome, which gives the
 * active earners the IncomePerTick that their own ticks deposit. OnTick charges the write-offs,
 * pays the automatic nodes that are due and then lets the active earners count. Manual nodes are
 * paid through their withdraw event instead.
 */
#include "balance/api/resource_processor.h"

#include <cmath>

namespace orbika::balance {
namespace {

bool IsActiveNode(const IIncomeNode& node) { return node.CurrentState() == ENodeState::Active; }

// The node's state is not looked at, so inactive nodes count in the sum too.
double SumOf(const AResourceProcessor::Nodes& nodes, double (IIncomeNode::*value)() const) {
    double sum = 0;
    for (const auto& node : nodes) sum += (*node.*value)();
    return sum;
}

}  // namespace

// The deposit timer serves as the delay of nodes that bring none, so it must be set before nodes
// are added.
void AResourceProcessor::SetConfiguration(double depositTimer, double /*tickInterval*/) {
    _depositInterval = depositTimer;
}

// Nodes

void AResourceProcessor::AddIncomeNode(const std::shared_ptr<IIncomeNode>& node) {
    // Drops earlier subscriptions first, or a node added again would be handled twice for one
    // event.
    Detach(*node);
    node->OnNodeModifiedHandler.Add(this, &AResourceProcessor::RecalculateIncome);
    node->OnWithdrawHandler.Add(this, &AResourceProcessor::OnWithdrawNodeEvent);

    // Must come before RecalculateIncome, which divides by the delay.
    if (node->WithdrawDelay() <= 0) node->SetWithdrawDelay(static_cast<float>(_depositInterval));
    // Overwrites the countdown, so a saved one has to be taken up after the node is added.
    node->TimeToDeposit = node->WithdrawDelay();
    ListFor(*node).push_back(node);
    RecalculateIncome();
}

void AResourceProcessor::RemoveIncomeNode(const std::shared_ptr<IIncomeNode>& node) {
    Detach(*node);
    // Finds the node only while IsMultiplicator and IsPreface answer as they did when it was
    // added.
    std::erase(ListFor(*node), node);
    RecalculateIncome();
}

void AResourceProcessor::AddIncomeNodes(const Nodes& nodes) {
    for (const auto& node : nodes) {
        node->OnNodeModifiedAction.Remove(this, &AResourceProcessor::RecalculateIncome);
        node->OnNodeModifiedAction.Add(this, &AResourceProcessor::RecalculateIncome);
        ListFor(*node).push_back(node);
        // Such a node both scales the rate and is charged, so it stands in two lists.
        if (node->IsMultiplicator() && node->IsPreface()) _resourceWriteOffNodes.push_back(node);
    }
    RecalculateIncome();
}

AResourceProcessor::Nodes& AResourceProcessor::ListFor(const IIncomeNode& node) {
    if (node.IsMultiplicator()) return _incomeMultiplicationNodes;
    return node.IsPreface() ? _resourceWriteOffNodes : _incomeAccumulationNodes;
}

void AResourceProcessor::Detach(IIncomeNode& node) {
    node.OnNodeModifiedHandler.Remove(this, &AResourceProcessor::RecalculateIncome);
    node.OnWithdrawHandler.Remove(this, &AResourceProcessor::OnWithdrawNodeEvent);
}

// The rate

void AResourceProcessor::RecalculateIncome() {
    double sum = 0;
    for (const auto& node : _incomeAccumulationNodes) {
        if (!IsActiveNode(*node)) continue;
        // A weight of 120 over a delay of 60 with a bonus of 1.5 gives 3 per tick.
        node->IncomePerTick = node->GetWeight() / node->WithdrawDelay() * node->BonusWeightMultiplicator();
        sum += node->IncomePerTick;
    }
    for (const auto& node : _incomeMultiplicationNodes) {
        // Multipliers scale the sum alone: earners of 3 and 1 under a multiplier of 2 make 8,
        // while their own IncomePerTick stays 3 and 1.
        if (IsActiveNode(*node)) sum *= node->GetWeight() * node->BonusWeightMultiplicator();
    }
    _incomePerTick = sum;
    OnIncomeChangeHandler.Invoke(*this, {_resourceId, GetResourcePerDepositTimer()});
}

double AResourceProcessor::GetResourcePerDepositTimer() const {
    // Rounds down after the costs: 0.5 per tick over 60, less 10.5, gives 19.
    return std::floor(_incomePerTick * _depositInterval - SumOf(_resourceWriteOffNodes, &IIncomeNode::Value));
}

// An offline value of 120 with an intention of 1 and a delay of 60 is 2 per tick; a modifier of
// 0.5 makes it 1. Inactive earners take inactiveValue instead, and drop out when it is not
// positive.
double AResourceProcessor::GetOfflineIncomePerTick(float modifier, float inactiveValue, float offlineModifier) const {
    double sum = 0;
    for (const auto& node : _incomeAccumulationNodes) {
        if (!IsActiveNode(*node) && inactiveValue <= 0) continue;
        double rate = node->OfflineValue() * node->IntentionVector() / node->WithdrawDelay();
        rate *= IsActiveNode(*node) ? modifier : inactiveValue;
        if (node->IsOfflineModified && offlineModifier > 0) rate *= offlineModifier;
        sum += rate;
    }
    for (const auto& node : _incomeMultiplicationNodes) {
        if (IsActiveNode(*node)) sum *= node->GetWeight();
    }
    return sum;
}

double AResourceProcessor::GetResourcePerTick() const { return SumOf(_incomeAccumulationNodes, &IIncomeNode::Value); }

double AResourceProcessor::GetResourcePredictedPerTick() const {
    return SumOf(_incomeAccumulationNodes, &IIncomeNode::PredictedValue);
}

double AResourceProcessor::GetOfflineResourcePerTick() const {
    return SumOf(_incomeAccumulationNodes, &IIncomeNode::OfflineValue);
}

// The tick

// It walks copies, since what it pays out can lead a listener to add a node.
void AResourceProcessor::OnTick() {
    // Costs come first, so they are met from what was there before this tick's income.
    for (const auto& node : Nodes(_resourceWriteOffNodes)) {
        if (node->CanWriteOff()) OnPrefaceWriteOffForNode(*node);
    }

    _deposit += _incomePerTick;
    _timeToDeposit -= 1;

    for (const auto& node : Nodes(_incomeAccumulationNodes)) {
        if (!IsActiveNode(*node)) continue;
        if (!node->IsManualCollectable && node->TimeToDeposit <= 0) {
            // Must precede OnWithdraw, which empties the deposit. The node then ticks in the same
            // pass, so a cycle of 60 restarts at 59 and loses no tick.
            OnWithdrawPerNode(*node);
            node->OnWithdraw();
        }
        node->OnTick();
    }
}

void AResourceProcessor::OnWithdrawPerNode(IIncomeNode& node) { Credit(node, node.Deposit()); }

void AResourceProcessor::OnWithdrawNodeEvent(IIncomeNode& sender, const ResourceWithdrawEventArgs& e) {
    // The tick has already paid an automatic node.
    if (sender.IsManualCollectable) Credit(sender, e.Amount);
}

void AResourceProcessor::Credit(const IIncomeNode& node, double amount) {
    OnWithdrawHandler.Invoke(*this, {_resourceId, amount});
    AccumulateResource(amount, node.ModuleName, node.ModuleId, node.ModuleLevel);
    _deposit = 0;
}

void AResourceProcessor::OnPrefaceWriteOffForNode(IIncomeNode& node) {
    // A node that cannot be afforded turns active and starts no new wait, so it is tried again at
    // the next tick.
    if (GetResourceAmount() < node.Value() || !node.CanWriteOff()) return node.ChangeState(ENodeState::Active);

    node.ChangeState(ENodeState::Inactive);
    WriteOffResource(node.Value(), node.ModuleId, node.ModuleLevel);
}

}  // namespace orbika::balance
