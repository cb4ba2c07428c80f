#pragma once

#include "scene/RenderSceneNode.h"
#include "scene/RootSceneNode.h"
#include "selection/IMessageSink.h"

#include <filesystem>
#include <map>
#include <memory>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace torsanel {
class MeshShapeSceneNode;
class RootSelectionNode;
} // namespace torsanel

namespace torsanel::test {

// A small body in memory, every shape a unit cube:
//   root
//     definitions (non-render): the cube, render node "Skin" (cannot be named)
//     "Heart", "Lung"
//     transform by (10, 0, 0): "Liver" with the child render node "Gall"
//     "Spleen", "Bone" (no shape)
struct TestModel {
    TestModel();
    RenderSceneNode& operator[](const std::string& name) const { return *nodes.at(name); }
    // Sets the visible flag of every render node, the unnamable one included.
    void ShowEverything() const;
    // The names of the visible render nodes, in byte order.
    std::vector<std::string> Visible() const;

    RootSceneNode root;
    MeshShapeSceneNode* cube = nullptr;
    std::map<std::string, RenderSceneNode*> nodes;
};

// Keeps every message instead of showing it.
class RecordingSink : public IMessageSink {
  public:
    void ShowMessage(const std::string& title, const std::string& text) override {
        messages.emplace_back(title, text);
    }
    // The texts, each checked to carry the node list's title.
    std::vector<std::string> NodeListTexts() const;

    std::vector<std::pair<std::string, std::string>> messages;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;
};

// Serves first, then filler over and over, and fails after a quarter of a megabyte, as a read
// from a failing disk would.
class FailingBuffer : public std::streambuf {
  public:
    FailingBuffer(std::string first, std::string filler)
        : first_(std::move(first)), filler_(std::move(filler)) {}

  protected:
    int_type underflow() override;

  private:
    std::string first_;
    std::string filler_;
    std::string chunk_;
    std::size_t served_ = 0;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

// Reads node list text over model, with the error log at logPath.
std::unique_ptr<RootSelectionNode> ReadNodeList(TestModel& model, const std::string& text,
                                                const std::string& logPath, RecordingSink& sink);

} // namespace torsanel::test
