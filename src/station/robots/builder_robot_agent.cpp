/*
 * Moves robots between a free and a busy list, while _pool keeps all of them, in play or not.
 * Initialize has to come first; InitBotAiQueue then fills the free list.
 */
#include "station/robots/builder_robot_agent.h"

#include "engine/scene/scene_object.h"

namespace orbika::station {

void BuilderRobotAgent::Initialize(std::vector<Ref<SceneObject>> robots, int activeCount, int maxCount) {
    _botsAvailable = activeCount;
    _maxBots = maxCount;
    _pool.clear();
    for (const Ref<SceneObject>& robot : robots) {
        robot->SetActive(false);
        _pool.push_back(robot->GetComponent<AbstractAI>());
    }
}

void BuilderRobotAgent::InitBotAiQueue() {
    for (const Ref<AbstractAI>& robot : _pool) {
        // With 3 available and 1 busy, robots join until _free holds 2, so calling this again adds
        // none.
        if (std::ssize(_free) >= FreeBotsCount()) break;
        if (std::ranges::count(_free, robot) > 0 || std::ranges::count(_busy, robot) > 0) continue;
        _free.push_back(robot);
        robot->GetObject().SetActive(true);
        robot->Init();
    }
}

void BuilderRobotAgent::AddBot() {
    if (_botsAvailable >= _maxBots) return;
    ++_botsAvailable;
    InitBotAiQueue();
    Notify();
}

bool BuilderRobotAgent::TryGetBot(Ref<AbstractAI>& robot) {
    robot = nullptr;
    if (_free.empty()) return false;
    robot = _free.back();
    _free.pop_back();
    _busy.push_back(robot);
    Notify();
    return true;
}

void BuilderRobotAgent::ReleaseBot(const Ref<AbstractAI>& robot) {
    // Only a busy robot can come back, so a second release cannot list it twice.
    if (std::erase(_busy, robot) == 0) return;
    _free.push_back(robot);
    Notify();
}

}  // namespace orbika::station
