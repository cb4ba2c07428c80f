/*
 * Builds meshes for the tool tests, writes them and BodyParts3D-style tables into a data folder as
 * text, and reads a written model folder back the way the viewer does. ReadBack::Load reads the
 * model file and then the node list over the model's root, which binds list entries to render
 * nodes; RenderNodes, Render and Entry then search that result. Entry dereferences tree, which is
 * set only when Load returns true. The remaining helpers inspect the read-back selection tree
 * (folder paths, natural order, Hide Others) or check a source mesh for a closed, consistently
 * wound surface.
 */
#include "ModelTestSupport.h"

#include "scene/DataFiles.h"
#include "scene/RenderContext.h"
#include "search/NaturalOrder.h"
#include "selection/GroupSelectionNode.h"
#include "selection/ModelFolder.h"
#include "selection/NodeListReader.h"
#include "selection/VisibilityCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace torsanel::test {

namespace {

// Depth-first, each node before its children and children in index order; nodes of other types are
// walked through but not collected.
void Collect(ISceneNode& node, std::vector<RenderSceneNode*>& out) {
    if (auto* render = dynamic_cast<RenderSceneNode*>(&node))
        out.push_back(render);
    for (std::uint32_t i = 0; i < node.GetChildCount(); ++i)
        Collect(*node.GetChild(i), out);
}

} // namespace

bool ReadBack::Load(const std::filesystem::path& folder) {
    const ModelFolder files(folder);
    model = files.ReadModel();
    // On failure the error is copied and tree is left as it was.
    if (!model) {
        error = model.error;
        return false;
    }
    // Node list messages go into sink without making Load fail, so tests check sink themselves.
    tree = files.ReadNodeList(*model.root, folder, sink);
    return true;
}

std::vector<RenderSceneNode*> ReadBack::RenderNodes() const {
    std::vector<RenderSceneNode*> nodes;
    // Before a successful Load the model tests false and the list stays empty.
    if (model)
        Collect(*model.root, nodes);
    return nodes;
}

RenderSceneNode* ReadBack::Render(const std::string& name) const {
    // Rebuilds the whole list on each call and returns the first match in depth-first order.
    for (RenderSceneNode* node : RenderNodes()) {
        if (node->Name() == name)
            return node;
    }
    return nullptr;
}

SceneSelectionNode* ReadBack::Entry(const std::string& name) const {
    for (SceneSelectionNode* entry : tree->entries) {
        if (entry->GetName() == name)
            return entry;
    }
    return nullptr;
}

BoundingBox WorldBounds(RenderSceneNode& node) {
    // Identity with draw mode serves only as the query context for reading local bounds and the
    // world transform.
    RenderContext query(Identity(), ModeDraw);
    return TransformBox(node.GetLocalBounds(query), node.GetWorldTransform(query));
}

std::vector<std::string> ChildNames(const ISelectionNode& folder) {
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < folder.GetChildCount(); ++i)
        names.push_back(folder.GetChild(i)->GetName());
    return names;
}

// Each '.'-separated piece must name a child that is a group; an entry of the same name is
// skipped. "Organs.Circulatory system" goes root → Organs → Circulatory system. An empty path
// returns the root, and a missing piece makes the result null and ends the loop. A folder whose
// name holds a '.' cannot be reached.
const ISelectionNode* FolderAt(const RootSelectionNode& root, const std::string& path) {
    const ISelectionNode* folder = &root;
    std::stringstream pieces(path);
    for (std::string piece; folder && std::getline(pieces, piece, '.');) {
        const ISelectionNode* next = nullptr;
        for (std::uint32_t i = 0; i < folder->GetChildCount() && !next; ++i) {
            const ISelectionNode* child = folder->GetChild(i);
            if (child->GetName() == piece && dynamic_cast<const GroupSelectionNode*>(child))
                next = child;
        }
        folder = next;
    }
    return folder;
}

void ExpectNaturalOrder(const ISelectionNode& folder, const std::string& path) {
    std::vector<std::string> folders, entries;
    for (std::uint32_t i = 0; i < folder.GetChildCount(); ++i) {
        const ISelectionNode* child = folder.GetChild(i);
        const bool isFolder = dynamic_cast<const GroupSelectionNode*>(child) != nullptr;
        (isFolder ? folders : entries).push_back(child->GetName());
        if (isFolder) {
            // Any folder that follows an entry fails, so folders must come first; the recursion
            // extends path with ".name" so failures name the nested folder.
            EXPECT_TRUE(entries.empty()) << path << ": the folder " << child->GetName() << " after an entry";
            ExpectNaturalOrder(*child, path.empty() ? child->GetName() : path + "." + child->GetName());
        }
    }
    EXPECT_TRUE(std::is_sorted(folders.begin(), folders.end(), NaturalLess)) << path;
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), NaturalLess)) << path;
}

