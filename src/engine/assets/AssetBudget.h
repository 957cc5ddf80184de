#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace dischost {

/// What one asset may cost once it is decoded, whatever its file claims: the pixels of a picture, the samples of a
/// sound, the objects that a scene and its templates make, the characters of its texts, the properties of a material
/// and the bones of a skeleton. Decoders ask before they allocate, so that a small damaged or hostile file is refused
/// with an error and never takes the memory of a phone. docs/content.md gives the figures.
struct AssetBudget {
    /// 64 MiB: a 4096 x 4096 picture, or six minutes of stereo sound.
    static constexpr std::uint64_t kBytes = std::uint64_t{64} << 20;

    /// What each item is reckoned to cost.
    static constexpr std::uint64_t kPixelBytes = 4;
    static constexpr std::uint64_t kObjectBytes = 1024;   ///< a scene object and its transform
    static constexpr std::uint64_t kCharacterBytes = 512; ///< a character of a text, as its layout and mesh take it

    /// What one bundle may unpack in all: the files that its index lists, added up. (Reading a JSON file may take
    /// kMaxJsonBytes for its document, as its values, members and texts take memory: as much as one asset.)
    static constexpr std::uint64_t kBundleBytes = 4 * kBytes;

    /// A token of a shader stage's code once every call in it is inlined, or a value that its variables, parameters
    /// and constructors hold, as the driver's compiler takes it.
    static constexpr std::uint64_t kShaderUnitBytes = 1024;

    /// Throws, giving the figures, when `count` items of `bytesEach` bytes are more than one asset may cost.
    static void Require(std::uint64_t count, std::uint64_t bytesEach, std::string_view what);

    // What an asset makes of many kinds together -- objects, components, values, characters, keys -- is summed in
    // one tally, so that no mix of them costs more than one kind alone may.

    static constexpr std::uint64_t kComponentBytes = 384; ///< a component beyond its own size, as the scene lists it
    static constexpr std::uint64_t kValueBytes = 32;      ///< a number, flag, list or record that a component reads
    static constexpr std::uint64_t kKeyBytes = 64;        ///< a key of an animation, as its clip keeps it

    /// The running sum of what one asset makes.
    class Tally {
    public:
        /// Throws, giving the figures, when `count` more items of `bytesEach` bytes would bring the sum beyond what
        /// one asset may cost.
        void Add(std::uint64_t count, std::uint64_t bytesEach, std::string_view what);

    private:
        std::uint64_t bytes_ = 0;
        /// How many of each kind, for the error; `what` is a literal.
        std::vector<std::pair<std::string_view, std::uint64_t>> counts_;
    };
};

} // namespace dischost
