#pragma once

#include "scene/IGraphicsCalls.h"
#include "scene/ISceneNode.h"
#include "scene/MeshData.h"
#include "scene/OutputStream.h"
#include "scene/RenderSceneNode.h"
#include "support/TypeRegistration.h"

#include <cstdint>
#include <string>
#include <vector>

namespace torsanel::test {

// A model with every node type: shared meshes under a plain and a mirrored transform, a choice
// between a vertex-program and a bitmap material, a choice of that choice, a proxy into a
// non-render subtree of definitions, and a collection with a member and a child. Written by the
// writer, so it is numbered in post-order.
std::vector<std::uint8_t> FullModelBytes();

// Render nodes by name, children and collection members alike.
RenderSceneNode* FindRender(ISceneNode& root, const std::string& name);
std::vector<RenderSceneNode*> AllRenderNodes(ISceneNode& root);

// A cube of side 2 around the origin, textured, 8 positions and 12 triangles.
MeshData CubeMesh();

// Writes a node header (type, id, child count) for hand-made files.
void WriteHeader(OutputStream& out, std::uint32_t type, std::uint32_t id, std::uint32_t children);
// Writes a mesh body with the given lists; bounds (0,0,0)-(1,1,1).
void WriteMeshBody(OutputStream& out, const std::vector<std::uint16_t>& triangleIndices,
                   const std::vector<Vec3>& positions, std::uint32_t texTriangleCount = 0);

// Records the drawing calls of a traversal.
class RecordingCalls final : public IGraphicsCalls {
  public:
    void LoadModelview(const std::array<float, 16>& m) override { matrices.push_back(m); }
    void SetCullFace(bool back) override { log.push_back(back ? "cull back" : "cull front"); }
    void LoadName(std::uint32_t name) override {
        names.push_back(name);
        log.push_back("name " + std::to_string(name));
    }

    void CallList(std::uint32_t list) override { log.push_back("list " + std::to_string(list)); }
    void DrawMesh(const MeshBuffers& mesh) override {
        log.push_back("mesh " + std::to_string(mesh.vertexBuffer));
    }
    void SetClipPlane(const std::array<double, 4>* plane) override {
        log.push_back(plane ? "clip" : "no clip");
    }
    void ClearStencil() override { log.push_back("clear stencil"); }
    void SetCutStep(CutStep) override { log.push_back("cut step"); }
    void DrawQuad(const std::array<Vec3, 4>&, const std::array<float, 3>&) override { log.push_back("quad"); }

    std::vector<std::array<float, 16>> matrices;
    std::vector<std::uint32_t> names;
    std::vector<std::string> log;
};

} // namespace torsanel::test
