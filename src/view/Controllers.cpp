/*
 * Hands the operations on cameras and target markers to their script tables by name. The strings
 * must match the functions of the modules.
 */
#include "view/Controllers.h"

#include "script/Convert.h"

namespace dischost {

void ScriptedCamera::MoveByImples(Vec3 v)
{
    luaTable.Call("MoveByImples", v);
}

void ScriptedCamera::SetPositionFromClient(Vec3 v)
{
    luaTable.Call("SetPositionFromClient", v);
}

void ScriptedCamera::RotateAround(Vec3 point, Vec3 axis, float angle)
{
    luaTable.Call("RotateAround", point, axis, angle);
}

// The stored instance needs no clearing here, as its handle reads as absent once the object is
// destroyed.
void GreenCameraController::OnDestroy()
{
    luaTable.Call("OnDestroy");
}

void TargetMarkController::SetPositionFromClient(float x, float y, float z)
{
    luaTable.Call("SetPositionFromClient", x, y, z);
}

void TargetMarkController::ReleaseTouch()
{
    luaTable.Call("ReleaseTouch");
}

void TargetMarkController::OnDestroy()
{
    luaTable.Call("OnDestroy");
}

} // namespace dischost
