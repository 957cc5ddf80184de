/*
 * Builds a course of hills, trees, walls, water and a basket, makes up shots on it, and folds the
 * results of ten thousand of them and some repeats into one hash. The constructor gathers the
 * pieces once, and AddTo puts them into a course in that same order. The random choices come from
 * Dice with fixed seeds, so the order of the draws is part of the result: one draw more or less
 * changes what follows and with it the hash.
 */
#include "physics/support/HillyCourse.h"

#include <bit>
#include <utility>

namespace dischost {
namespace {

using namespace DiscPhy;

constexpr float kCellSize = 2;
constexpr int kPatchCells = 16;
constexpr float kTags[] = {kFairway, 0.5002f, 0.85f, kFairway, 0.2001f, kSand,   0.5003f, 0.4001f,
                           0,        0.4002f, 0.55f, 0.2002f,  0.1f,    0.0001f, kBark};

Vec3 OnHills(Vec2 p)
{
    return AtHeight(p, 3 * Sin(p.x / 31 + 0.5f) * Cos(p.y / 43) + 1.2f * Sin(p.x / 11 + p.y / 17));
}

// Takes in numbers one after another, so the same values in another order give another hash. A
// float goes in by its bits, not its value: a change in the last place shows, and 0 differs from
// -0.
class Hash {
public:
    std::uint64_t value() const { return value_; }

    void Add(int x) { value_ = (std::rotl(value_, 23) ^ static_cast<std::uint32_t>(x)) * 0x9E3779B97F4A7C15; }
    void Add(bool x) { Add(x ? 1 : 0); }
    /// Processors differ in the sign of a NaN.
    void Add(float x) { Add(std::isnan(x) ? -1 : std::bit_cast<int>(x)); }
    void Add(Vec3 v) { Add(v.x, v.y, v.z); }
    void Add(Quat q) { Add(q.x, q.y, q.z, q.w); }

    template <class T>
    void Add(const std::vector<T>& values)
    {
        // The size goes first, so that {1}, {2, 3} and {1, 2}, {3} do not run together into the
        // same numbers.
        Add(static_cast<int>(values.size()));
        for (T value : values)
            Add(value);
    }

