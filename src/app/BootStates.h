#pragma once

#include "core/StateBase.h"

/// From launch to the scripts: launcher, hot update, Lua. Only the scripts enter the server picker.
namespace dischost {

class GameStateLauncher final : public StateBase {
public:
    GameStateLauncher() : StateBase("GameStateLauncher") {}
    void StateEnter(const StateArguments& arguments) override;
};

/// Brings the content up to date, over the frames that follow its entry.
class GameStateHotUpdate final : public StateBase {
public:
    GameStateHotUpdate() : StateBase("GameStateHotUpdate") {}
    void StateEnter(const StateArguments& arguments) override;

    /// The GameManager's current state, if it is this one.
    static std::shared_ptr<GameStateHotUpdate> Current();

    /// Goes on to the scripts, unless a repair has been asked for meanwhile.
    void HotUpdateCompleted();
};

class GameStateLuaState final : public StateBase {
public:
    GameStateLuaState() : StateBase("GameStateLuaState") {}
    /// The state's own module hears of the entry after "Main".
    void StateEnter(const StateArguments& arguments) override;
};

/// The developers' choice of a server.
class GameStateSelectServer final : public StateBase {
public:
    GameStateSelectServer() : StateBase("GameStateSelectServer") {}
    void StateEnter(const StateArguments& arguments) override;
};

/// Lets every state machine make these, whichever launcher runs.
void InstallBootStates();

/// Null for a type that is none of the four.
std::shared_ptr<StateBase> CreateBootState(StateType type);

} // namespace dischost
