/*
 * Works out, without decoding the audio, an upper bound on the samples that a sound file yields at
 * the mixer's rate. The first bytes choose the WAV, Ogg or MP3 path, which counts frames and
 * converts them through `AtMixerRate`. The Ogg path goes deepest: `OggSamples` joins page segments
 * into packets per stream, `VorbisStream` tells the packets apart by their order, and
 * `SetupReader` parses the third through `BitReader`. Its fields are read strictly in sequence,
 * and the lists read earlier bound the references that come later. Bad input ends in `Fail`.
 */
#include "engine/audio/SoundHeaders.h"

#include "engine/audio/AudioClip.h"
#include "engine/base/Error.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <optional>
#include <vector>

namespace dischost {
namespace {

// Joins up to four bytes, lowest first: 44 ac 00 00 becomes 0xac44, or 44100. The index is not
// checked, so callers make sure that the bytes are there.
std::uint32_t Little(std::string_view bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

/// The frames that `frames` at `rate` become at the mixer's rate, counted in samples of both channels.
std::uint64_t AtMixerRate(std::uint64_t frames, std::uint64_t rate)
{
    // The rate is a divisor below. The extra frame there makes up for what the whole-number
    // division drops, so the result stays an upper bound.
    if (rate == 0)
        Fail("the sample rate is 0");
    // The frames cannot exceed the file's bits, so this does not overflow.
    return (frames * AudioClip::kSampleRate / rate + 1) * AudioClip::kChannels;
}

// WAV

std::uint64_t WavSamples(std::string_view bytes)
{
    if (bytes.size() < 12 || bytes.substr(8, 4) != "WAVE")
        Fail("the WAV header is damaged");
    std::optional<std::uint32_t> format, channels, rate, blockAlign, sampleBits;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = Little(bytes, at + 4, 4);
        const std::uint64_t present = std::min<std::uint64_t>(size, bytes.size() - at - 8);
        if (id == "fmt ") {
            if (present < 16)
                Fail("the WAV format chunk is too short");
            constexpr std::uint32_t kExtensible = 0xfffe;
            format = Little(bytes, at + 8, 2);
            channels = Little(bytes, at + 10, 2);
            rate = Little(bytes, at + 12, 4);
            blockAlign = Little(bytes, at + 20, 2);
            sampleBits = Little(bytes, at + 22, 2);
            // An extensible format names the real one in the first bytes of its subformat. Without it, it counts
            // as compressed, which reckons with the most samples.
            if (*format == kExtensible)
                format = present >= 26 ? Little(bytes, at + 32, 2) : kExtensible;
        } else if (id == "data") {
            // The format fields are set together, so testing one stands for all. The format chunk
            // has to precede the data, and zero channels or a zero block size would be divisors
            // below.
            if (!format || *channels == 0 || *blockAlign == 0)
                Fail("the WAV data comes without a sound format");
            // The decoder sets aside what the chunk claims before it reads a byte.
            if (size > present)
                Fail("the WAV data claims {} bytes, and the file holds {}", size, present);
            constexpr std::uint32_t kPcm = 1, kFloat = 3;
            // A frame of plain samples has the block size or the samples' size, whichever is the smaller.
            const std::uint64_t frameBytes =
                std::min<std::uint64_t>(*blockAlign, std::uint64_t{*channels} * std::max(1u, *sampleBits / 8));
            // Compressed formats take at least four bits a sample.
            const bool plain = *format == kPcm || *format == kFloat;
            // With 16-bit stereo in blocks of 4 bytes, 4000 bytes are 1000 frames. Compressed data
            // counts two samples a byte, so 4000 bytes in stereo are reckoned as 4000 frames.
            const std::uint64_t frames = plain ? present / frameBytes : present * 2 / *channels;
            return AtMixerRate(frames, *rate);
        }
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    Fail("the WAV file holds no sound");
}

// Ogg Vorbis

/// The checksum of an Ogg page.
std::uint32_t PageCrc(std::string_view page)
{
    // Built once, on the first call. Entry i is what the byte i becomes after eight shifts through
    // the polynomial, highest bit first, so the loop below takes a whole byte at a step.
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int j = 0; j < 8; ++j)
                r = r & 0x80000000u ? r << 1 ^ 0x04c11db7u : r << 1;
            entries[i] = r;
        }
        return entries;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        // The checksum field itself counts as zeros.
        const auto byte = i >= 22 && i < 26 ? 0 : static_cast<std::uint8_t>(page[i]);
        crc = crc << 8 ^ table[(crc >> 24 ^ byte) & 0xff];
    }
    return crc;
}

