/*
 * Builds a signed-distance solid from primitives and meshes it. Each shape call records a
 * primitive with its inverse placement, its sizes and a world bounding box. Each primitive is
 * stamped with the op and blend current at that moment, so SetOp and SetBlend affect only
 * primitives added after them. Mesh fills a grid with distances, one primitive at a time in the
 * order added. It smoothly unites Add primitives, subtracts Cut ones, and passes the grid to
 * SurfaceNets.
 */
#include "ImplicitShape.h"

#include "SurfaceNets.h"
#include "TexCoordMaker.h"

#include <algorithm>
#include <cmath>

namespace torsanel::sample {

namespace {

constexpr float kFar = 1e9f;

// A polynomial smooth minimum. It equals min when a and b differ by k or more, and dips below min
// when they are close. With a = b and k = 4: h = 1 and the result is a - 1.
float SmoothMin(float a, float b, float k) {
    if (k <= 0.0f)
        return std::min(a, b);
    const float h = std::max(k - std::fabs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

BoundingBox BoxAround(const Matrix34& toWorld, Vec3 half) {
    BoundingBox local{-half, half};
    return TransformBox(local, toWorld);
}

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
Vec3 Max0(Vec3 v) {
    return {std::max(v.x, 0.0f), std::max(v.y, 0.0f), std::max(v.z, 0.0f)};
}

} // namespace

void ImplicitShape::Push(Primitive p) {
    p.op = op_;
    p.blend = blend_;
    primitives_.push_back(p);
}

void ImplicitShape::Ellipsoid(Vec3 centre, Vec3 radii, const Matrix34& rotation) {
    Matrix34 toWorld = rotation;
    toWorld.translation = centre;
    Push({Kind::Ellipsoid, op_, 0, Invert(toWorld), radii, {}, 0, 0, BoxAround(toWorld, radii)});
}

void ImplicitShape::Capsule(Vec3 a, Vec3 b, float ra, float rb) {
    BoundingBox box = EmptyBox();
    const float r = std::max(ra, rb);
    for (Vec3 p : {a, b}) {
        ExtendBox(box, p - Vec3{r, r, r});
        ExtendBox(box, p + Vec3{r, r, r});
    }
    // The capsule is worked out in world space. Its transform is therefore the identity, and its
    // box is both end points grown by the larger radius.
    Push({Kind::Capsule, op_, 0, Identity(), a, b, ra, rb, box});
}

void ImplicitShape::Box(Vec3 centre, Vec3 half, float rounding, const Matrix34& rotation) {
    Matrix34 toWorld = rotation;
    toWorld.translation = centre;
    Push({Kind::Box, op_, 0, Invert(toWorld), half, {}, rounding, 0, BoxAround(toWorld, half)});
}

void ImplicitShape::Torus(Vec3 centre, float major, float minor, const Matrix34& rotation) {
    Matrix34 toWorld = rotation;
    toWorld.translation = centre;
    const float reach = major + minor;
    Push({Kind::Torus,
          op_,
          0,
          Invert(toWorld),
          {},
          {},
          major,
          minor,
          BoxAround(toWorld, {reach, reach, minor})});
}

void ImplicitShape::Cylinder(Vec3 centre, float rx, float ry, float halfHeight, float rounding,
                             const Matrix34& rotation) {
    Matrix34 toWorld = rotation;
    toWorld.translation = centre;
    Push({Kind::Cylinder,
          op_,
          0,
          Invert(toWorld),
          {rx, ry, halfHeight},
          {},
          rounding,
          0,
          BoxAround(toWorld, {rx, ry, halfHeight})});
}

float ImplicitShape::Distance(const Primitive& p, Vec3 at) {
    switch (p.kind) {
    case Kind::Ellipsoid: {
        // A close bound of the distance to an ellipsoid, exact on a sphere.
        const Vec3 q = TransformPoint(p.toLocal, at);
        const Vec3 r = p.a;
        const float k0 = Length({q.x / r.x, q.y / r.y, q.z / r.z});
        const float k1 = Length({q.x / (r.x * r.x), q.y / (r.y * r.y), q.z / (r.z * r.z)});
        // The bound divides by k1, which is zero only at the centre; there the depth is taken as
        // the smallest radius. For a sphere of radius 10 and a point 20 away: k0 = 2, k1 = 0.2,
        // and the distance is 2 × 1 / 0.2 = 10.
        return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min({r.x, r.y, r.z});
    }
    case Kind::Capsule: {
        const Vec3 pa = at - p.a, ba = p.b - p.a;
        const float l2 = Dot(ba, ba);
        // t is the point's projection onto the axis, clamped to the segment, and the radius is
        // interpolated by the same t. A zero-length capsule is a sphere of radius ra.
        const float t = l2 > 0.0f ? std::clamp(Dot(pa, ba) / l2, 0.0f, 1.0f) : 0.0f;
        return Length(pa - ba * t) - (p.ra + (p.rb - p.ra) * t);
    }
    case Kind::Box: {
        // The box is shrunk by the rounding, and the rounding is then taken off the distance. This
        // rounds the edges while half stays the outer size.
        const Vec3 q = Abs(TransformPoint(p.toLocal, at)) - (p.a - Vec3{p.ra, p.ra, p.ra});
        return Length(Max0(q)) + std::min(std::max({q.x, q.y, q.z}), 0.0f) - p.ra;
    }
    case Kind::Cylinder: {
        // Rounded edges: the distance to a cylinder shrunk by the rounding, less the rounding.
        const Vec3 q = TransformPoint(p.toLocal, at);
        const float rx = p.a.x - p.ra, ry = p.a.y - p.ra, h = p.a.z - p.ra;
        const float side =
            (std::sqrt((q.x * q.x) / (rx * rx) + (q.y * q.y) / (ry * ry)) - 1.0f) * std::min(rx, ry);
        const float cap = std::fabs(q.z) - h;
        const float outside = std::sqrt(std::max(side, 0.0f) * std::max(side, 0.0f) +
                                        std::max(cap, 0.0f) * std::max(cap, 0.0f));
        return outside + std::min(std::max(side, cap), 0.0f) - p.ra;
    }
    case Kind::Torus: {
        const Vec3 q = TransformPoint(p.toLocal, at);
        const float ring = std::sqrt(q.x * q.x + q.y * q.y) - p.ra;
        return std::sqrt(ring * ring + q.z * q.z) - p.rb;
    }
    }
    return kFar;
}

SourceMesh ImplicitShape::Mesh(float cell) const {
    BoundingBox solid = EmptyBox();
    for (const Primitive& p : primitives_) {
        // Only Add primitives set the grid's extent, since a cut can only remove from the solid.
        if (p.op == Op::Add)
            UniteBox(solid, p.box);
    }
    if (IsEmpty(solid))
        return {};
    // Two free cells round the solid, so every surface closes inside the grid.
    const float pad = 2.0f * cell + blend_;
    const Vec3 origin = solid.min - Vec3{pad, pad, pad};
    const Vec3 size = solid.max - solid.min + Vec3{2 * pad, 2 * pad, 2 * pad};
    // Point counts are one more than cell counts. A solid 100 wide with cell 2 and blend 4 gets
    // pad 8, size 116 and 59 points.
    const int nx = static_cast<int>(std::ceil(size.x / cell)) + 1;
    const int ny = static_cast<int>(std::ceil(size.y / cell)) + 1;
    const int nz = static_cast<int>(std::ceil(size.z / cell)) + 1;
    SampleGrid grid{nx, ny, nz, origin, cell, std::vector<float>(std::size_t(nx) * ny * nz, kFar)};

    for (const Primitive& p : primitives_) {
        // Each primitive touches only grid points within its own box plus its blend and two cells;
        // elsewhere the values from earlier primitives stand.
        const float reach = p.blend + 2.0f * cell;
        auto first = [&](float lo, float o) {
            return std::max(0, static_cast<int>(std::floor((lo - reach - o) / cell)));
        };
        auto last = [&](float hi, float o, int n) {
            return std::min(n - 1, static_cast<int>(std::ceil((hi + reach - o) / cell)));
        };
        const int i0 = first(p.box.min.x, origin.x), i1 = last(p.box.max.x, origin.x, nx);
        const int j0 = first(p.box.min.y, origin.y), j1 = last(p.box.max.y, origin.y, ny);
        const int k0 = first(p.box.min.z, origin.z), k1 = last(p.box.max.z, origin.z, nz);
        for (int k = k0; k <= k1; ++k) {
            for (int j = j0; j <= j1; ++j) {
                for (int i = i0; i <= i1; ++i) {
                    const Vec3 at = grid.Point(i, j, k);
                    float& value = grid.values[grid.Index(i, j, k)];
                    const float d = Distance(p, at);
                    // A cut takes a smooth maximum of the solid so far and the negated primitive
                    // distance, which keeps only what lies outside the primitive.
                    value = p.op == Op::Add ? SmoothMin(value, d, p.blend) : -SmoothMin(-value, d, p.blend);
                }
            }
        }
    }
    return SurfaceNets::Mesh(grid);
}

SourceMesh ImplicitShape::WrappedMesh(float cell, float tiles) const {
    SourceMesh mesh = Mesh(cell);
    TexCoordMaker::WrapAroundLongestAxis(mesh, tiles);
    return mesh;
}

} // namespace torsanel::sample
