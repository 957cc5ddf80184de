#pragma once

/// Sines, powers and their kin for whatever a shot depends on. The C library's differ in the last bit from one
/// platform to the next; these do not. Each is taken in double precision and rounded. Angles are in radians.
namespace dischost::Elementary {

float Sin(float x);
float Cos(float x);
float Tan(float x);
float Asin(float x);
float Acos(float x);
float Atan(float x);
float Atan2(float y, float x);
float Pow(float x, float y);

} // namespace dischost::Elementary
