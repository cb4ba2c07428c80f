#pragma once

#include "scene/MeshShapeSceneNode.h"
#include "scene/RenderSceneNode.h"
#include "scene/RootSceneNode.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace torsanel {
class StructureCommands;
} // namespace torsanel

namespace torsanel::test {

// A small body whose structures the commands can tell apart. Every render node is a unit cube moved
// along x, so a box shows which nodes it holds: Heart 0, Lung 10, Liver 20, Gall 30, Spleen 40,
// Bone 50, Skin 60. The selection tree:
//   Organs / Chest:    "Heart" {Heart}, "Thorax" {Heart, Lung}, "Airway" {Lung, Spleen}
//   Organs / Abdomen:  "Liver" {Liver, Gall}, "Gall bladder" {Gall}, "Empty" {}
//   Systems / Digestive: "Liver" again (one entry in two folders)
//   not placed:        "Loose" {Spleen}, "Frame" {Bone}
// Skin is bound to no entry. At start Spleen and Bone are hidden, as a node list hides them.
struct CommandFixture {
    CommandFixture();
    ~CommandFixture();

    RenderSceneNode& operator[](const std::string& name) const { return *nodes.at(name); }
    SceneSelectionNode* Entry(const std::string& name) const { return entries.at(name); }
    // The names of the visible render nodes, in byte order.
    std::vector<std::string> Visible() const;
    // Shows exactly the named render nodes.
    void ShowOnly(const std::vector<std::string>& names) const;

    RootSceneNode scene;
    MeshShapeSceneNode* cube = nullptr;
    std::map<std::string, RenderSceneNode*> nodes;
    RootSelectionNode root;
    GroupSelectionNode* organs = nullptr;
    GroupSelectionNode* chest = nullptr;
    GroupSelectionNode* abdomen = nullptr;
    GroupSelectionNode* systems = nullptr;
    std::map<std::string, SceneSelectionNode*> entries;
    // Made last, so its start state is the one described above.
    std::unique_ptr<StructureCommands> commands;

  private:
    SceneSelectionNode* AddEntry(GroupSelectionNode* folder, const std::string& name,
                                 const std::vector<std::string>& nodeNames);
};

// The entries of these names, in this order: the targets of a command.
std::vector<ISelectionNode*> Targets(const CommandFixture& f, const std::vector<std::string>& names);

} // namespace torsanel::test