/// Bits in the order in which Vorbis packs them: from the lowest bit of each byte on.
class BitReader {
public:
    explicit BitReader(std::string_view bytes) : bytes_(bytes) {}

    // From the byte 0xb4 (10110100), `Read(3)` gives 4 and the next `Read(5)` gives 22. Reading 0
    // bits gives 0 and moves nothing. Reading past the end fails, which also bounds the loops
    // whose counts come from the file.
    std::uint32_t Read(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++position_) {
            if (position_ >= bytes_.size() * 8)
                Fail("the Vorbis setup header ends early");
            value |= static_cast<std::uint32_t>(bytes_[position_ / 8] >> (position_ % 8) & 1) << i;
        }
        return value;
    }

    bool Flag() { return Read(1) != 0; }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

// The bits needed to write `value` itself: 0 for 0, 2 for 3 and 3 for 4.
int BitsFor(std::uint32_t value)
{
    return std::bit_width(value);
}

struct Codebook {
    std::uint32_t dimensions = 0, entries = 0;
    bool hasValues = false;
};

/// The largest r for which r to the power of `dimensions` is at most `entries`.
std::uint64_t LatticeValues(std::uint32_t entries, std::uint32_t dimensions)
{
    // Tries r + 1 until its power exceeds `entries`: for 81 entries in 4 dimensions, 3^4 = 81
    // still fits and 4^4 = 256 does not, so the result is 3. `dimensions` must not be 0, as the
    // power would then stay at 1 and the search would not end.
    std::uint64_t r = 0;
    for (;; ++r) {
        std::uint64_t power = 1;
        for (std::uint32_t i = 0; i < dimensions && power <= entries; ++i)
            power *= r + 1;
        if (power > entries)
            return r;
    }
}

Codebook ReadCodebook(BitReader& bits)
{
    if (bits.Read(24) != 0x564342)
        Fail("a Vorbis codebook is damaged");
    Codebook book;
    book.dimensions = bits.Read(16);
    book.entries = bits.Read(24);
    // The decoders step through a book's values by its dimensions, and stand still or divide by zero at none.
    if (book.dimensions == 0 || book.entries == 0)
        Fail("a Vorbis codebook has no dimensions or no entries");
    // The decoder builds a prefix code from the lengths of the codewords. Where they are no whole code it gives up
    // on that book and leaves it empty, with no dimensions, and a later packet divides by them.
    std::uint64_t codeSpace = 0, used = 0;
    // Code space is counted in units of 2^-32, so a codeword of length 1 takes half of it, 2^31.
    // Lengths 1, 2 and 2 add up to exactly 2^32, a whole code; 1, 1 and 2 would overfill it.
    const auto addCodeword = [&](std::uint32_t length) {
        codeSpace += std::uint64_t{1} << (32 - length);
        ++used;
    };
    if (bits.Flag()) {
        // An ordered book lists, for each length in turn, how many codewords have it. The count is
        // as wide as the entries left require: 5 left take 3 bits, which can also say 6 or 7,
        // hence the check.
        std::uint32_t length = bits.Read(5) + 1;
        for (std::uint32_t entry = 0; entry < book.entries; ++length) {
            const std::uint32_t count = bits.Read(BitsFor(book.entries - entry));
            if (count > 0 && (length > 32 || count > book.entries - entry))
                Fail("a Vorbis codebook's lengths are damaged");
            for (std::uint32_t i = 0; i < count; ++i)
                addCodeword(length);
            entry += count;
        }
    } else {
        const bool sparse = bits.Flag();
        for (std::uint32_t entry = 0; entry < book.entries; ++entry)
            if (!sparse || bits.Flag())
                addCodeword(bits.Read(5) + 1);
    }
    // A single codeword is the one code that need not fill the code space.
    if (used > 1 && codeSpace != std::uint64_t{1} << 32)
        Fail("a Vorbis codebook's lengths are no prefix code");
    const std::uint32_t lookup = bits.Read(4);
    if (lookup > 2)
        Fail("a Vorbis codebook has an unknown lookup type");
    if (lookup != 0) {
        bits.Read(32);
        bits.Read(32);
        const int valueBits = static_cast<int>(bits.Read(4)) + 1;
        bits.Read(1);
        const std::uint64_t values =
            lookup == 1 ? LatticeValues(book.entries, book.dimensions) : std::uint64_t{book.entries} * book.dimensions;
        if (values == 0)
            Fail("a Vorbis codebook has no values");
        // The number of values can go far beyond what a packet holds, but each takes at least one
        // bit, so the loop ends with the packet at the latest.
        for (std::uint64_t i = 0; i < values; ++i)
            bits.Read(valueBits);
        book.hasValues = true;
    }
    return book;
}

