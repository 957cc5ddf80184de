#pragma once

#include "engine/base/Enum.h"

namespace dischost {

/// The boot states. Scripts and stored data know them by these numbers.
enum class StateType {
    GAME_STATE_LAUNCHER = 1,
    GAME_STATE_LUA_STATE = 2,
    GAME_STATE_HOT_UPDATE = 3,
    GAME_STATE_SELECT_SERVER = 4,
    NONE = 1000,
};
DISCHOST_ENUM(StateType, GAME_STATE_LAUNCHER, GAME_STATE_LUA_STATE, GAME_STATE_HOT_UPDATE, GAME_STATE_SELECT_SERVER,
              NONE)

} // namespace dischost
