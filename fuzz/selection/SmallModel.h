#pragma once

#include "scene/ConstantTransformSceneNode.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/NonRenderSceneNode.h"
#include "scene/RenderSceneNode.h"
#include "scene/RootSceneNode.h"
#include "selection/IMessageSink.h"

#include <vector>

namespace torsanel::fuzz {

// A fixed small model: named nodes at the top, below a transform and below another render node, a
// name used twice, and one node among definitions that no file can name.
struct SmallModel {
    SmallModel() {
        auto* definitions = new NonRenderSceneNode(&root);
        auto* cube = new MeshShapeSceneNode(definitions, MeshData{}, BoundingBox{{0, 0, 0}, {1, 1, 1}});
        Add(definitions, "Skin", cube);
        RenderSceneNode* heart = Add(&root, "Heart", cube);
        Add(heart, "Valve", cube);
        Add(&root, "Lung", nullptr);
        Matrix34 shift = Identity();
        shift.translation = {10, 0, 0};
        auto* moved = new ConstantTransformSceneNode(&root, shift);
        Add(moved, "Liver", cube);
        Add(moved, "Heart", cube);
        Add(&root, "", cube);
        Add(&root, "a b ", cube);
    }

    RenderSceneNode* Add(ISceneNode* parent, const char* name, ISceneNode* shape) {
        // The parent owns the node.
        nodes.push_back(new RenderSceneNode(parent, name, nullptr, shape));
        return nodes.back();
    }

    // Every input starts from the same flags.
    void Reset() {
        for (RenderSceneNode* node : nodes) {
            node->visible = true;
            node->flags = 0;
        }
    }

    RootSceneNode root;
    std::vector<RenderSceneNode*> nodes;
};

class NullSink : public IMessageSink {
  public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

} // namespace torsanel::fuzz
