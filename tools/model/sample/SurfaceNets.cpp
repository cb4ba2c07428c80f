#include "SurfaceNets.h"

#include <cstdint>

namespace torsanel::sample {

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// The twelve edges of a cube as pairs of corner numbers; corner bit 0 is +x, bit 1 +y, bit 2 +z.
constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                               {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

} // namespace

SourceMesh SurfaceNets::Mesh(const SampleGrid& g) {
    SourceMesh mesh;
    const int cx = g.nx - 1, cy = g.ny - 1, cz = g.nz - 1;
    std::vector<std::uint32_t> vertexOfCell(std::size_t(cx) * cy * cz, kNone);
    auto cellIndex = [&](int i, int j, int k) {
        return std::size_t(i) + std::size_t(cx) * (std::size_t(j) + std::size_t(cy) * k);
    };

    for (int k = 0; k < cz; ++k) {
        for (int j = 0; j < cy; ++j) {
            for (int i = 0; i < cx; ++i) {
                float v[8];
                int inside = 0;
                for (int c = 0; c < 8; ++c) {
                    v[c] = g.values[g.Index(i + (c & 1), j + ((c >> 1) & 1), k + ((c >> 2) & 1))];
                    if (v[c] < 0.0f)
                        ++inside;
                }
                if (inside == 0 || inside == 8)
                    continue;
                Vec3 sum{};
                int crossings = 0;
                for (const auto& e : kEdges) {
                    const float a = v[e[0]], b = v[e[1]];
                    if ((a < 0.0f) == (b < 0.0f))
                        continue;
                    const Vec3 pa{static_cast<float>(e[0] & 1), static_cast<float>((e[0] >> 1) & 1),
                                  static_cast<float>((e[0] >> 2) & 1)};
                    const Vec3 pb{static_cast<float>(e[1] & 1), static_cast<float>((e[1] >> 1) & 1),
                                  static_cast<float>((e[1] >> 2) & 1)};
                    sum += pa + (pb - pa) * (a / (a - b));
                    ++crossings;
                }
                vertexOfCell[cellIndex(i, j, k)] = static_cast<std::uint32_t>(mesh.positions.size());
                mesh.positions.push_back(g.Point(i, j, k) + sum * (g.cell / static_cast<float>(crossings)));
            }
        }
    }

    // A quad round every crossed grid edge, from the four cells that share it, turned so that it
    // faces from the inside end of the edge to the outside end.
    auto quad = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, bool flip) {
        if (flip)
            std::swap(b, d);
        // Split along the shorter diagonal, for better shaped triangles.
        const Vec3* p = mesh.positions.data();
        if (Length(p[a] - p[c]) <= Length(p[b] - p[d])) {
            mesh.triangles.push_back({a, b, c});
            mesh.triangles.push_back({a, c, d});
        } else {
            mesh.triangles.push_back({a, b, d});
            mesh.triangles.push_back({b, c, d});
        }
    };
    for (int k = 1; k < cz; ++k) {
        for (int j = 1; j < cy; ++j) {
            for (int i = 1; i < cx; ++i) {
                const bool in = g.values[g.Index(i, j, k)] < 0.0f;
                // Edge along +x: the cells round it lie at (j-1|j, k-1|k), counter-clockwise seen from +x.
                if (in != (g.values[g.Index(i + 1, j, k)] < 0.0f)) {
                    quad(vertexOfCell[cellIndex(i, j - 1, k - 1)], vertexOfCell[cellIndex(i, j, k - 1)],
                         vertexOfCell[cellIndex(i, j, k)], vertexOfCell[cellIndex(i, j - 1, k)], !in);
                }
                if (in != (g.values[g.Index(i, j + 1, k)] < 0.0f)) {
                    quad(vertexOfCell[cellIndex(i - 1, j, k - 1)], vertexOfCell[cellIndex(i - 1, j, k)],
                         vertexOfCell[cellIndex(i, j, k)], vertexOfCell[cellIndex(i, j, k - 1)], !in);
                }
                if (in != (g.values[g.Index(i, j, k + 1)] < 0.0f)) {
                    quad(vertexOfCell[cellIndex(i - 1, j - 1, k)], vertexOfCell[cellIndex(i, j - 1, k)],
                         vertexOfCell[cellIndex(i, j, k)], vertexOfCell[cellIndex(i - 1, j, k)], !in);
                }
            }
        }
    }
    return mesh;
}

} // namespace torsanel::sample
