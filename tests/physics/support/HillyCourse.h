#pragma once

#include "physics/support/TestCourse.h"

#include <random>

namespace dischost {

/// The same numbers everywhere, which the standard's distributions do not promise. Draw them only in statements of
/// their own or between braces: the order of a call's arguments differs between compilers.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}

    float Range(float min, float max) { return min + (max - min) * (static_cast<float>(engine_() >> 8) * 0x1p-24f); }
    int Below(int count) { return static_cast<int>(engine_() % count); }
    Vec3 Within(float reach) { return Vec3{Range(-reach, reach), Range(-reach, reach), Range(-reach, reach)}; }
    Quat Rotation() { return DiscPhy::QuatOf(DiscPhy::Unit(Vec4{Within(1), Range(-1, 1)})); }

private:
    std::mt19937 engine_;
};

struct Piece {
    CollisionWorld::Shape shape;
    int layer;
    float bounciness;
};

struct SeededShot {
    DiscPhy::ShotKind kind;
    Shot shot;
};

/// Rolling land around the origin with every layer and ground type, ponds, walls, trees and a basket.
class HillyCourse {
public:
    /// `cells` to a side, each 2 m wide and of two triangles. There is a tree to every 250 cells.
    explicit HillyCourse(int cells = 224);

    const std::vector<Piece>& pieces() const { return pieces_; }
    void AddTo(TestCourse& course) const;

    /// Of any kind and either version, most of them aimed at or near the basket.
    SeededShot NextShot(Dice& dice) const;

private:
    void AddTerrain(int cells);
    void AddTrees(Dice& dice, int count);
    void AddWalls(Dice& dice);
    void AddBasket();

    float reach_;
    Vec3 basket_;
    std::vector<Piece> pieces_;
};

/// Over every bit of every result of 10,000 shots on the hilly course.
std::uint64_t HashOfSeededShots();

/// Peers compute each other's shots, so a change of this number is a change of the game's protocol.
inline constexpr std::uint64_t kPinnedShotHash = 0xED88DE78C07BC2F9;

} // namespace dischost
