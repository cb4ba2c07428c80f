#pragma once

#include "SourceMesh.h"

#include "scene/math/Vec2.h"

#include <functional>
#include <vector>

namespace torsanel::sample {

// A sphere stretched to radii and turned by rotation (its columns are the shape's axes in the
// body), with an optional bulge: deform(direction) scales the radius in each direction of the unit
// sphere, before the stretch. The poles lie on the shape's z axis.
struct SphereSpec {
    Vec3 centre;
    Vec3 radii{1, 1, 1};
    Matrix34 rotation;
    std::function<float(Vec3)> deform;
    int around = 32;
    int rings = 20;
    float tiles = 2.0f;
};

// A tube along a smooth path with rounded, closed ends. radius(t), t from 0 to 1 along the path,
// gives the two half widths of the cross-section: along the section axis nearest to up, and across.
struct TubeSpec {
    std::vector<Vec3> path;
    std::function<Vec2(float)> radius;
    Vec3 up{0, 0, 1};
    int around = 16;
    int along = 24;
    int capRings = 4;
    // How far each rounded end reaches beyond the path, as a share of the end's radius.
    float capDepth = 1.0f;
    float tiles = 1.0f;
};

class Shapes {
  public:
    static SourceMesh Sphere(const SphereSpec& spec);
    static SourceMesh Tube(const TubeSpec& spec);
    // A tube of constant round section.
    static Vec2 Round(float radius) { return {radius, radius}; }
};

} // namespace torsanel::sample
