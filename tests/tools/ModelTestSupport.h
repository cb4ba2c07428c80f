#pragma once

#include "SourceMesh.h"

#include "scene/ModelReader.h"
#include "scene/RenderSceneNode.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"
#include "support/TypeRegistration.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace torsanel::test {

// A model folder read back as the viewer reads it: the model file, then the node list over it.
class ReadBack {
  public:
    // False with error set when the model cannot be read; node list messages go to sink.
    bool Load(const std::filesystem::path& folder);

    RenderSceneNode* Render(const std::string& name) const;
    // The first entry of that name, or null.
    SceneSelectionNode* Entry(const std::string& name) const;
    std::vector<RenderSceneNode*> RenderNodes() const;

    ModelReadResult model;
    std::unique_ptr<RootSelectionNode> tree;
    RecordingSink sink;
    std::string error;
};

// The box of a render node's shape in model coordinates (its placements applied).
BoundingBox WorldBounds(RenderSceneNode& node);
// Names of the entries and folders directly in a folder.
std::vector<std::string> ChildNames(const ISelectionNode& folder);
// The folder reached by the '.'-separated path from the root, or null.
const ISelectionNode* FolderAt(const RootSelectionNode& root, const std::string& path);
// Expects every folder below folder to list its folders first, then its entries, each in natural
// order; path names folder in failures.
void ExpectNaturalOrder(const ISelectionNode& folder, const std::string& path);
// The render nodes left visible by "Hide Others" on the node; shows everything again afterwards.
std::vector<std::string> VisibleAfterHideOthers(ReadBack& model, ISelectionNode& node);

void WriteText(const std::string& path, const std::string& text);
std::string ReadText(const std::string& path);
// "v" and "f" lines of an OBJ file.
std::string ObjText(const SourceMesh& mesh);

// One concept of a hand-made BodyParts3D archive: id, name, parents (ids; the first decides the
// folder) and element files (a concept's elements include its parts', as in the published tables).
struct ArchiveConcept {
    const char* id;
    const char* name;
    std::vector<const char*> parents;
    std::vector<const char*> elements;
};

// Writes the archive's three tables for concepts into folder data.
void WriteBodyParts3DTables(const std::filesystem::path& data, const std::vector<ArchiveConcept>& concepts);
// A flat square grid of n x n cells: (n + 1)^2 positions, 2 n^2 triangles, facing +z.
SourceMesh GridMesh(int n, float size);
// A closed cube of 12 triangles facing outward.
SourceMesh CubeMesh(float half);
// Writes data/obj/FILE.obj for each file: a cube of half size 5, each 20 further along x than the one
// before, so that no two touch. headers holds a first line for some files (the published files name
// their mesh in one).
void WriteCubesInARow(const std::filesystem::path& data, const std::vector<const char*>& files,
                      const std::map<std::string, std::string>& headers = {});

// True when every edge is passed as often in one direction as in the other: a closed, consistently
// wound surface (degenerate triangles aside).
bool IsClosedSurface(const SourceMesh& mesh);

} // namespace torsanel::test