// An instance reads one packet, once, as the bit position and the gathered lists carry over from
// step to step. `channels` must not be 0, since `ReadMapping` subtracts one from it.
class SetupReader {
public:
    SetupReader(std::string_view packet, std::uint32_t channels) : bits_(packet), channels_(channels) {}

    void Read()
    {
        for (const char expected : std::string_view("\x05vorbis"))
            if (bits_.Read(8) != static_cast<std::uint8_t>(expected))
                Fail("the Vorbis setup header is missing");
        for (std::uint32_t count = bits_.Read(8) + 1; count > 0; --count)
            books_.push_back(ReadCodebook(bits_));
        for (std::uint32_t count = bits_.Read(6) + 1; count > 0; --count)
            if (bits_.Read(16) != 0)
                Fail("the Vorbis setup header is damaged");
        // The order is that of the bits, and it also serves the checks: mappings refer to floors
        // and residues, and modes to mappings, so those counts must be known by then.
        ReadList(floors_, &SetupReader::ReadFloor);
        ReadList(residues_, &SetupReader::ReadResidue);
        ReadList(mappings_, &SetupReader::ReadMapping);
        std::uint32_t modes = 0;
        ReadList(modes, &SetupReader::ReadMode);
        if (!bits_.Flag())
            Fail("the Vorbis setup header is damaged");
    }

private:
    void ReadList(std::uint32_t& count, void (SetupReader::*read)())
    {
        count = bits_.Read(6) + 1;
        for (std::uint32_t i = 0; i < count; ++i)
            (this->*read)();
    }

    // Also called just for its check, with the result dropped. The reference stays valid because
    // `books_` no longer grows once the floors are being read.
    const Codebook& Book(std::uint32_t index) const
    {
        if (index >= books_.size())
            Fail("the Vorbis setup header names a codebook that it lacks");
        return books_[index];
    }

    void ReadFloor()
    {
        const std::uint32_t type = bits_.Read(16);
        if (type == 0) {
            const std::uint32_t order = bits_.Read(8), rate = bits_.Read(16), barks = bits_.Read(16);
            bits_.Read(6);
            bits_.Read(8);
            if (order == 0 || rate == 0 || barks == 0)
                Fail("a Vorbis floor is damaged");
            for (std::uint32_t books = bits_.Read(4) + 1; books > 0; --books)
                Book(bits_.Read(8));
        } else if (type == 1) {
            ReadFloorCurve();
        } else {
            Fail("a Vorbis floor has an unknown type");
        }
    }

