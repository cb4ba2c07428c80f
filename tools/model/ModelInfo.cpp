/*
 * Walks a scene tree depth first and prints one indented line per node, two spaces per level, with
 * its type id and id, plus sizes for meshes and bitmap materials. One Totals value is passed by
 * reference through the whole walk and gathers node counts per type, triangles, positions and
 * texture bytes. PrintModelInfo then prints those totals and the root's bounds. RunInfo and
 * RunCheck both read the file first and return 1 with the reader's error when that fails, else 0.
 */
#include "ModelInfo.h"

#include "scene/CollectionSceneNode.h"
#include "scene/ISceneNode.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/ModelReader.h"
#include "scene/RGBBitmapMaterialSceneNode.h"
#include "scene/RenderContext.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <typeinfo>

namespace torsanel {

namespace {

// The map keeps type ids sorted, so the summary lists types by ascending id.
struct Totals {
    std::map<std::uint32_t, std::uint64_t> nodesByType;
    std::uint64_t triangles = 0;
    std::uint64_t positions = 0;
    std::uint64_t textureBytes = 0;
};

const char* TypeName(std::uint32_t type) {
    static const char* const names[] = {
        "run-time",           "root", "non-render",      "proxy",          "collection", "choice", "render",
        "constant transform", "mesh", "bitmap material", "shader material"};
    // Ids at or past the table's size give "unknown" rather than reading past the array.
    return type < std::size(names) ? names[type] : "unknown";
}

void PrintNode(ISceneNode& node, int depth, const char* role, Totals& totals, std::ostream& out) {
    // Counted on every visit, members and children alike, before anything of the node is printed.
    totals.nodesByType[node.GetTypeId()]++;
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << role << node.Describe() << "  [type "
        << node.GetTypeId() << ", id " << node.GetId() << "]";
    // Only meshes add to the triangle and position totals; their texture triangles and coordinates
    // are printed but not summed.
    if (auto* mesh = dynamic_cast<MeshShapeSceneNode*>(&node)) {
        const MeshData& d = mesh->Data();
        out << "  " << d.triangles.size() << " triangles, " << d.positions.size() << " positions, "
            << d.texTriangles.size() << " texture triangles, " << d.texCoords.size()
            << " texture coordinates";
        totals.triangles += d.triangles.size();
        totals.positions += d.positions.size();
    }
    if (auto* bitmap = dynamic_cast<RGBBitmapMaterialSceneNode*>(&node)) {
        out << "  " << bitmap->Width() << " x " << bitmap->Height() << " texture";
        // Texture bytes are the size of the pixel buffer itself, not width times height.
        totals.textureBytes += bitmap->Pixels().size();
    }
    out << '\n';
    // Collection members come before ordinary children, one level deeper and labelled "member: ".
    if (auto* collection = dynamic_cast<CollectionSceneNode*>(&node)) {
        for (const auto& member : collection->Members())
            PrintNode(*member, depth + 1, "member: ", totals, out);
    }
    for (std::uint32_t i = 0; i < node.GetChildCount(); ++i)
        PrintNode(*node.GetChild(i), depth + 1, "", totals, out);
}

} // namespace

void PrintModelInfo(ISceneNode& root, std::ostream& out) {
    Totals totals;
    PrintNode(root, 0, "", totals, out);
    out << "\nnodes by type:\n";
    std::uint64_t all = 0;
    // all sums the per-type counts, so it equals the number of nodes visited.
    for (const auto& [type, count] : totals.nodesByType) {
        out << "  " << type << " " << TypeName(type) << ": " << count << '\n';
        all += count;
    }
    out << "  all: " << all << '\n';
    out << "triangles: " << totals.triangles << "\npositions: " << totals.positions
        << "\ntexture bytes: " << totals.textureBytes << '\n';
    // An identity transform in draw mode, so the box is in the root's own coordinates.
    RenderContext query(Identity(), ModeDraw);
    const BoundingBox b = root.GetBounds(query);
    // An empty box is reported as such rather than printing its min and max.
    if (IsEmpty(b)) {
        out << "bounds: empty\n";
    } else {
        out << "bounds: (" << b.min.x << ", " << b.min.y << ", " << b.min.z << ") - (" << b.max.x << ", "
            << b.max.y << ", " << b.max.z << ")\n";
    }
}

int RunInfo(const std::string& path, std::ostream& out, std::ostream& err) {
    ModelReadResult model = ReadModelFile(path);
    // On a failed read only the error stream is written; nothing reaches out.
    if (!model) {
        err << model.error << '\n';
        return 1;
    }
    PrintModelInfo(*model.root, out);
    return 0;
}

int RunCheck(const std::string& path, std::ostream& out, std::ostream& err) {
    ModelReadResult model = ReadModelFile(path);
    if (!model) {
        err << model.error << '\n';
        return 1;
    }
    // A check prints only this line; the tree is not walked.
    out << path << ": ok\n";
    return 0;
}

} // namespace torsanel
