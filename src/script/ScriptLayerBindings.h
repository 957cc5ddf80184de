#pragma once

namespace dischost {

class Module;

/// The classes that the binding layer itself needs: the root of all engine objects, the logger, lists, maps, events,
/// byte arrays and tasks. A host function that returns a Task gives the scripts something for `Engine.Task.Start`.
void BindScriptLayer(const Module& globals);

} // namespace dischost