    void ReadFloorCurve()
    {
        // Partitions only name classes, and the highest name decides how many class records
        // follow: partitions 0, 2 and 1 lead to three. Without partitions there are none.
        std::vector<std::uint32_t> partitionClasses(bits_.Read(5));
        std::uint32_t classes = 0;
        for (std::uint32_t& partitionClass : partitionClasses)
            classes = std::max(classes, (partitionClass = bits_.Read(4)) + 1);
        std::vector<std::uint32_t> dimensions(classes);
        for (std::uint32_t& classDimensions : dimensions) {
            classDimensions = bits_.Read(3) + 1;
            const std::uint32_t subclasses = bits_.Read(2);
            if (subclasses != 0)
                Book(bits_.Read(8));
            // A class with s subclass bits has 2^s book fields. They are stored plus one, so 0
            // stands for no book and 5 for book 4.
            for (std::uint32_t j = 0; j < 1u << subclasses; ++j)
                if (const std::uint32_t book = bits_.Read(8); book != 0)
                    Book(book - 1);
        }
        bits_.Read(2);
        const int rangeBits = static_cast<int>(bits_.Read(4));
        // Both ends of the curve, and at most 63 points between.
        std::vector<std::uint32_t> points{0, 1u << rangeBits};
        for (const std::uint32_t partitionClass : partitionClasses)
            for (std::uint32_t j = 0; j < dimensions[partitionClass]; ++j)
                points.push_back(bits_.Read(rangeBits));
        // Sorting puts equal points side by side, so one pass finds duplicates. Two points at one
        // position would leave the decoder no distance to interpolate over.
        std::ranges::sort(points);
        if (points.size() > 65 || std::ranges::adjacent_find(points) != points.end())
            Fail("a Vorbis floor's points are damaged");
    }

    void ReadResidue()
    {
        if (bits_.Read(16) > 2)
            Fail("a Vorbis residue has an unknown type");
        const std::uint32_t begin = bits_.Read(24), end = bits_.Read(24);
        bits_.Read(24);
        const std::uint32_t classifications = bits_.Read(6) + 1;
        const Codebook& classBook = Book(bits_.Read(8));
        if (begin > end)
            Fail("a Vorbis residue is damaged");
        // The decoder reads the classes of several partitions as one entry of the class book.
        std::uint64_t combinations = 1;
        // With 10 classifications and a class book of 2 dimensions, 100 combinations have to fit
        // in the entries. Failing at the first excess also keeps the product from overflowing.
        for (std::uint32_t i = 0; i < classBook.dimensions; ++i)
            if ((combinations *= classifications) > classBook.entries)
                Fail("a Vorbis residue's class book is too small");
        std::vector<std::uint32_t> cascades(classifications);
        for (std::uint32_t& cascade : cascades) {
            cascade = bits_.Read(3);
            if (bits_.Flag())
                cascade |= bits_.Read(5) << 3;
        }
        // The masks of all classes come before the first book number, hence a second loop. A set
        // bit means that the class has a book for that pass.
        for (const std::uint32_t cascade : cascades)
            for (int pass = 0; pass < 8; ++pass)
                if (cascade >> pass & 1)
                    if (!Book(bits_.Read(8)).hasValues)
                        Fail("a Vorbis residue uses a codebook without values");
    }

    void ReadMapping()
    {
        if (bits_.Read(16) != 0)
            Fail("a Vorbis mapping has an unknown type");
        const std::uint32_t submaps = bits_.Flag() ? bits_.Read(4) + 1 : 1;
        // Just wide enough for the highest channel number: 6 channels need 3 bits, which can also
        // say 6 or 7, so the numbers are checked below. In mono both read as 0, and coupling is
        // refused.
        const int channelBits = BitsFor(channels_ - 1);
        if (bits_.Flag()) {
            for (std::uint32_t steps = bits_.Read(8) + 1; steps > 0; --steps) {
                const std::uint32_t magnitude = bits_.Read(channelBits), angle = bits_.Read(channelBits);
                if (magnitude == angle || magnitude >= channels_ || angle >= channels_)
                    Fail("a Vorbis mapping couples channels wrongly");
            }
        }
        if (bits_.Read(2) != 0)
            Fail("a Vorbis mapping is damaged");
        // With a single submap the header holds no channel assignments, and reading them would put
        // everything after out of step.
        if (submaps > 1)
            for (std::uint32_t channel = 0; channel < channels_; ++channel)
                if (bits_.Read(4) >= submaps)
                    Fail("a Vorbis mapping is damaged");
        for (std::uint32_t submap = 0; submap < submaps; ++submap) {
            bits_.Read(8);
            if (bits_.Read(8) >= floors_ || bits_.Read(8) >= residues_)
                Fail("a Vorbis mapping names a floor or residue that the header lacks");
        }
    }

