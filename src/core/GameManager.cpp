/*
 * Drives the state machine and then the queued actions in each frame, and folds waiting restart
 * requests into one such action.
 */
#include "core/GameManager.h"

namespace dischost {
namespace {

constexpr unsigned BitOf(RestartKind kind)
{
    return 1u << static_cast<unsigned>(kind);
}

} // namespace

void GameManager::Init(const std::vector<StateBaseConfigure>& gameStates)
{
    stateMachine = std::make_shared<StateMachine>(gameStates);
    stateMachine->ChangeState(defaultGameState);
}

void GameManager::Update()
{
    if (stateMachine)
        stateMachine->Update();
    pump(needDoInMainTheard_);
}

void GameManager::FixedUpdate()
{
    if (stateMachine)
        stateMachine->FixedUpdate();
}

void GameManager::RequestRestart(RestartKind kind)
{
    // A bit already set means that an action is queued and will see this request too.
    if (restartRequests_.fetch_or(BitOf(kind)) != 0)
        return;
    AddActionDoInMainThread([this] {
        // Cleared before `restart` runs, so that a request made during it queues anew. Bits 1 and
        // 2 together give 3, which cleans.
        const bool clean = restartRequests_.exchange(0) & BitOf(RestartKind::CleanCache);
        if (restart)
            restart(clean ? RestartKind::CleanCache : RestartKind::KeepContent);
    });
}

} // namespace dischost
