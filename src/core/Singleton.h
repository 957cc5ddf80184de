#pragma once

#include "engine/base/Global.h"

namespace dischost {

/// The base of a class with one instance, which is made on first use, from any thread.
template <class T>
class Singleton {
public:
    static T& Instance() { return Global<T>(); }
};

} // namespace dischost