    void ReadMode()
    {
        // The bit tells whether the mode uses the long block. It is not kept, since `OggSamples`
        // reckons each audio packet as a long one.
        bits_.Read(1);
        if (bits_.Read(16) != 0 || bits_.Read(16) != 0 || bits_.Read(8) >= mappings_)
            Fail("a Vorbis mode is damaged");
    }

    BitReader bits_;
    std::uint32_t channels_;
    std::vector<Codebook> books_;
    std::uint32_t floors_ = 0, residues_ = 0, mappings_ = 0;
};

/// One logical stream of an Ogg file.
struct VorbisStream {
    std::string packet; ///< the one being gathered
    int headers = 0;
    std::uint32_t channels = 0, rate = 0, longBlock = 0;
    std::uint64_t audioPackets = 0;

    // Runs once per completed packet. The identification has to come first, since its channel
    // count feeds the setup; the second packet, the comments, is passed over unread; the third is
    // the setup, and later ones count as audio.
    void Finish()
    {
        if (headers == 0)
            ReadIdentification();
        else if (headers == 2)
            SetupReader(packet, channels).Read();
        else if (headers > 2)
            ++audioPackets;
        ++headers;
        packet.clear();
    }

    void ReadIdentification()
    {
        if (packet.size() < 30 || !packet.starts_with("\x01vorbis") || Little(packet, 7, 4) != 0)
            Fail("the Ogg file holds no Vorbis sound");
        channels = Little(packet, 11, 1);
        rate = Little(packet, 12, 4);
        // One byte holds both block sizes as powers of two: 0xb8 gives 2^8 = 256 for the short
        // block and 2^11 = 2048 for the long one.
        const auto blocks = static_cast<std::uint8_t>(packet[28]);
        const std::uint32_t shortBlock = 1u << (blocks & 0x0f);
        longBlock = 1u << (blocks >> 4);
        if (channels == 0 || rate == 0 || shortBlock < 64 || shortBlock > longBlock || longBlock > 8192 ||
            (packet[29] & 1) == 0)
            Fail("the Vorbis identification header is damaged");
    }
};

std::uint64_t OggSamples(std::string_view bytes)
{
    // Keyed by serial number, so that interleaved pages of several streams do not mix their
    // packets.
    std::map<std::uint32_t, VorbisStream> streams;
    for (std::size_t at = 0; at + 27 <= bytes.size();) {
        const std::size_t segments = static_cast<std::uint8_t>(bytes[at + 26]);
        // The segment table itself may be cut off, so the sum stops at the end of the bytes. The
        // page size then exceeds them too, and the check below rejects the page before taking its
        // checksum.
        std::size_t bodySize = 0;
        for (std::size_t i = 0; i < segments && at + 27 + i < bytes.size(); ++i)
            bodySize += static_cast<std::uint8_t>(bytes[at + 27 + i]);
        const std::size_t pageSize = 27 + segments + bodySize;
        // As the Ogg reader does, a page that is not whole skips to the next capture pattern.
        if (bytes.substr(at, 4) != "OggS" || bytes[at + 4] != 0 || at + pageSize > bytes.size() ||
            PageCrc(bytes.substr(at, pageSize)) != Little(bytes, at + 22, 4)) {
            // A file cut short ends in such a page, and plays up to it.
            at = bytes.find("OggS", at + 1);
            if (at == bytes.npos)
                break;
            continue;
        }
        VorbisStream& stream = streams[Little(bytes, at + 14, 4)];
        std::size_t body = at + 27 + segments;
        // A segment of 255 bytes means that the packet goes on, in a later page if need be; a
        // shorter one ends it. 600 bytes come as 255, 255 and 90, and 510 need a closing 0.
        for (std::size_t i = 0; i < segments; ++i) {
            const auto lacing = static_cast<std::uint8_t>(bytes[at + 27 + i]);
            stream.packet.append(bytes.substr(body, lacing));
            body += lacing;
            if (lacing < 255)
                stream.Finish();
        }
        at += pageSize;
    }

    std::uint64_t samples = 0;
    for (const auto& [serial, stream] : streams) {
        if (stream.headers < 3)
            Fail("the Ogg file's Vorbis headers are incomplete");
        // No packet decodes to more than half a long block.
        samples += AtMixerRate(stream.audioPackets * stream.longBlock / 2, stream.rate);
    }
    if (streams.empty())
        Fail("the Ogg file is damaged");
    return samples;
}

