#include "MeshImporter.h"

#include "SourceMesh.h"

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <array>
#include <bit>
#include <cstdint>
#include <unordered_map>

namespace torsanel {

namespace {

// Adding 0 turns -0 into +0, so the two zeros weld.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f + 0.0f);
}

template <std::size_t N> struct KeyHash {
    std::size_t operator()(const std::array<std::uint32_t, N>& k) const {
        std::uint64_t h = 0x9E3779B97F4A7C15ull;
        for (std::uint32_t v : k)
            h = (h ^ v) * 0x100000001B3ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// Gives equal values one index.
template <std::size_t N> class Welder {
  public:
    std::uint32_t Index(const std::array<std::uint32_t, N>& key, std::size_t next) {
        return map_.try_emplace(key, static_cast<std::uint32_t>(next)).first->second;
    }

  private:
    std::unordered_map<std::array<std::uint32_t, N>, std::uint32_t, KeyHash<N>> map_;
};

class SceneCollector {
  public:
    SceneCollector(const aiScene& scene, float scale, SourceMesh& mesh)
        : scene_(scene), scale_(scale), mesh_(mesh), textured_(AllTextured(scene)) {}

    void Collect(const aiNode& node, const aiMatrix4x4& parent) {
        const aiMatrix4x4 transform = parent * node.mTransformation;
        for (unsigned i = 0; i < node.mNumMeshes; ++i)
            AddMesh(*scene_.mMeshes[node.mMeshes[i]], transform);
        for (unsigned i = 0; i < node.mNumChildren; ++i)
            Collect(*node.mChildren[i], transform);
    }

  private:
    // Texture coordinates are kept only when every mesh has them; the rest get made ones later.
    static bool AllTextured(const aiScene& scene) {
        for (unsigned i = 0; i < scene.mNumMeshes; ++i) {
            const aiMesh& m = *scene.mMeshes[i];
            if ((m.mPrimitiveTypes & aiPrimitiveType_TRIANGLE) && !m.HasTextureCoords(0))
                return false;
        }
        return scene.mNumMeshes > 0;
    }

    void AddMesh(const aiMesh& source, const aiMatrix4x4& transform) {
        // A mirroring transform turns the winding; turn it back so outsides stay outside.
        const bool mirrored = transform.Determinant() < 0;
        for (unsigned f = 0; f < source.mNumFaces; ++f) {
            const aiFace& face = source.mFaces[f];
            if (face.mNumIndices != 3)
                continue;
            std::uint32_t p[3] = {0, 0, 0}, t[3] = {0, 0, 0};
            for (int c = 0; c < 3; ++c) {
                const unsigned v = face.mIndices[c];
                const aiVector3D at = transform * source.mVertices[v];
                const Vec3 position{at.x * scale_, at.y * scale_, at.z * scale_};
                p[c] = positions_.Index({Bits(position.x), Bits(position.y), Bits(position.z)},
                                        mesh_.positions.size());
                if (p[c] == mesh_.positions.size())
                    mesh_.positions.push_back(position);
                if (textured_) {
                    const aiVector3D& uv = source.mTextureCoords[0][v];
                    t[c] = texCoords_.Index({Bits(uv.x), Bits(uv.y)}, mesh_.texCoords.size());
                    if (t[c] == mesh_.texCoords.size())
                        mesh_.texCoords.push_back({uv.x, uv.y});
                }
            }
            if (mirrored) {
                std::swap(p[1], p[2]);
                std::swap(t[1], t[2]);
            }
            mesh_.triangles.push_back({p[0], p[1], p[2]});
            if (textured_)
                mesh_.texTriangles.push_back({t[0], t[1], t[2]});
        }
    }

    const aiScene& scene_;
    float scale_;
    SourceMesh& mesh_;
    bool textured_;
    Welder<3> positions_;
    Welder<2> texCoords_;
};

} // namespace

struct MeshImporter::State {
    Assimp::Importer importer;
};

MeshImporter::MeshImporter() : state_(std::make_unique<State>()) {
    // Points and lines have no surface to show.
    state_->importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE,
                                        aiPrimitiveType_POINT | aiPrimitiveType_LINE);
}

MeshImporter::~MeshImporter() = default;

bool MeshImporter::Import(const std::string& path, float scale, SourceMesh& mesh, std::string& error) {
    mesh = SourceMesh{};
    const aiScene* scene = state_->importer.ReadFile(path, aiProcess_Triangulate | aiProcess_SortByPType);
    if (!scene || !scene->mRootNode) {
        error = "cannot read the mesh file " + path + ": " + state_->importer.GetErrorString();
        return false;
    }
    SceneCollector(*scene, scale, mesh).Collect(*scene->mRootNode, aiMatrix4x4());
    state_->importer.FreeScene();
    if (mesh.triangles.empty()) {
        error = "the mesh file " + path + " holds no triangles";
        return false;
    }
    return true;
}

} // namespace torsanel
