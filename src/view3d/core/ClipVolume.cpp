#include "view3d/core/ClipVolume.h"

namespace torsanel {

Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 m{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[static_cast<std::size_t>(k * 4 + row)] * b[static_cast<std::size_t>(column * 4 + k)];
            m[static_cast<std::size_t>(column * 4 + row)] = sum;
        }
    }
    return m;
}

bool BoxMissesClipVolume(const Matrix4& clip, const BoundingBox& box) {
    if (IsEmpty(box))
        return true;
    // Bit 2k: beyond the plane -w of axis k; bit 2k+1: beyond +w. A bit left set by every corner
    // names a plane that has the whole box outside.
    unsigned common = 0x3F;
    for (int i = 0; i < 8 && common != 0; ++i) {
        const Vec3 p = BoxCorner(box, i);
        float c[4];
        for (int row = 0; row < 4; ++row) {
            const auto r = static_cast<std::size_t>(row);
            c[row] = clip[r] * p.x + clip[4 + r] * p.y + clip[8 + r] * p.z + clip[12 + r];
        }
        unsigned outside = 0;
        for (int k = 0; k < 3; ++k) {
            if (c[k] < -c[3])
                outside |= 1u << (2 * k);
            if (c[k] > c[3])
                outside |= 1u << (2 * k + 1);
        }
        common &= outside;
    }
    return common != 0;
}

} // namespace torsanel
