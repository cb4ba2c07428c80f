/*
 * Builds small bones for the hands and feet through Shapes: tubes with swollen ends, rows of them
 * that shrink along a line, and spheres with given radii.
 */
#include "LimbBones.h"

#include "Shapes.h"

#include <algorithm>

namespace torsanel::sample {

SourceMesh LimbBones::Knobbed(Vec3 base, Vec3 head, float endRadius, float shaftRadius) {
    TubeSpec tube;
    tube.path = {base, head};
    tube.radius = [endRadius, shaftRadius](float t) {
        // a falls from 1 to 0 over the first quarter and b rises from 0 to 1 over the last, so the
        // middle half has shaftRadius. At t = 0.125, a = 0.5 and the radius is a quarter of the
        // way to endRadius.
        const float a = std::max(0.0f, 1.0f - t / 0.25f), b = std::max(0.0f, (t - 0.75f) / 0.25f);
        const float r = shaftRadius + (endRadius - shaftRadius) * std::max(a * a, b * b);
        return Vec2{r, r};
    };
    tube.around = 12;
    tube.along = 10;
    tube.capRings = 3;
    tube.capDepth = 0.8f;
    return Shapes::Tube(tube);
}

SourceMesh LimbBones::Digit(Vec3 start, Vec3 direction, const std::vector<float>& lengths, float endRadius,
                            float shaftRadius, float gap) {
    SourceMesh all;
    const Vec3 d = Normalize(direction);
    Vec3 at = start;
    float scale = 1.0f;
    for (float length : lengths) {
        AppendMesh(all, Knobbed(at, at + d * length, endRadius * scale, shaftRadius * scale));
        // The next bone starts past this bone's length, the gap and 1.6 of its end radii; each
        // bone is 0.85 times the size of the one before.
        at = at + d * (length + gap + endRadius * scale * 1.6f);
        scale *= 0.85f;
    }
    return all;
}

SourceMesh LimbBones::Nugget(Vec3 centre, Vec3 radii) {
    SphereSpec sphere;
    sphere.centre = centre;
    sphere.radii = radii;
    sphere.around = 14;
    sphere.rings = 9;
    sphere.tiles = 1.0f;
    return Shapes::Sphere(sphere);
}

} // namespace torsanel::sample
