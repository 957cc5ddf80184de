#include "physics/MathHelper.h"

#include "physics/Arithmetic.h"

namespace dischost::DiscPhy::MathHelper {

bool Circle_Oval(float a, float b, float theta, float r, float xOval, float yOval, bool isNewVersion)
{
    const auto cut = [&](float value) { return isNewVersion ? Cut(value) : value; };
    const float sine = Sin(theta), cosine = Cos(theta);
    const float x = cut(cosine * xOval) - cut(sine * yOval);
    const float y = cut(cosine * yOval) + cut(sine * xOval);
    const float halfX = cut(a + r), halfY = cut(b + r);
    const float reach = y * y / halfY / halfY + x * x / halfX / halfX;
    // An ellipse of no width gives NaN, which the cut would turn into a hit.
    return !std::isnan(reach) && cut(reach) < 1;
}

} // namespace dischost::DiscPhy::MathHelper
