/*
 * Cuts a mesh into pieces by walking its triangles in order and filling one piece until the next
 * triangle's new corners would push it past the limit, then starting another. PieceBuilder keeps
 * two maps from source position and texture index to the index inside the current piece, plus the
 * set of corners the piece holds. Split must call NewCorners before Add for each triangle, and
 * Take resets the builder for the next piece.
 */
#include "MeshSplitter.h"

#include <cstdint>
#include <unordered_map>

namespace torsanel {

namespace {

// Marks a source index that the current piece has not taken yet, in positionMap_ and texMap_.
constexpr std::uint32_t kUnset = 0xFFFFFFFFu;

// Builds one piece at a time, remembering which source indices it has taken so far.
class PieceBuilder {
  public:
    explicit PieceBuilder(const SourceMesh& mesh)
        : mesh_(mesh), textured_(mesh.IsTextured()), positionMap_(mesh.positions.size(), kUnset),
          texMap_(mesh.texCoords.size(), kUnset) {}

    // The corners of triangle t that the piece does not hold yet.
    std::size_t NewCorners(std::size_t t) const {
        std::size_t count = 0;
        const std::uint32_t* p = &mesh_.triangles[t].a;
        const std::uint32_t* q = textured_ ? &mesh_.texTriangles[t].a : nullptr;
        for (int c = 0; c < 3; ++c) {
            // Without texture coordinates every corner keys its texture part as 0, so a corner is
            // its position alone.
            bool seen = corners_.contains(Key(p[c], q ? q[c] : 0));
            // A corner repeated inside the triangle counts once.
            for (int d = 0; d < c && !seen; ++d)
                seen = p[d] == p[c] && (!q || q[d] == q[c]);
            if (!seen)
                ++count;
        }
        return count;
    }

    std::size_t Corners() const { return corners_.size(); }
    bool Empty() const { return piece_.data.triangles.empty(); }

    void Add(std::size_t t) {
        const std::uint32_t* p = &mesh_.triangles[t].a;
        const std::uint32_t* q = textured_ ? &mesh_.texTriangles[t].a : nullptr;
        std::uint16_t outP[3];
        std::uint16_t outQ[3] = {0, 0, 0};
        for (int c = 0; c < 3; ++c) {
            // Only the key matters; the map is used as a set of corners.
            corners_.try_emplace(Key(p[c], q ? q[c] : 0), 0);
            outP[c] = Map(positionMap_, p[c], [&] {
                const Vec3 v = mesh_.positions[p[c]];
                piece_.data.positions.push_back(v);
                ExtendBox(piece_.bounds, v);
                return piece_.data.positions.size() - 1;
            });
            if (q) {
                outQ[c] = Map(texMap_, q[c], [&] {
                    piece_.data.texCoords.push_back(mesh_.texCoords[q[c]]);
                    return piece_.data.texCoords.size() - 1;
                });
            }
        }
        piece_.data.triangles.push_back({outP[0], outP[1], outP[2]});
        if (q)
            piece_.data.texTriangles.push_back({outQ[0], outQ[1], outQ[2]});
    }

    MeshPiece Take() {
        for (const auto& [key, unused] : corners_) {
            // The key's high 32 bits are the position and its low 32 bits the texture index. Only
            // the entries this piece touched are reset, so Take costs the size of the piece, not
            // of the source mesh.
            positionMap_[static_cast<std::uint32_t>(key >> 32)] = kUnset;
            if (textured_)
                texMap_[static_cast<std::uint32_t>(key)] = kUnset;
        }
        corners_.clear();
        MeshPiece done = std::move(piece_);
        // Fresh bounds, so the next piece's box covers only its own positions.
        piece_ = MeshPiece{{}, EmptyBox()};
        return done;
    }

  private:
    static std::uint64_t Key(std::uint32_t position, std::uint32_t tex) {
        return (std::uint64_t{position} << 32) | tex;
    }

    template <typename Append>
    static std::uint16_t Map(std::vector<std::uint32_t>& map, std::uint32_t source, Append append) {
        // append pushes the value and returns the last index of the piece's vector, which becomes
        // the mapped index.
        if (map[source] == kUnset)
            map[source] = static_cast<std::uint32_t>(append());
        return static_cast<std::uint16_t>(map[source]);
    }

    const SourceMesh& mesh_;
    bool textured_;
    std::vector<std::uint32_t> positionMap_;
    std::vector<std::uint32_t> texMap_;
    std::unordered_map<std::uint64_t, int> corners_;
    MeshPiece piece_{{}, EmptyBox()};
};

} // namespace

std::vector<MeshPiece> MeshSplitter::Split(const SourceMesh& mesh) const {
    std::vector<MeshPiece> pieces;
    PieceBuilder builder(mesh);
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
        // An empty piece takes the triangle whatever its count, so every triangle lands in a
        // piece. With the default limit of 65536, a piece holding 65535 corners and a triangle
        // bringing 2 new ones gives 65537, so the piece is closed and the triangle starts the next
        // one.
        if (!builder.Empty() && builder.Corners() + builder.NewCorners(t) > limit_) {
            pieces.push_back(builder.Take());
        }
        builder.Add(t);
    }
    if (!builder.Empty())
        pieces.push_back(builder.Take());
    return pieces;
}

} // namespace torsanel
