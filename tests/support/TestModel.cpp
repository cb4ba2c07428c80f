/*
 * Builds the small fixed body of render nodes, all sharing one cube shape, and sets or reads their
 * visibility through the name map.
 */
#include "support/TestModel.h"

#include "scene/ConstantTransformSceneNode.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/NonRenderSceneNode.h"

namespace torsanel::test {

TestModel::TestModel() {
    // Run-time nodes append themselves to their parent, which owns them.
    auto* definitions = new NonRenderSceneNode(&root);
    // Empty mesh data with unit bounds; every named node that has a shape points at this one node.
    cube = new MeshShapeSceneNode(definitions, MeshData{}, BoundingBox{{0, 0, 0}, {1, 1, 1}});
    nodes["Skin"] = new RenderSceneNode(definitions, "Skin", nullptr, cube);
    nodes["Heart"] = new RenderSceneNode(&root, "Heart", nullptr, cube);
    nodes["Lung"] = new RenderSceneNode(&root, "Lung", nullptr, cube);
    Matrix34 shift = Identity();
    shift.translation = {10, 0, 0};
    auto* moved = new ConstantTransformSceneNode(&root, shift);
    nodes["Liver"] = new RenderSceneNode(moved, "Liver", nullptr, cube);
    // Gall's parent is Liver itself, so it sits under the same transform node as Liver.
    nodes["Gall"] = new RenderSceneNode(nodes["Liver"], "Gall", nullptr, cube);
    nodes["Spleen"] = new RenderSceneNode(&root, "Spleen", nullptr, cube);
    // Bone is the only node made without a shape.
    nodes["Bone"] = new RenderSceneNode(&root, "Bone", nullptr, nullptr);
}

void TestModel::ShowEverything() const {
    for (const auto& item : nodes)
        item.second->visible = true;
}

std::vector<std::string> TestModel::Visible() const {
    std::vector<std::string> names;
    // std::map iterates its keys in sorted byte order, so Visible lists names alphabetically, for
    // example Heart before Lung.
    for (const auto& [name, node] : nodes) {
        if (node->visible)
            names.push_back(name);
    }
    return names;
}

} // namespace torsanel::test
