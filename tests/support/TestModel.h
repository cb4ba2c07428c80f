#pragma once

#include "scene/RenderSceneNode.h"
#include "scene/RootSceneNode.h"

#include <map>
#include <string>
#include <vector>

namespace torsanel {
class MeshShapeSceneNode;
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

} // namespace torsanel::test
