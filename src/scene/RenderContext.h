#pragma once

#include "scene/math/Matrix34.h"

#include <cstdint>
#include <vector>

namespace torsanel {

class IDeferredRenderNode;
class IGraphicsCalls;

// Bits of RenderContext::glState: the OpenGL switches known to be in force during a traversal.
enum GlStateBits : std::uint32_t {
    BlendOn = 0x4,
    VertexProgramOn = 0x8,
    LightingOn = 0x10,
    Texture2DOn = 0x20,
    DepthWriteOn = 0x40,
    CullFaceOn = 0x80,
    CullBack = 0x100,
};
constexpr std::uint32_t kInitialGlState = DepthWriteOn | CullFaceOn | CullBack;
constexpr std::uint32_t kNoObject = 0xFFFFFFFFu;

enum RenderMode : std::uint32_t {
    ModeDraw = 0,
    ModePick = 1,
};

// An object queued during the normal pass and drawn by the root at the end of the traversal.
struct DeferredEntry {
    IDeferredRenderNode* node = nullptr;
    std::int32_t layer = 0;
    float depth = 0.0f;
};

// The record carried by one traversal or query of the scene graph.
class RenderContext {
  public:
    // gl may be null: the traversal then makes no drawing calls (queries, tests, tools).
    RenderContext(const Matrix34& viewMatrix, std::uint32_t mode, IGraphicsCalls* gl = nullptr);

    std::uint32_t mode;
    // Keys the per-traversal caches; every context gets a new value from a process-wide counter.
    std::uint32_t stamp;
    std::uint32_t boundTexture = kNoObject;
    std::uint32_t boundProgram = kNoObject;
    std::uint32_t glState = kInitialGlState;
    bool deferredPass = false;
    Matrix34 viewMatrix;
    std::vector<DeferredEntry> deferred;
    IGraphicsCalls* gl;
    // The modelview of the node being drawn, as LoadModelMatrix last loaded it.
    Matrix34 modelMatrix = Identity();
    // While the picture moves: how far, in pixels, a simplified mesh may stray on the screen from the
    // full one, and how many pixels one unit spans at eye distance 1. A tolerance of 0 draws full
    // detail, as every still frame and every pick does.
    float detailTolerance = 0.0f;
    float pixelsPerUnit = 0.0f;

    // Loads m as the modelview matrix and selects the cull face by the sign of its determinant, so a
    // mirroring transform still culls the faces that point away from the viewer.
    void LoadModelMatrix(const Matrix34& m);
    void LoadName(std::uint32_t name);
};

} // namespace torsanel