std::vector<std::string> VisibleAfterHideOthers(ReadBack& model, ISelectionNode& node) {
    // HideOthers changes the render nodes' visible flags; ShowAll afterwards lets later calls
    // start with everything shown.
    HideOthers(*model.tree, node);
    std::vector<std::string> visible;
    for (RenderSceneNode* render : model.RenderNodes()) {
        if (render->visible)
            visible.push_back(render->Name());
    }
    ShowAll(*model.tree);
    return visible;
}

void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode writes the text without newline translation; the parent folders are created
    // first.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ObjText(const SourceMesh& mesh) {
    std::ostringstream out;
    for (const Vec3& p : mesh.positions)
        out << "v " << p.x << ' ' << p.y << ' ' << p.z << '\n';
    for (const IndexTriangle& t : mesh.triangles)
        out << "f " << t.a + 1 << ' ' << t.b + 1 << ' ' << t.c + 1 << '\n';
    return out.str();
}

SourceMesh GridMesh(int n, float size) {
    SourceMesh mesh;
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            // Row-major: position (i, j) has index j * (n + 1) + i. For n = 1 the positions are
            // (0,0), (size,0), (0,size), (size,size).
            mesh.positions.push_back({size * static_cast<float>(i) / static_cast<float>(n),
                                      size * static_cast<float>(j) / static_cast<float>(n), 0.0f});
        }
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(n); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
            const std::uint32_t a = j * row + i;
            // Both triangles of a cell run counter-clockwise seen from +z; for n = 1 they are {0,
            // 1, 3} and {0, 3, 2}.
            mesh.triangles.push_back({a, a + 1, a + row + 1});
            mesh.triangles.push_back({a, a + row + 1, a + row});
        }
    }
    return mesh;
}

SourceMesh CubeMesh(float half) {
    SourceMesh mesh;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the sign of x, y and z, so corner 7 is (half, half, half).
        mesh.positions.push_back({(i & 1) ? half : -half, (i & 2) ? half : -half, (i & 4) ? half : -half});
    }
    const std::uint32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        // Each quad is split along its diagonal f[0]–f[2], keeping the quad's winding.
        mesh.triangles.push_back({f[0], f[1], f[2]});
        mesh.triangles.push_back({f[0], f[2], f[3]});
    }
    return mesh;
}

bool IsClosedSurface(const SourceMesh& mesh) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
    for (const IndexTriangle& t : mesh.triangles) {
        // Degenerate triangles add no edges.
        if (t.a == t.b || t.b == t.c || t.a == t.c)
            continue;
        for (auto [a, b] : {std::pair{t.a, t.b}, std::pair{t.b, t.c}, std::pair{t.c, t.a}})
            ++directed[{a, b}];
    }
    // Where surfaces touch, an edge may carry more than two triangles; closed and consistently
    // wound still means as many pass it one way as the other.
    for (const auto& [edge, count] : directed) {
        const auto back = directed.find({edge.second, edge.first});
        if (back == directed.end() || back->second != count)
            return false;
    }
    // An empty mesh, which the loop passes trivially, counts as not closed.
    return !mesh.triangles.empty();
}

void WriteCubesInARow(const std::filesystem::path& data, const std::vector<const char*>& files,
                      const std::map<std::string, std::string>& headers) {
    float x = 0;
    for (const char* file : files) {
        SourceMesh cube = CubeMesh(5);
        for (Vec3& p : cube.positions)
            p.x += x;
        // Each cube spans x ± 5, so steps of 20 leave a gap of 10 between neighbours.
        x += 20;
        const auto header = headers.find(file);
        WriteText((data / "obj" / (std::string(file) + ".obj")).string(),
                  (header == headers.end() ? std::string() : header->second) + ObjText(cube));
    }
}

void WriteBodyParts3DTables(const std::filesystem::path& data, const std::vector<ArchiveConcept>& concepts) {
    // Tab-separated tables, each starting with its column header line.
    std::string parts = "concept id\trepresentation id\ten\n",
                relations = "parent id\tparent name\tchild id\tchild name\n",
                elements = "concept id\tname\telement file id\n";
    for (const ArchiveConcept& c : concepts) {
        // Each concept gets one parts row with representation "BP1", one relation row per parent
        // in the given order (with "x" as the parent name) and one element row per file.
        parts += std::string(c.id) + "\tBP1\t" + c.name + "\n";
        for (const char* parent : c.parents)
            relations += std::string(parent) + "\tx\t" + c.id + "\t" + c.name + "\n";
        for (const char* e : c.elements)
            elements += std::string(c.id) + "\t" + c.name + "\t" + e + "\n";
    }
    WriteText((data / "partof_parts_list_e.txt").string(), parts);
    WriteText((data / "partof_inclusion_relation_list.txt").string(), relations);
    WriteText((data / "partof_element_parts.txt").string(), elements);
}

} // namespace torsanel::test
