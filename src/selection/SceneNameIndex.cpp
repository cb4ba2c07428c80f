#include "selection/SceneNameIndex.h"

#include "scene/RenderSceneNode.h"

#include <algorithm>
#include <typeinfo>

namespace torsanel {

SceneNameIndex::SceneNameIndex(ISceneNode& sceneRoot) {
    // Collected first, so the table is made once at its final size.
    std::vector<RenderSceneNode*> walked;
    Walk(sceneRoot, walked);
    byName_ = NameTable<RenderSceneNode>(walked.size());
    // In walk order, so a later node of a name replaces an earlier one.
    for (RenderSceneNode* node : walked)
        byName_.Set(nullptr, node->Name(), node);
}

std::vector<SceneNameIndex::Item> SceneNameIndex::Ordered() const {
    std::vector<Item> items;
    items.reserve(byName_.size());
    byName_.ForEach([&items](RenderSceneNode* node) { items.emplace_back(node->Name(), node); });
    // string_view compares bytes as unsigned, like memcmp.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.first < b.first; });
    return items;
}

void SceneNameIndex::Walk(ISceneNode& node, std::vector<RenderSceneNode*>& walked) {
    const SceneNodeKind kind = node.GetKind();
    if (kind == SceneNodeKind::NonRender)
        return;
    // Only a RenderSceneNode carries a name and the flags; another node answering the render kind
    // (the section marker) has neither and is not indexed.
    if (kind == SceneNodeKind::Render) {
        // The exact class is the common case and far cheaper to test than a cast.
        auto* render = typeid(node) == typeid(RenderSceneNode) ? static_cast<RenderSceneNode*>(&node)
                                                               : dynamic_cast<RenderSceneNode*>(&node);
        if (render)
            walked.push_back(render);
    }
    for (std::uint32_t i = 0, n = node.GetChildCount(); i < n; ++i)
        Walk(*node.GetChild(i), walked);
}

} // namespace torsanel
