// Feeds arbitrary bytes to the model reader; a model that loads is also drawn (through recording
// graphics calls, in both modes), bounded, indexed by name and written.
#include "scene/IGraphicsCalls.h"
#include "scene/ISceneNode.h"
#include "scene/ModelReader.h"
#include "scene/OutputStream.h"
#include "scene/RGBBitmapMaterialSceneNode.h"
#include "scene/RenderContext.h"
#include "scene/RenderSceneNode.h"
#include "scene/SceneNodeTypeRegistry.h"
#include "selection/SceneNameIndex.h"

#include <cstddef>
#include <cstdint>

namespace {

// Counts the calls, so that none of them can be optimised away.
class CountingCalls final : public torsanel::IGraphicsCalls {
  public:
    void LoadModelview(const std::array<float, 16>& m) override { sum += m[0] + m[14]; }
    void SetCullFace(bool back) override { count += back ? 1 : 2; }
    void LoadName(std::uint32_t name) override { count += name; }
    void CallList(std::uint32_t list) override { count += list; }
    void DrawMesh(const torsanel::MeshBuffers& mesh) override { count += mesh.vertexCount; }
    void SetClipPlane(const std::array<double, 4>* eyePlane) override { count += eyePlane ? 3 : 4; }
    void ClearStencil() override { ++count; }
    void SetCutStep(torsanel::CutStep step) override { count += static_cast<std::uint32_t>(step); }
    void DrawQuad(const std::array<torsanel::Vec3, 4>& corners, const std::array<float, 3>& colour) override {
        sum += corners[0].x + colour[0];
    }

    float sum = 0;
    std::uint32_t count = 0;
};

// Draws the shape it is given, as the OpenGL materials do, so that drawing follows shape references.
class DrawingMaterial : public torsanel::RGBBitmapMaterialSceneNode {
  public:
    using RGBBitmapMaterialSceneNode::RGBBitmapMaterialSceneNode;
    void RenderShape(torsanel::RenderContext& context, torsanel::RenderSceneNode& node,
                     torsanel::ISceneNode& shape) override {
        shape.Draw(context);
        if (node.IsHighlighted())
            shape.Draw(context);
    }
};

} // namespace

namespace torsanel {
TORSANEL_SCENE_NODE_TYPE(DrawingMaterialType, DrawingMaterial, 9)
} // namespace torsanel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        static const torsanel::DrawingMaterialType drawingMaterial;
        torsanel::RegisterBaseSceneNodeTypes();
        torsanel::RegisterPlainMeshSceneNodeType();
        torsanel::RegisterSceneNodeType(drawingMaterial);
        return true;
    }();
    (void)registered;
    torsanel::ModelReadResult model = torsanel::ReadModelBytes({data, size}, "fuzz");
    if (!model)
        return 0;
    CountingCalls calls;
    for (std::uint32_t mode : {torsanel::ModeDraw, torsanel::ModePick}) {
        torsanel::RenderContext frame(torsanel::Identity(), mode, &calls);
        model.root->Traverse(frame);
    }
    torsanel::RenderContext query(torsanel::Identity(), torsanel::ModeDraw);
    model.root->GetBounds(query);
    const torsanel::SceneNameIndex names(*model.root);
    for (const auto& [name, node] : names.Ordered()) {
        if (names.Find(name) != node)
            __builtin_trap();
        node->SetHighlighted(true);
    }
    // Highlighted nodes draw their shape twice.
    torsanel::RenderContext again(torsanel::Identity(), torsanel::ModeDraw, &calls);
    model.root->Traverse(again);
    torsanel::OutputStream out;
    model.root->Write(out);
    return 0;
}
