#pragma once

#include "SourceMesh.h"

#include "scene/ModelReader.h"
#include "scene/RenderSceneNode.h"
#include "selection/IMessageSink.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace torsanel::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// Keeps the messages instead of showing them.
class RecordingSink : public IMessageSink {
  public:
    void ShowMessage(const std::string& title, const std::string& text) override {
        messages.push_back(title + ": " + text);
    }
    std::vector<std::string> messages;
};

// Registers the node types that need no graphics and the plain mesh reader.
void RegisterPlainTypes();
// Registers a reader of vertex-program materials that are available, as the OpenGL layer's are
// where the driver offers vertex programs. RegisterPlainTypes undoes it.
void RegisterAvailableShaderType();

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

void WriteText(const std::string& path, const std::string& text);
std::string ReadText(const std::string& path);
// "v" and "f" lines of an OBJ file.
std::string ObjText(const SourceMesh& mesh);
// A flat square grid of n x n cells: (n + 1)^2 positions, 2 n^2 triangles, facing +z.
SourceMesh GridMesh(int n, float size);
// A closed cube of 12 triangles facing outward.
SourceMesh CubeMesh(float half);

// True when every edge is passed as often in one direction as in the other: a closed, consistently
// wound surface (degenerate triangles aside).
bool IsClosedSurface(const SourceMesh& mesh);

} // namespace torsanel::test
