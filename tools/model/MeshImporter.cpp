#include "MeshImporter.h"

#include "NodeListWriter.h"
#include "SourceFrame.h"

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fnmatch.h>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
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
    void Reserve(std::size_t more) { map_.reserve(map_.size() + more); }
    std::uint32_t Index(const std::array<std::uint32_t, N>& key, std::size_t next) {
        return map_.try_emplace(key, static_cast<std::uint32_t>(next)).first->second;
    }

  private:
    std::unordered_map<std::array<std::uint32_t, N>, std::uint32_t, KeyHash<N>> map_;
};

aiMatrix4x4 ToAssimp(const Matrix34& m) {
    return aiMatrix4x4(m.xAxis.x, m.yAxis.x, m.zAxis.x, m.translation.x, m.xAxis.y, m.yAxis.y, m.zAxis.y,
                       m.translation.y, m.xAxis.z, m.yAxis.z, m.zAxis.z, m.translation.z, 0, 0, 0, 1);
}

bool Excluded(const aiNode& node, const std::vector<std::string>& patterns) {
    for (const std::string& pattern : patterns) {
        if (::fnmatch(pattern.c_str(), node.mName.C_Str(), 0) == 0)
            return true;
    }
    return false;
}

// Empty, or a name Assimp makes up where the file has none: "nodes[3]" and "meshes[3]" for glTF,
// "defaultobject" for an OBJ file's triangles outside any object, "<STL_BINARY>" and the like.
// The first name in names longer than a node list line holds, as CheckName refuses it; empty if none.
std::string LongNameProblem(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (name.size() > NodeListWriter::kMaxLine - 2)
            return NodeListWriter::CheckName(name);
    }
    return {};
}

// The object and group names of an OBJ file.
std::vector<std::string> ObjNames(std::istream& in) {
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 2 || (line[0] != 'o' && line[0] != 'g') || (line[1] != ' ' && line[1] != '\t'))
            continue;
        const std::size_t first = line.find_first_not_of(" \t", 1);
        const std::size_t last = line.find_last_not_of(" \t\r");
        if (first != std::string::npos && last >= first)
            names.push_back(line.substr(first, last - first + 1));
    }
    return names;
}

// The node and mesh names of a glTF document.
std::vector<std::string> GltfNames(const nlohmann::json& document) {
    std::vector<std::string> names;
    for (const char* list : {"nodes", "meshes"}) {
        const auto it = document.find(list);
        if (it == document.end() || !it->is_array())
            continue;
        for (const nlohmann::json& item : *it) {
            if (item.is_object() && item.contains("name") && item["name"].is_string())
                names.push_back(item["name"].get<std::string>());
        }
    }
    return names;
}

// Assimp keeps no name of 1,024 bytes or more: it leaves the node unnamed, and the builder would name
// the structure after the file (and merge two such nodes into one). The names of OBJ and glTF files
// are therefore checked here against the rule every structure name follows, so a name too long for
// the node list is refused whatever its length.
std::string SourceNameProblem(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::ifstream in(path, std::ios::binary);
    if (extension == ".obj")
        return LongNameProblem(ObjNames(in));
    if (extension == ".gltf") {
        return LongNameProblem(GltfNames(nlohmann::json::parse(in, nullptr, false)));
    }
    if (extension == ".glb") {
        // A 12-byte header, then the JSON chunk: its length (little-endian) and type.
        std::array<unsigned char, 20> head{};
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size()))
            return {};
        const std::uint32_t length =
            head[12] | head[13] << 8 | head[14] << 16 | std::uint32_t{head[15]} << 24;
        std::string json(std::min<std::uint32_t>(length, 64u << 20), '\0');
        in.read(json.data(), static_cast<std::streamsize>(json.size()));
        return LongNameProblem(GltfNames(nlohmann::json::parse(json, nullptr, false)));
    }
    return {};
}

bool MadeUpName(const std::string& name) {
    return name.empty() || name == "defaultobject" || (name.front() == '<' && name.back() == '>') ||
           ((name.starts_with("nodes[") || name.starts_with("meshes[")) &&
            name.find(']') != std::string::npos);
}

bool HasTriangles(const aiScene& scene, const aiNode& node) {
    for (unsigned i = 0; i < node.mNumMeshes; ++i) {
        if (scene.mMeshes[node.mMeshes[i]]->mPrimitiveTypes & aiPrimitiveType_TRIANGLE)
            return true;
    }
    return false;
}

