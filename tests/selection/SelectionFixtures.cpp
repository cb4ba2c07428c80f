#include "SelectionFixtures.h"

#include "scene/ConstantTransformSceneNode.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/NonRenderSceneNode.h"
#include "selection/NodeListReader.h"
#include "selection/RootSelectionNode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace torsanel::test {

TestModel::TestModel() {
    // Run-time nodes append themselves to their parent, which owns them.
    auto* definitions = new NonRenderSceneNode(&root);
    cube = new MeshShapeSceneNode(definitions, MeshData{}, BoundingBox{{0, 0, 0}, {1, 1, 1}});
    nodes["Skin"] = new RenderSceneNode(definitions, "Skin", nullptr, cube);
    nodes["Heart"] = new RenderSceneNode(&root, "Heart", nullptr, cube);
    nodes["Lung"] = new RenderSceneNode(&root, "Lung", nullptr, cube);
    Matrix34 shift = Identity();
    shift.translation = {10, 0, 0};
    auto* moved = new ConstantTransformSceneNode(&root, shift);
    nodes["Liver"] = new RenderSceneNode(moved, "Liver", nullptr, cube);
    nodes["Gall"] = new RenderSceneNode(nodes["Liver"], "Gall", nullptr, cube);
    nodes["Spleen"] = new RenderSceneNode(&root, "Spleen", nullptr, cube);
    nodes["Bone"] = new RenderSceneNode(&root, "Bone", nullptr, nullptr);
}

void TestModel::ShowEverything() const {
    for (const auto& item : nodes)
        item.second->visible = true;
}

std::vector<std::string> TestModel::Visible() const {
    std::vector<std::string> names;
    for (const auto& [name, node] : nodes) {
        if (node->visible)
            names.push_back(name);
    }
    return names;
}

std::vector<std::string> RecordingSink::NodeListTexts() const {
    std::vector<std::string> texts;
    for (const auto& [title, text] : messages) {
        EXPECT_EQ(title, "Node List Specification Error") << text;
        texts.push_back(text);
    }
    return texts;
}

TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    path =
        std::filesystem::temp_directory_path() / ("torsanel-selection-" + std::to_string(getpid()) + "-" +
                                                  std::to_string(counter++) + "-" + std::to_string(random()));
    std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

FailingBuffer::int_type FailingBuffer::underflow() {
    // The stream turns the exception into its bad state, as it does for a failed read of a file.
    if (served_ > 256 * 1024)
        throw std::ios_base::failure("read error");
    chunk_ = served_ == 0 ? first_ : filler_;
    served_ += chunk_.size();
    setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
    return traits_type::to_int_type(chunk_[0]);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::unique_ptr<RootSelectionNode> ReadNodeList(TestModel& model, const std::string& text,
                                                const std::string& logPath, RecordingSink& sink) {
    std::istringstream in(text);
    return ReadNodeListSpecification(model.root, in, logPath, sink);
}

} // namespace torsanel::test
