/*
 * Builds closed meshes as stacks of rings: each shape works out rings of points from one end to
 * the other, one texture v value per ring and the two end points, and hands them to
 * RingMesh::Build, which joins them. Sphere steps its rings from pole to pole over a stretched,
 * turned and optionally deformed unit sphere. Tube samples a smooth Curve through the path, gives
 * each sample a section frame, and adds shrinking cap rings past both ends so the tube closes in
 * rounded ends.
 */
#include "Shapes.h"

#include "Curve.h"
#include "RingMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torsanel::sample {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

SourceMesh Shapes::Sphere(const SphereSpec& spec) {
    auto place = [&](Vec3 direction) {
        const float f = spec.deform ? spec.deform(direction) : 1.0f;
        const Vec3 local{direction.x * spec.radii.x * f, direction.y * spec.radii.y * f,
                         direction.z * spec.radii.z * f};
        return spec.centre + TransformVector(spec.rotation, local);
    };
    std::vector<std::vector<Vec3>> rings;
    std::vector<float> ringV;
    // Only the rings strictly between the poles are made, spec.rings - 1 of them; the two poles go
    // to RingMesh::Build as single points.
    for (int i = 1; i < spec.rings; ++i) {
        // From the south pole (-z) to the north pole (+z).
        const float theta = kPi * static_cast<float>(i) / static_cast<float>(spec.rings);
        std::vector<Vec3> ring;
        for (int j = 0; j < spec.around; ++j) {
            const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(spec.around);
            ring.push_back(
                place({std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), -std::cos(theta)}));
        }
        rings.push_back(std::move(ring));
        // v climbs from 0 at the south pole to half of tiles at the north pole; with 20 rings,
        // ring i = 10 is the equator, at theta = pi / 2 and v = 0.25 * tiles.
        ringV.push_back(0.5f * spec.tiles * theta / kPi);
    }
    // The poles go through place as well, so deform and rotation move them like every other point.
    return RingMesh::Build(rings, place({0, 0, -1}), place({0, 0, 1}), ringV, 0.0f, 0.5f * spec.tiles,
                           spec.tiles);
}

SourceMesh Shapes::Tube(const TubeSpec& spec) {
    const Curve curve(spec.path);
    std::vector<Vec3> centres, tangents;
    curve.Sample(spec.along, centres, tangents);

    // Section frames: the first axis follows up where the path allows, else it is carried along.
    std::vector<Vec3> normals;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const Vec3 t = tangents[i];
        // The first section axis is up with its part along the tangent removed.
        Vec3 n = spec.up - t * Dot(spec.up, t);
        // Where the path runs nearly along up, that projection is too short to trust, so the
        // previous sample's axis is carried along instead (the x axis for the first sample), and y
        // is the last resort.
        if (Length(n) < 0.1f) {
            const Vec3 previous = normals.empty() ? Vec3{1, 0, 0} : normals.back();
            n = previous - t * Dot(previous, t);
            if (Length(n) < 1e-4f)
                n = Vec3{0, 1, 0} - t * t.y;
        }
        normals.push_back(Normalize(n));
    }
    auto section = [&](Vec3 centre, Vec3 t, Vec3 n, Vec2 r, float shrink) {
        const Vec3 b = Cross(t, n);
        std::vector<Vec3> ring;
        for (int j = 0; j < spec.around; ++j) {
            const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(spec.around);
            ring.push_back(centre + n * (r.u * shrink * std::cos(phi)) + b * (r.v * shrink * std::sin(phi)));
        }
        return ring;
    };

    const Vec2 r0 = spec.radius(0.0f), r1 = spec.radius(1.0f);
    // Each cap reaches past its end by the mean half width there times capDepth: for end half
    // widths 7.8 and 3.36 and capDepth 0.6, depth0 = 0.5 * 11.16 * 0.6 ≈ 3.35.
    const float depth0 = 0.5f * (r0.u + r0.v) * spec.capDepth, depth1 = 0.5f * (r1.u + r1.v) * spec.capDepth;
    const float meanRadius = 0.5f * (spec.radius(0.5f).u + spec.radius(0.5f).v);
    // v grows by tiles over one circumference of the mean middle section, so the texture keeps a
    // similar scale along and around; for a mean radius of 4 and tiles 1, that is 1 / (8 pi) ≈
    // 0.04 per unit of length. The max guards against a zero radius.
    const float vPerLength = spec.tiles / (2.0f * kPi * std::max(meanRadius, 1e-3f));

    std::vector<std::vector<Vec3>> rings;
    std::vector<float> ringV;
    const int caps = spec.capRings;
    for (int k = 1; k <= caps; ++k) {
        // Angles step evenly short of a right angle, so the rings trace a quarter ellipse:
        // capRings 3 gives 22.5, 45 and 67.5 degrees. Each ring sits depth * cos(angle) back from
        // the path's start and is shrunk by sin(angle), so the smallest ring lies nearest the
        // pole.
        const float angle = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(caps + 1);
        rings.push_back(section(centres.front() - tangents.front() * (depth0 * std::cos(angle)),
                                tangents.front(), normals.front(), r0, std::sin(angle)));
        // Cap rings get negative v, as they lie before the path's start.
        ringV.push_back(-depth0 * std::cos(angle) * vPerLength);
    }
    for (std::size_t i = 0; i < centres.size(); ++i) {
        // t runs evenly from 0 to 1 over the samples; it picks each ring's radius and scales the
        // curve's length to give that ring's v.
        const float t = static_cast<float>(i) / static_cast<float>(centres.size() - 1);
        rings.push_back(section(centres[i], tangents[i], normals[i], spec.radius(t), 1.0f));
        ringV.push_back(curve.Length() * t * vPerLength);
    }
    // The far cap runs in reverse order, so the rings still go from the path's end out toward the
    // far pole.
    for (int k = caps; k >= 1; --k) {
        const float angle = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(caps + 1);
        rings.push_back(section(centres.back() + tangents.back() * (depth1 * std::cos(angle)),
                                tangents.back(), normals.back(), r1, std::sin(angle)));
        ringV.push_back((curve.Length() + depth1 * std::cos(angle)) * vPerLength);
    }
    // The poles lie at the full cap depth beyond each end, and the v range passed here spans from
    // the first pole to the last.
    return RingMesh::Build(rings, centres.front() - tangents.front() * depth0,
                           centres.back() + tangents.back() * depth1, ringV, -depth0 * vPerLength,
                           (curve.Length() + depth1) * vPerLength, spec.tiles);
}

} // namespace torsanel::sample