std::uint8_t Channel(float value, bool linear) {
    value = std::clamp(value, 0.0f, 1.0f);
    // glTF colours are linear; the viewer's are as shown on the screen.
    if (linear)
        value = value <= 0.0031308f ? 12.92f * value : 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
    return static_cast<std::uint8_t>(std::lround(value * 255.0f));
}

Rgb MaterialColor(const aiScene& scene, const aiMesh& mesh, bool linear) {
    aiColor4D color(0.6f, 0.6f, 0.6f, 1.0f);
    if (mesh.mMaterialIndex < scene.mNumMaterials) {
        const aiMaterial& material = *scene.mMaterials[mesh.mMaterialIndex];
        aiColor3D diffuse;
        if (material.Get(AI_MATKEY_BASE_COLOR, color) != aiReturn_SUCCESS &&
            material.Get(AI_MATKEY_COLOR_DIFFUSE, diffuse) == aiReturn_SUCCESS) {
            color = aiColor4D(diffuse.r, diffuse.g, diffuse.b, 1.0f);
        }
    }
    return {Channel(color.r, linear), Channel(color.g, linear), Channel(color.b, linear)};
}

// Gathers triangles of meshes into one welded mesh.
class MeshCollector {
  public:
    MeshCollector(const aiScene& scene, SourceMesh& mesh) : mesh_(mesh), textured_(AllTextured(scene)) {}

