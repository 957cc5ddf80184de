#include "engine/base/MemoryReserve.h"

#include <atomic>
#include <cstddef>
#include <new>

namespace dischost {
namespace {

/// Enough to destroy what the largest scene makes, with the lists that doing so takes, and to log why.
constexpr std::size_t kReserveBytes = std::size_t{32} << 20;

std::atomic<char*> reserve{nullptr};

void GiveBack()
{
    delete[] reserve.exchange(nullptr);
    throw std::bad_alloc();
}

} // namespace

void MemoryReserve::Refill()
{
    if (reserve.load(std::memory_order_relaxed))
        return;
    std::set_new_handler(nullptr);
    char* room = new (std::nothrow) char[kReserveBytes];
    if (!room)
        return;
    delete[] reserve.exchange(room);
    std::set_new_handler(&GiveBack);
}

const char* MemoryReserve::Explain(const std::exception& failure)
{
    return dynamic_cast<const std::bad_alloc*>(&failure) ? "there is not enough memory" : failure.what();
}

} // namespace dischost
