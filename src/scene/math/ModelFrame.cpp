/*
 * Projects the direction onto the body's left, front and up axes and picks the largest magnitude,
 * whose sign chooses the side. For example, (0.2,-0.9,0.3) gives front 0.9, more than left 0.2 and
 * up 0.3, so the answer is Anterior.
 */
#include "scene/math/ModelFrame.h"

#include <cmath>

namespace torsanel {

BodySide SideToward(Vec3 direction) {
    const float left = Dot(direction, model_frame::kLeft);
    const float front = Dot(direction, model_frame::kFront);
    const float up = Dot(direction, model_frame::kUp);
    if (std::fabs(left) >= std::fabs(front) && std::fabs(left) >= std::fabs(up))
        return left >= 0.0f ? BodySide::Left : BodySide::Right;
    if (std::fabs(front) >= std::fabs(up))
        return front >= 0.0f ? BodySide::Anterior : BodySide::Posterior;
    return up >= 0.0f ? BodySide::Superior : BodySide::Inferior;
}

} // namespace torsanel
