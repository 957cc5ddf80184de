/*
 * Prints the hash of the seeded shots and returns 0 only if it is the pinned one.
 */
#include "physics/support/HillyCourse.h"

#include <cinttypes>
#include <cstdio>

int main()
{
    const std::uint64_t hash = dischost::HashOfSeededShots();
    const bool same = hash == dischost::kPinnedShotHash;
    std::printf("0x%016" PRIX64 "%s\n", hash, same ? "" : " is not the pinned hash");
    return same ? 0 : 1;
}
