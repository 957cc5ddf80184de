#pragma once

#include "script/Module.h"

/// Each area of the binding table, in the file of its name. All get the global table.
namespace dischost {

void BindScene(const Module& globals);
void BindRender(const Module& globals);

} // namespace dischost
