/*
 * Decodes the whole sound on construction and refuses an empty result, which keeps length() above
 * zero.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Mixer.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"

namespace dischost {

AudioClip::AudioClip(std::string_view bytes) : samples_(Global<Mixer>().Decode(bytes))
{
    if (samples_.empty())
        Fail("the sound has no samples");
}

} // namespace dischost