    void AddMesh(const aiMesh& source, const aiMatrix4x4& transform) {
        // A mirroring transform turns the winding; turn it back so outsides stay outside.
        const bool mirrored = transform.Determinant() < 0;
        positions_.Reserve(source.mNumVertices);
        mesh_.positions.reserve(mesh_.positions.size() + source.mNumVertices);
        mesh_.triangles.reserve(mesh_.triangles.size() + source.mNumFaces);
        for (unsigned f = 0; f < source.mNumFaces; ++f) {
            const aiFace& face = source.mFaces[f];
            if (face.mNumIndices != 3)
                continue;
            std::uint32_t p[3] = {0, 0, 0}, t[3] = {0, 0, 0};
            for (int c = 0; c < 3; ++c) {
                const unsigned v = face.mIndices[c];
                const aiVector3D at = transform * source.mVertices[v];
                const Vec3 position{at.x, at.y, at.z};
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

    SourceMesh& mesh_;
    bool textured_;
    Welder<3> positions_;
    Welder<2> texCoords_;
};

// Visits the nodes that are not left out, with their transforms from the file's root.
template <typename Visit>
void Walk(const aiNode& node, const aiMatrix4x4& parent, const std::vector<std::string>& exclude,
          Visit& visit) {
    if (Excluded(node, exclude))
        return;
    const aiMatrix4x4 transform = parent * node.mTransformation;
    visit(node, transform);
    for (unsigned i = 0; i < node.mNumChildren; ++i)
        Walk(*node.mChildren[i], transform, exclude, visit);
}

const aiNode* FindNode(const aiNode& node, const std::string& name, aiMatrix4x4& parent) {
    if (name == node.mName.C_Str())
        return &node;
    const aiMatrix4x4 here = parent * node.mTransformation;
    for (unsigned i = 0; i < node.mNumChildren; ++i) {
        aiMatrix4x4 below = here;
        if (const aiNode* found = FindNode(*node.mChildren[i], name, below)) {
            parent = below;
            return found;
        }
    }
    return nullptr;
}

// A few names of nodes that hold triangles, to help with a misspelt one.
std::string SomeNodeNames(const aiScene& scene) {
    std::string names;
    int count = 0;
    auto visit = [&](const aiNode& node, const aiMatrix4x4&) {
        if (!HasTriangles(scene, node) || node.mName.length == 0)
            return;
        if (count < 8)
            names += std::string(count ? ", " : "") + "\"" + node.mName.C_Str() + "\"";
        else if (count == 8)
            names += ", ...";
        ++count;
    };
    Walk(*scene.mRootNode, aiMatrix4x4(), {}, visit);
    return names.empty() ? "no named node holds triangles" : "its nodes with triangles: " + names;
}

} // namespace

struct MeshImporter::State {
    Assimp::Importer importer;
    std::string path;
    const aiScene* scene = nullptr;
};

MeshImporter::MeshImporter() : state_(std::make_unique<State>()) {}

MeshImporter::~MeshImporter() = default;

bool MeshImporter::Read(const std::string& path, std::string& error) {
    if (state_->scene && state_->path == path)
        return true;
    state_->path.clear();
    // Points and lines have no surface to show: the collector passes over every face that is not a
    // triangle, which spares Assimp a pass that sorts them out.
    state_->scene = state_->importer.ReadFile(path, aiProcess_Triangulate);
    if (!state_->scene || !state_->scene->mRootNode) {
        state_->scene = nullptr;
        error = "cannot read the mesh file " + path + ": " + state_->importer.GetErrorString();
        return false;
    }
    if (const std::string problem = SourceNameProblem(path); !problem.empty()) {
        state_->scene = nullptr;
        error = "in the mesh file " + path + ", " + problem;
        return false;
    }
    state_->path = path;
    return true;
}

bool MeshImporter::Import(const std::string& path, float scale, SourceMesh& mesh, std::string& error) {
    Matrix34 toModel;
    toModel.xAxis = {scale, 0.0f, 0.0f};
    toModel.yAxis = {0.0f, scale, 0.0f};
    toModel.zAxis = {0.0f, 0.0f, scale};
    Rgb color;
    return Import(path, {}, toModel, mesh, color, error);
}

bool MeshImporter::Import(const std::string& path, const NodeSelection& selection, const Matrix34& toModel,
                          SourceMesh& mesh, Rgb& color, std::string& error) {
    mesh = SourceMesh{};
    if (!Read(path, error))
        return false;
    const aiScene& scene = *state_->scene;
    aiMatrix4x4 start = ToAssimp(toModel);
    const aiNode* top = scene.mRootNode;
    if (!selection.node.empty()) {
        top = FindNode(*scene.mRootNode, selection.node, start);
        if (!top) {
            error = "the mesh file " + path + " has no node named \"" + selection.node + "\" (" +
                    SomeNodeNames(scene) + ")";
            return false;
        }
    }
    MeshCollector collector(scene, mesh);
    const aiMesh* first = nullptr;
    auto visit = [&](const aiNode& node, const aiMatrix4x4& transform) {
        for (unsigned i = 0; i < node.mNumMeshes; ++i) {
            const aiMesh& m = *scene.mMeshes[node.mMeshes[i]];
            if (!first && (m.mPrimitiveTypes & aiPrimitiveType_TRIANGLE))
                first = &m;
            collector.AddMesh(m, transform);
        }
    };
    Walk(*top, start, selection.exclude, visit);
    if (mesh.triangles.empty()) {
        error = "the mesh file " + path + " holds no triangles" +
                (selection.node.empty() ? std::string() : " in the node \"" + selection.node + "\"");
        return false;
    }
    color = MaterialColor(scene, *first, SourceFrame::IsGltf(path));
    return true;
}

bool MeshImporter::ImportParts(const std::string& path, const std::vector<std::string>& exclude,
                               const Matrix34& toModel, std::vector<ImportedPart>& parts,
                               std::string& error) {
    parts.clear();
    if (!Read(path, error))
        return false;
    const aiScene& scene = *state_->scene;
    const std::string fileName = std::filesystem::path(path).stem().string();
    // A deque, so the collectors' meshes stay where they are as parts are added.
    struct Gathered {
        ImportedPart part;
        std::unique_ptr<MeshCollector> collector;
    };
    std::deque<Gathered> gathered;
    std::map<std::string, Gathered*> byName;
    auto visit = [&](const aiNode& node, const aiMatrix4x4& transform) {
        if (!HasTriangles(scene, node))
            return;
        std::string name = node.mName.C_Str();
        if (MadeUpName(name))
            name = scene.mMeshes[node.mMeshes[0]]->mName.C_Str();
        if (MadeUpName(name))
            name = fileName;
        Gathered*& g = byName[name];
        if (!g) {
            g = &gathered.emplace_back();
            g->part.name = name;
            g->collector = std::make_unique<MeshCollector>(scene, g->part.mesh);
            // The part's colour is its first triangle mesh's.
            for (unsigned i = 0; i < node.mNumMeshes; ++i) {
                const aiMesh& m = *scene.mMeshes[node.mMeshes[i]];
                if (m.mPrimitiveTypes & aiPrimitiveType_TRIANGLE) {
                    g->part.color = MaterialColor(scene, m, SourceFrame::IsGltf(path));
                    break;
                }
            }
        }
        for (unsigned i = 0; i < node.mNumMeshes; ++i)
            g->collector->AddMesh(*scene.mMeshes[node.mMeshes[i]], transform);
    };
    Walk(*scene.mRootNode, ToAssimp(toModel), exclude, visit);
    for (Gathered& g : gathered)
        parts.push_back(std::move(g.part));
    if (parts.empty()) {
        error = "the mesh file " + path + " holds no triangles" +
                (exclude.empty() ? "" : " outside the left-out nodes");
        return false;
    }
    return true;
}

} // namespace torsanel
