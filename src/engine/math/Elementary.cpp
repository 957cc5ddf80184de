#include "engine/math/Elementary.h"

#include <sleef.h>

namespace dischost::Elementary {

// Turns by no angle at all are common, and their exact answers need no series.

float Sin(float x)
{
    return x == 0 ? x : static_cast<float>(Sleef_cinz_sind1_u10purec(x));
}

float Cos(float x)
{
    return x == 0 ? 1 : static_cast<float>(Sleef_cinz_cosd1_u10purec(x));
}

float Tan(float x)
{
    return static_cast<float>(Sleef_cinz_tand1_u10purec(x));
}

float Asin(float x)
{
    return static_cast<float>(Sleef_cinz_asind1_u10purec(x));
}

float Acos(float x)
{
    return static_cast<float>(Sleef_cinz_acosd1_u10purec(x));
}

float Atan(float x)
{
    return x == 0 ? x : static_cast<float>(Sleef_cinz_atand1_u10purec(x));
}

float Atan2(float y, float x)
{
    return static_cast<float>(Sleef_cinz_atan2d1_u10purec(y, x));
}

float Pow(float x, float y)
{
    return static_cast<float>(Sleef_cinz_powd1_u10purec(x, y));
}

} // namespace dischost::Elementary
