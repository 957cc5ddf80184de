#pragma once

/// The simulation's only source of sines, powers and their kin. The C library's differ in the last bit from one
/// platform to the next; these do not. Each is taken in double precision and rounded. Angles are in radians.
namespace dischost::DiscPhy {

float Sin(float x);
float Cos(float x);
float Tan(float x);
float Asin(float x);
float Acos(float x);
float Atan(float x);
float Atan2(float y, float x);
float Pow(float x, float y);

} // namespace dischost::DiscPhy
