#pragma once

#include "SourceMesh.h"

#include <cstddef>
#include <vector>

namespace torsanel::sample {

// Values of a solid sampled at the corners of a grid of cubes: negative inside, positive outside.
struct SampleGrid {
    int nx = 0, ny = 0, nz = 0;
    Vec3 origin;
    float cell = 1.0f;
    std::vector<float> values;

    std::size_t Index(int i, int j, int k) const {
        return std::size_t(i) + std::size_t(nx) * (std::size_t(j) + std::size_t(ny) * std::size_t(k));
    }
    Vec3 Point(int i, int j, int k) const {
        return origin +
               Vec3{static_cast<float>(i) * cell, static_cast<float>(j) * cell, static_cast<float>(k) * cell};
    }
};

// Turns a sampled solid into a surface: one vertex in every cube the surface passes through (the
// mean of the points where it crosses the cube's edges) and one quad, as two triangles, across
// every grid edge it crosses. Neighbouring quads share their vertices, so the surface is smooth and
// closed where the solid stays clear of the grid's border.
class SurfaceNets {
  public:
    static SourceMesh Mesh(const SampleGrid& grid);
};

} // namespace torsanel::sample
