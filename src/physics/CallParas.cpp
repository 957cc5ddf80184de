/*
 * Works out what a shot needs before its flight: release factors, the order of two versions, a
 * repeatable seed and the landing point under wind. The functions keep no state and depend only on
 * their inputs and constants, so equal shots give equal results as long as the order of the float
 * operations stays.
 */
#include "physics/CallParas.h"

#include "physics/Geometry.h"
#include "physics/PhyConst.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>

namespace dischost::DiscPhy {
namespace {

// `from_chars` takes neither spaces nor a plus, so both are removed first: " +7 " gives 7. "+-7"
// keeps its plus and fails, as does an empty part.
int ParseVersionPart(std::string_view version, std::string_view part)
{
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    part.remove_prefix(std::min(part.find_first_not_of(kSpace), part.size()));
    part.remove_suffix(part.size() - (part.find_last_not_of(kSpace) + 1));
    if (part.starts_with('+') && !part.starts_with("+-"))
        part.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    if (error != std::errc() || end != part.data() + part.size())
        throw std::invalid_argument("the version \"" + std::string(version) + "\" is not made of numbers");
    return number;
}

/// The second or the third of three.
int VersionPart(std::string_view version, bool third)
{
    // For "1.12.3", `first` is 2 and `last` is 4, which gives "12" and "3".
    const std::size_t first = version.find('.') + 1, last = version.rfind('.');
    return ParseVersionPart(version, third ? version.substr(last + 1) : version.substr(first, last - first));
}

/// The digit of `value` in the place of 1 / `scale`.
std::int64_t Decimal(float value, float scale)
{
    // For 3.47 and scale 10 this is 34 - 10 * 3 = 4. The product is 64-bit because ten times a
    // large `ToInt` overflows an int.
    return ToInt(Abs(value) * scale) - std::int64_t{10} * ToInt(Abs(value) * (scale / 10));
}

} // namespace

float CallParas::ForgivenOffset(float offset) const
{
    const float size = Abs(offset);
    // Leaves early, since the division by `size` below would give NaN.
    if (size == 0)
        return 0;
    // With a range of 2 and an index of 2, an offset of 1 becomes 0.5 and -1 becomes -0.5. At the
    // edge of the range the curve meets the plain offset.
    if (size < disc.perfectRangeParam)
        return 1 / Pow(disc.perfectRangeParam, disc.perfectIndex - 1) * Pow(size, disc.perfectIndex) * offset / size;
    return offset;
}

float CallParas::TurnFactor(float turn, float topShare, float backShare) const
{
    if (turn > 0)
        return turn / PhyConst::MaxTurn * disc.turnTopParam * topShare + 1;
    if (turn < 0)
        return turn / PhyConst::MaxTurn * disc.turnBackParam * backShare + 1;
    return 1;
}

int CompareVersion(std::string_view a, std::string_view b)
{
    if (std::ranges::count(a, '.') != 2 || std::ranges::count(b, '.') != 2)
        return -1;
    for (bool third : {false, true}) {
        // The third parts are parsed only when the second are equal, so "1.2.x" against "1.3.0"
        // gives -1 without an error.
        const int ours = VersionPart(a, third), theirs = VersionPart(b, third);
        if (ours != theirs)
            return ours < theirs ? -1 : 1;
    }
    return 0;
}

int GenerateSmoothRandomSeed(const Shot& shot)
{
    const auto& [startPos, anchorPos, wind] = shot.aim;
    const float tailWind = Dot(UnitOrZero(AtHeight(wind, 0)), UnitOrZero(Flat(anchorPos - startPos)));
    const int bits = (Decimal(anchorPos.z, 10) > 4 ? 1 : 0) + (Decimal(tailWind, 100) > 4 ? 2 : 0) +
                     (Decimal(shot.release.offset, 1000) > 4 ? 4 : 0);
    // The mask keeps the sum within 0 to 7: digits 6 and 5 with `bits` 3 make 14, which gives 6.
    return static_cast<int>((Decimal(shot.release.curl, 10) + Decimal(shot.release.fade, 10) + bits) & 7);
}

Vec3 CalcRealAnchorPosition(const Shot::Aim& aim, const Shot::Disc& disc)
{
    // Without wind there is no direction, and `Unit` would return NaN.
    if (aim.wind == Vec2(0))
        return aim.anchorPos;
    const float distance = Length(XZ(aim.startPos - aim.anchorPos));
    // Normalised twice, which can move the last bit.
    const Vec2 downwind = Unit(RotateVectorByUpAxis(Unit(aim.wind), 0));
    const float fullDrift = Length(aim.wind) * distance * PhyConst::windDisRatio * disc.offsetParam;
    // With the switch off, a throw at half of `maxPower` gets half the drift.
    const float drift = disc.windSwitch > 0 ? fullDrift : distance / disc.maxPower * fullDrift;
    return AtHeight(XZ(aim.anchorPos) + downwind * (drift * disc.windParam), aim.anchorPos.y);
}

} // namespace dischost::DiscPhy
