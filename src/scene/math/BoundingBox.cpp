/*
 * Builds and combines axis-aligned boxes, where a box whose max.x holds the empty bit pattern
 * contains no point. EmptyBox sets that marker. ExtendBox and UniteBox replace an empty box
 * wholesale with the first point or box they receive. TransformBox maps a box by extending an
 * empty box with its eight transformed corners.
 */
#include "scene/math/BoundingBox.h"

#include <bit>
#include <cstdint>

namespace torsanel {

namespace {
constexpr std::uint32_t kEmptyPattern = 0xFFFFFFFFu;
}

BoundingBox EmptyBox() {
    BoundingBox b;
    // bit_cast because the marker is a NaN: no float comparison could recognise it, so IsEmpty
    // compares the bits instead.
    b.max.x = std::bit_cast<float>(kEmptyPattern);
    return b;
}

bool IsEmpty(const BoundingBox& b) {
    return std::bit_cast<std::uint32_t>(b.max.x) == kEmptyPattern;
}

void ExtendBox(BoundingBox& b, Vec3 p) {
    // An empty box takes the point over rather than being compared with it, since every comparison
    // with the NaN marker is false.
    if (IsEmpty(b)) {
        b.min = p;
        b.max = p;
        return;
    }
    if (p.x < b.min.x)
        b.min.x = p.x;
    if (p.y < b.min.y)
        b.min.y = p.y;
    if (p.z < b.min.z)
        b.min.z = p.z;
    if (p.x > b.max.x)
        b.max.x = p.x;
    if (p.y > b.max.y)
        b.max.y = p.y;
    if (p.z > b.max.z)
        b.max.z = p.z;
}

void UniteBox(BoundingBox& a, const BoundingBox& b) {
    if (IsEmpty(b))
        return;
    if (IsEmpty(a)) {
        a = b;
        return;
    }
    // Comparisons with a NaN are false, so a NaN in b changes nothing.
    if (b.min.x < a.min.x)
        a.min.x = b.min.x;
    if (b.min.y < a.min.y)
        a.min.y = b.min.y;
    if (b.min.z < a.min.z)
        a.min.z = b.min.z;
    if (b.max.x > a.max.x)
        a.max.x = b.max.x;
    if (b.max.y > a.max.y)
        a.max.y = b.max.y;
    if (b.max.z > a.max.z)
        a.max.z = b.max.z;
}

Vec3 BoxCorner(const BoundingBox& b, int i) {
    return {(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z};
}

BoundingBox TransformBox(const BoundingBox& b, const Matrix34& m) {
    BoundingBox out = EmptyBox();
    if (IsEmpty(b))
        return out;
    // Corners 0 to 7 cover every min/max choice on each axis; under a rotation the result is the
    // box around the rotated box, which may be larger than the tightest box around the contents.
    for (int i = 0; i < 8; ++i)
        ExtendBox(out, TransformPoint(m, BoxCorner(b, i)));
    return out;
}

} // namespace torsanel
