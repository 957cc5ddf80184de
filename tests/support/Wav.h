/*
 * Builds the 44-byte header and the samples of an uncompressed WAV file in memory.
 */
#pragma once

#include <cstdint>
#include <string>

namespace dischost {

/// A mono 16-bit WAV file whose samples all have one level.
inline std::string WavFile(int samples, std::int16_t level, int sampleRate = 44100)
{
    const auto number = [](std::uint32_t value, int bytes) {
        std::string text;
        // Low byte first, as RIFF wants: 44100 becomes 0x44, 0xAC, 0, 0.
        for (int i = 0; i < bytes; ++i)
            text += static_cast<char>(value >> 8 * i);
        return text;
    };
    // The RIFF size leaves out its own first 8 bytes: 100 samples give 236, with 200 of data.
    std::string file = "RIFF" + number(36 + samples * 2, 4) + "WAVEfmt " + number(16, 4) + number(1, 2) + number(1, 2) +
                       number(sampleRate, 4) + number(sampleRate * 2, 4) + number(2, 2) + number(16, 2) + "data" +
                       number(samples * 2, 4);
    for (int i = 0; i < samples; ++i)
        file += number(level, 2);
    return file;
}

} // namespace dischost
