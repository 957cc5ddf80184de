#pragma once

namespace dischost::DiscPhy::MathHelper {

/// Whether the point (xOval, yOval), turned by `theta`, lies inside the ellipse with the half axes a + r and b + r.
bool Circle_Oval(float a, float b, float theta, float r, float xOval, float yOval, bool isNewVersion);

} // namespace dischost::DiscPhy::MathHelper