// MP3

struct Mp3Frame {
    std::size_t size = 0;
    std::uint32_t samples = 0, rate = 0;
};

/// The frame whose header is at the start of `bytes`, if it is one.
std::optional<Mp3Frame> ReadMp3Frame(std::string_view bytes)
{
    if (bytes.size() < 4)
        return std::nullopt;
    const std::uint32_t header = static_cast<std::uint8_t>(bytes[0]) << 24 | static_cast<std::uint8_t>(bytes[1]) << 16 |
                                 static_cast<std::uint8_t>(bytes[2]) << 8 | static_cast<std::uint8_t>(bytes[3]);
    // The fields run backwards: version 3 is MPEG-1, 2 is MPEG-2 and 0 is MPEG-2.5, while the
    // layer bits 3, 2 and 1 mean layers I, II and III.
    const std::uint32_t version = header >> 19 & 3, layer = header >> 17 & 3, bitrateIndex = header >> 12 & 15,
                        rateIndex = header >> 10 & 3, padding = header >> 9 & 1;
    // Free-format frames, whose size no header gives, are refused too.
    if ((header & 0xffe00000u) != 0xffe00000u || version == 1 || layer == 0 || bitrateIndex == 0 ||
        bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    static constexpr std::uint16_t kBitrates[5][14] = {
        {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // MPEG-1 layer I
        {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},    // MPEG-1 layer II
        {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},     // MPEG-1 layer III
        {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},    // MPEG-2 layer I
        {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},         // MPEG-2 layers II and III
    };
    static constexpr std::uint32_t kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const std::uint32_t layerNumber = 4 - layer;
    const int table = mpeg1 ? static_cast<int>(layerNumber) - 1 : layerNumber == 1 ? 3 : 4;
    const std::uint32_t bitrate = kBitrates[table][bitrateIndex - 1] * 1000u;
    Mp3Frame frame;
    frame.rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    if (layerNumber == 1) {
        frame.samples = 384;
        frame.size = (12 * bitrate / frame.rate + padding) * 4;
    } else {
        frame.samples = layerNumber == 3 && !mpeg1 ? 576 : 1152;
        frame.size = frame.samples / 8 * bitrate / frame.rate + padding;
    }
    return frame;
}

std::uint64_t Mp3Samples(std::string_view bytes)
{
    std::size_t at = 0;
    if (bytes.starts_with("ID3") && bytes.size() >= 10) {
        std::size_t tagSize = 0;
        // Four bytes of seven bits each: 00 00 02 01 is 2 * 128 + 1 = 257. That size leaves out
        // the tag's 10-byte header and the 10-byte footer that a flag announces.
        for (int i = 6; i < 10; ++i)
            tagSize = tagSize << 7 | (bytes[i] & 0x7f);
        at = 10 + tagSize + (bytes[5] & 0x10 ? 10 : 0);
    }
    // The decoder skips what is no frame, and so does this count.
    std::uint64_t samples = 0;
    bool any = false;
    // A recognised frame is at least 24 bytes long, so each turn advances. A last frame that is
    // cut short counts in full, and a tag reaching past the end leaves nothing to count.
    while (at < bytes.size()) {
        if (const auto frame = ReadMp3Frame(bytes.substr(at))) {
            // Frames are converted one by one, since the rate may change between them; rounding up
            // each time only raises the bound.
            samples += AtMixerRate(frame->samples, frame->rate);
            at += frame->size;
            any = true;
        } else {
            ++at;
        }
    }
    if (!any)
        Fail("the MP3 file holds no frames");
    return samples;
}

} // namespace

std::uint64_t SoundHeaders::MixedSamples(std::string_view bytes)
{
    if (bytes.starts_with("RIFF"))
        return WavSamples(bytes);
    if (bytes.starts_with("OggS"))
        return OggSamples(bytes);
    // MP3 comes last, as its frames have no distinct signature: without a tag, the very first
    // bytes must form a valid frame header.
    if (bytes.starts_with("ID3") || ReadMp3Frame(bytes))
        return Mp3Samples(bytes);
    Fail("not a WAV, Ogg Vorbis or MP3 sound");
}

} // namespace dischost
