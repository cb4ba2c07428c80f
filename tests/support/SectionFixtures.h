#pragma once

#include "scene/MeshData.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/RenderSceneNode.h"
#include "scene/RootSceneNode.h"
#include "scene/math/SectionPlane.h"
#include "section/IDrawTarget.h"
#include "section/PixelLoops.h"

#include <string>
#include <vector>

namespace torsanel::test {

// A model built in code: a root with a definitions subtree (materials and meshes) and structures
// placed anywhere under it.
class SectionScene {
  public:
    SectionScene();

    // A structure drawing mesh in colour under parent (the root when null).
    RenderSceneNode* Add(const std::string& name, MeshData mesh, IDrawTarget::Colour colour = {10, 20, 30},
                         ISceneNode* parent = nullptr);
    // A mesh definition with the given bounds (normally those of its positions).
    MeshShapeSceneNode* Mesh(MeshData mesh);
    MeshShapeSceneNode* Mesh(MeshData mesh, const BoundingBox& bounds);
    ISceneNode* Material(IDrawTarget::Colour colour);

    RootSceneNode root;
    ISceneNode* definitions;
};

// The box around the positions.
BoundingBox BoundsOf(const std::vector<Vec3>& positions);
// One triangle per index triple.
MeshData MakeMesh(std::vector<Vec3> positions, const std::vector<std::uint16_t>& indices);
// A closed cube of 12 triangles around centre.
MeshData CubeAt(Vec3 centre, float half);
// A closed hollow cube: the cube of half outer with a cavity of half inner (its faces turned inward),
// so every cut through the middle is a square ring.
MeshData HollowCubeAt(Vec3 centre, float outer, float inner);
// The transverse plane z = height.
SectionPlane Transverse(float height = 0.0f);

// Records what a section draws, in pixels.
class RecordingTarget : public IDrawTarget {
  public:
    RecordingTarget(int targetWidth = 200, int targetHeight = 100) : IDrawTarget(targetWidth, targetHeight) {}
    void DrawPixelLine(PixelPoint a, PixelPoint b) override { lines.push_back({current, a, b}); }
    void Clear() override { log.push_back("clear"); }
    void Present() override { log.push_back("present"); }
    void BeginNode(const ISceneNode* node) override {
        current = node;
        log.push_back("begin " + node->Describe());
    }
    void SetColour(bool highlighted, Colour colour) override {
        log.push_back(std::string(highlighted ? "highlighted " : "colour ") + std::to_string(colour[0]) +
                      "," + std::to_string(colour[1]) + "," + std::to_string(colour[2]));
    }
    void SetFillColour(bool highlighted, Colour colour) override {
        log.push_back(std::string(highlighted ? "fill highlighted " : "fill ") + std::to_string(colour[0]) +
                      "," + std::to_string(colour[1]) + "," + std::to_string(colour[2]));
    }
    void FillPixelLoops(const PixelLoops& loops) override {
        fills.push_back({current, loops});
        log.push_back("loops " + std::to_string(loops.sizes.size()));
    }

    struct Line {
        const ISceneNode* node;
        PixelPoint a;
        PixelPoint b;
    };
    struct Fill {
        const ISceneNode* node;
        PixelLoops loops;
    };
    std::vector<Line> lines;
    std::vector<Fill> fills;
    std::vector<std::string> log;
    const ISceneNode* current = nullptr;
};

} // namespace torsanel::test
