/*
 * Decodes arbitrary bytes as a mesh; an exception counts as refusal.
 */
#include "engine/render/Mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size)
{
    try {
        dischost::Mesh::Decode({data, size});
    } catch (const std::exception&) {
    }
    return 0;
}
