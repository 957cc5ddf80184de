/*
 * Decodes arbitrary bytes as a shader under a GlobalScope; an exception counts as refusal.
 */
#include "engine/base/Global.h"
#include "engine/render/Shader.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size)
{
    const dischost::GlobalScope globals;
    try {
        dischost::Shader::Decode({data, size});
    } catch (const std::exception&) {
    }
    return 0;
}
