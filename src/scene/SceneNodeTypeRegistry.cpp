/*
 * Keeps one process-wide map from node type id to the type object that reads that kind of node,
 * and reads node records through it. A registration stores only a pointer, and a later one for the
 * same id replaces the earlier. RegisterBaseSceneNodeTypes and RegisterPlainMeshSceneNodeType
 * register function-local static objects, so the stored pointers stay valid for the rest of the
 * program. ReadSceneNode reads a type id, looks it up, and hands the rest of the record to that
 * type's CreateNode between EnterNesting and LeaveNesting. A child read through ReadSceneNode
 * therefore counts against the same nesting limit as its parent.
 */
#include "scene/SceneNodeTypeRegistry.h"

#include "scene/ChoiceSceneNode.h"
#include "scene/CollectionSceneNode.h"
#include "scene/ConstantTransformSceneNode.h"
#include "scene/ISceneNodeType.h"
#include "scene/InputStream.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/NonRenderSceneNode.h"
#include "scene/ProxySceneNode.h"
#include "scene/RGBBitmapMaterialSceneNode.h"
#include "scene/RenderSceneNode.h"
#include "scene/RootSceneNode.h"
#include "scene/ShaderSceneNode.h"

#include <map>

namespace torsanel {

namespace {
// The map is a function-local static, so it is constructed on the first call whichever
// registration runs first.
std::map<std::uint32_t, const ISceneNodeType*>& Registry() {
    static std::map<std::uint32_t, const ISceneNodeType*> registry;
    return registry;
}
} // namespace

void RegisterSceneNodeType(const ISceneNodeType& type) {
    // Only the address is kept, so type must outlive every later lookup; the static objects below
    // do.
    Registry()[type.GetTypeId()] = &type;
}

const ISceneNodeType* FindSceneNodeType(std::uint32_t id) {
    const auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : it->second;
}

void RegisterBaseSceneNodeTypes() {
    // Static locals mean a second call registers the same objects again, each id simply
    // overwritten with the same pointer.
    static const ChoiceSceneNodeType choice;
    static const CollectionSceneNodeType collection;
    static const ConstantTransformSceneNodeType constantTransform;
    static const RenderSceneNodeType render;
    static const NonRenderSceneNodeType nonRender;
    static const ProxySceneNodeType proxy;
    static const RGBBitmapMaterialSceneNodeType bitmapMaterial;
    static const RootSceneNodeType root;
    static const ShaderSceneNodeType shader;
    const ISceneNodeType* const types[] = {&choice,         &collection, &constantTransform,
                                           &render,         &nonRender,  &proxy,
                                           &bitmapMaterial, &root,       &shader};
    for (const ISceneNodeType* type : types)
        RegisterSceneNodeType(*type);
}

void RegisterPlainMeshSceneNodeType() {
    static const PlainMeshShapeSceneNodeType mesh;
    RegisterSceneNodeType(mesh);
}

std::unique_ptr<ISceneNode> ReadSceneNode(InputStream& in, ISceneNode* parent) {
    // Kept so an unknown id is reported at the start of the record, not after the four bytes just
    // read.
    const std::uint64_t start = in.Offset();
    const std::uint32_t typeId = in.ReadU32();
    if (in.Failed())
        return nullptr;
    const ISceneNodeType* type = FindSceneNodeType(typeId);
    if (!type) {
        in.FailAt(start, "unknown node type " + std::to_string(typeId));
        return nullptr;
    }
    // A false answer leaves the stream failed, so the caller sees a failed read rather than a
    // partial node.
    if (!in.EnterNesting())
        return nullptr;
    std::unique_ptr<ISceneNode> node = type->CreateNode(in, parent);
    // Called whether CreateNode answered a node or null, so every successful EnterNesting is
    // matched.
    in.LeaveNesting();
    return node;
}

} // namespace torsanel
