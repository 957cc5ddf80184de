/*
 * Loads the component's script module at creation, then passes creation and each update on to it.
 */
#include "core/lua/LuaBehaviour.h"

#include "core/lua/LuaFileManager.h"
#include "engine/scene/SceneObject.h"

namespace dischost {

void LuaBehaviour::OnCreate()
{
    luaTable = LuaFileManager::Require(module_);
    luaTable.Call("Awake", &sceneObject());
}

void LuaBehaviour::OnUpdate()
{
    luaTable.Call("Update");
}

} // namespace dischost