    template <class A, class B, class... Rest>
    void Add(const A& a, const B& b, const Rest&... rest)
    {
        Add(a);
        Add(b, rest...);
    }

private:
    std::uint64_t value_ = 1;
};

void AddResults(Hash& hash, const PhyDataManager& shots)
{
    const auto [points, hitTarget, anchorY] = shots.GetPosArr();
    hash.Add(points, hitTarget, anchorY, shots.GetVArr(), shots.GetRotationArr(), shots.GetNoCollisionPosArr());
    hash.Add(shots.GetTime(), shots.GetLineHitTimeArr(), shots.GetHitTimeArr(), shots.GetHitLayerArr());
    hash.Add(shots.GetHitTrunk(), shots.GetHitLeaf(), shots.GetHasLuckyDunkWork(), shots.GetHitTargetLastSegTime(),
             shots.GetHitTargetLastSegCollideLength(), shots.GetHitTargetLastSegNoCollideLength());
    for (float f : {0.0f, 0.37f, 0.81f, 1.0f})
        hash.Add(shots.GetPos(f), shots.GetV(f), shots.GetRotation(f), shots.GetDeltaR(f), shots.GetOnGround(f));
}

} // namespace

HillyCourse::HillyCourse(int cells) : reach_(static_cast<float>(cells) * kCellSize / 2), basket_(OnHills({20, 10}))
{
    Dice dice(1);
    AddTerrain(cells);
    AddTrees(dice, cells * cells / 250);
    AddWalls(dice);
    AddBasket();
    // The sizes are halves, so the water stands at -7.4 + 5 = -2.4. The hills go down to at most
    // -4.2, which leaves just the deeper hollows under water.
    pieces_.push_back({OrientedBox{{0, -7.4f, 0}, {reach_, 5, reach_}}, kWater, 0});
    pieces_.push_back({OrientedBox{{-30, 6, 40}, {10, 0.1f, 10}}, kAir, 0.0001f});
}

void HillyCourse::AddTo(TestCourse& course) const
{
    for (const Piece& piece : pieces_)
        course.world.Add(piece.shape, piece.layer, piece.bounciness);
    course.course.targetPos = basket_;
}

/// A collider for each square patch, with a ground type that depends only on where it lies.
void HillyCourse::AddTerrain(int cells)
{
    constexpr std::uint32_t kRow = kPatchCells + 1;
    // 16 cells have 17 corners in a row. The first cell becomes the triangles 0, 17, 1 and 1, 17,
    // 18, both wound so that their normals point up. These indices serve all the patches.
    std::vector<std::uint32_t> indices;
    for (std::uint32_t z = 0; z < kPatchCells; ++z)
        for (std::uint32_t x = 0, i = z * kRow; x < kPatchCells; ++x, ++i)
            indices.insert(indices.end(), {i, i + kRow, i + 1, i + 1, i + kRow, i + kRow + 1});

    const int half = cells / kPatchCells / 2;
    for (int row = -half; row < half; ++row) {
        for (int column = -half; column < half; ++column) {
            std::vector<Vec3> vertices;
            for (int z = 0; z <= kPatchCells; ++z)
                for (int x = 0; x <= kPatchCells; ++x)
                    vertices.push_back(OnHills(Vec2(column * kPatchCells + x, row * kPatchCells + z) * kCellSize));
            // Adding 1500 keeps the index from going negative for patches left of or behind the
            // middle. It is a multiple of the 15 tags, so it does not shift the pattern.
            const float tag = kTags[(row * 4 + column + 1500) % std::size(kTags)];
            pieces_.push_back({std::make_shared<TriangleMesh>(vertices, indices), kTerrain, tag});
        }
    }
}

void HillyCourse::AddTrees(Dice& dice, int count)
{
    for (int i = 0; i < count; ++i) {
        const Vec3 foot = OnHills(XZ(dice.Within(reach_)));
        // Inside braces the draws are made from left to right. As arguments of a plain call they
        // could come in another order with another compiler, and the course would differ.
        const Vec3 crown = foot + Vec3{dice.Range(-1, 1), dice.Range(5, 11), dice.Range(-1, 1)};
        pieces_.push_back({Capsule{foot, crown, dice.Range(0.3f, 0.9f)}, kTrunk, kBark});
        pieces_.push_back({Sphere(crown, dice.Range(2, 4)), kLeaf, kBark});
    }
}

void HillyCourse::AddWalls(Dice& dice)
{
    for (int i = 0; i < 12; ++i) {
        const OrientedBox wall{OnHills(XZ(dice.Within(110))), {12, 8, 0.5f}, Spin(dice.Range(0, kPi))};
        pieces_.push_back({wall, kWall, i % 4 == 0 ? kFairway : kBark});
    }
}

void HillyCourse::AddBasket()
{
    // The round ends add the radius, so this reaches from 1.55 to 3.35 above the foot and stays
    // clear of the roof at 3.6.
    pieces_.push_back({Capsule{basket_ + kUp * 2.0f, basket_ + kUp * 2.9f, 0.45f}, kTarget, kBark});
    pieces_.push_back({Capsule{basket_, basket_ + kUp * 0.8f, 0.15f}, kTargetBottom, kBark});
    pieces_.push_back({OrientedBox{basket_ + kUp * 3.7f, {0.8f, 0.1f, 0.8f}}, kTrunk, kBark});
}

SeededShot HillyCourse::NextShot(Dice& dice) const
{
    constexpr ShotKind kKinds[] = {ShotKind::Normal, ShotKind::Normal, ShotKind::Putt, ShotKind::Roller,
                                   ShotKind::Skip};
    const ShotKind kind = kKinds[dice.Below(5)];
    const bool putt = kind == ShotKind::Putt;
    const float distance = putt ? dice.Range(3, 35) : dice.Range(15, 170);
    const Vec2 start = XZ(basket_) + RotateVectorByUpAxis({0, distance}, dice.Range(0, 2 * kPi));
    const float scatter = dice.Below(2) ? 2 : distance / 3;
    const float side = dice.Below(2) ? 1 : -1;
    const float wind = dice.Below(3) ? 0 : 25;

    Shot shot;
    shot.aim = {OnHills(start) + kUp * (putt ? 1.5f : 3.33f), OnHills(XZ(basket_ + dice.Within(scatter))),
                XZ(dice.Within(wind))};
    shot.release = {side * dice.Range(5, 70), dice.Range(-100, 100), dice.Range(-50, 50),
                    dice.Range(-1, 1),        dice.Range(-60, 60),   dice.Range(0, 100)};
    // Rollers and skips mostly get an offset of 0.65 to 0.95 to one side, and about one in five
    // gets NAN, which stands for none given. Of the other throws about three in four are held to
    // 0.05, so that they fly nearly straight.
    if (kind == ShotKind::Roller || kind == ShotKind::Skip)
        shot.release.offset = dice.Below(5) ? side * (0.8f + shot.release.offset * 0.15f) : NAN;
    else if (dice.Below(4))
        shot.release.offset *= 0.05f;
    shot.putt = {dice.Range(0, 60), dice.Range(0.5f, 1.1f), dice.Range(-0.05f, 0.05f), dice.Range(0.9f, 1.1f)};
    for (float* factor :
         {&shot.disc.offsetParam, &shot.disc.windParam, &shot.disc.offsetAndWindParam, &shot.disc.bouncinessParam,
          &shot.disc.fadeParam, &shot.disc.curlParam, &shot.disc.turnTopParam, &shot.disc.turnBackParam,
          &shot.disc.curlTurnParam, &shot.roll.levelParam, &shot.roll.turnTopBunkerParam, &shot.roll.rollInBunkerParam,
          &shot.roll.curlFrontRandom, &shot.roll.curlBackRandom})
        *factor *= dice.Range(0.8f, 1.1f);
    shot.disc.windSwitch = dice.Below(2);
    shot.luckyAim = dice.Below(8) == 0;
    shot.luckyDunk = dice.Below(2) == 0;
    shot.drawLine = dice.Below(8) == 0;
    shot.versionCode = dice.Below(2) ? "2.11.1" : "2.10.0";
    return {kind, shot};
}

std::uint64_t HashOfSeededShots()
{
    const HillyCourse hills;
    TestCourse course;
    hills.AddTo(course);
    Dice dice(2);
    Hash hash;
    for (int i = 0; i < 10'000; ++i) {
        const auto [kind, shot] = hills.NextShot(dice);
        course.shots.Throw(kind, shot);
        AddResults(hash, course.shots);
        if (i % 5 != 0)
            continue;
        // Few shots find the basket by themselves, so some are thrown again with the basket beside their path.
        const std::vector<Vec3> path = course.shots.GetPosArr().points;
        const Vec3 beside = path[dice.Below(static_cast<int>(path.size()))];
        // The basket goes about 1.5 below a sample of the path, moved at random by up to 1.3. The
        // old place is kept and put back below, since the next shots are aimed at it. The path was
        // copied because the second throw replaces the samples.
        const Vec3 basket = std::exchange(course.course.targetPos, beside - kUp * 1.5f + dice.Within(1.3f));
        course.shots.Throw(kind, shot);
        AddResults(hash, course.shots);
        course.course.targetPos = basket;
    }
    return hash.value();
}

} // namespace dischost
