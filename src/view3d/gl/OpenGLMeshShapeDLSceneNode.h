#pragma once

#include "scene/IGraphicsCalls.h"
#include "scene/MeshShapeSceneNode.h"

#include <atomic>
#include <memory>
#include <vector>

namespace torsanel {

struct DetailMesh;

// A mesh loaded once into buffer objects while the model is read: textured meshes are welded into
// shared vertices, and each vertex carries its smooth normal. A frame then costs one draw call. (Mesa
// records a display list vertex by vertex and merges them afterwards; for a whole body that took half
// the start-up, where filling buffers runs at memory speed and draws as fast.) The mesh data stays for
// bounds and sectioning.
//
// While the picture moves, a frame may draw a simplified form of the mesh instead (its detail
// levels, made later on another thread and recorded into display lists): each mesh chooses for
// itself, from how far its coarser forms stray from it and how large that is on the screen. Still
// frames and picks draw the full mesh.
class OpenGLMeshShapeDLSceneNode : public MeshShapeSceneNode {
  public:
    OpenGLMeshShapeDLSceneNode(InputStream& in, ISceneNode* parent);
    OpenGLMeshShapeDLSceneNode(ISceneNode* parent, MeshData data, const BoundingBox& bounds);
    ~OpenGLMeshShapeDLSceneNode() override;

    void Draw(RenderContext& context) override;

    // The buffers of the full mesh.
    const MeshBuffers& Buffers() const { return buffers_; }
    // Vertices the buffers hold: welded vertices of a textured mesh, positions of a plain one.
    std::uint32_t VertexCount() const { return vertexCount_; }
    std::size_t TriangleCount() const { return Data().triangles.size(); }
    // Whether the buffers have been filled (a mesh read in a DeferredMeshCompile waits for it).
    bool Compiled() const { return compiled_; }
    // Whether the surface is closed (IsClosedSurface), so that a cut through it can be capped. Worked
    // out when first asked, on the drawing thread: only a cut needs it, and a whole body's start-up
    // would spend a tenth of its time on it.
    bool IsClosed() const;
    // The box of the positions themselves.
    const BoundingBox& PositionBounds() const { return positionBounds_; }

    // What the buffers hold, worked out without OpenGL, so that another thread may do it.
    struct Prepared {
        std::vector<Vec3> positions; // empty for a plain mesh: it draws its own positions
        std::vector<Vec3> normals;
        std::vector<Vec2> texCoords;
        std::vector<Triangle> triangles; // of the welded vertices; a plain mesh draws its own
        // Too many distinct vertices for 16-bit indices: the arrays hold every corner as it stands.
        bool cornersAsTheyStand = false;
        std::uint32_t vertexCount = 0;
    };
    Prepared Prepare() const;
    // Fills the buffers with the prepared mesh; the context must be current.
    void Compile(const Prepared& prepared);

    // Detail levels, coarser and coarser. Set hands over levels made on any thread; Compile records
    // those handed over into display lists on the drawing thread and frees their vertices.
    void SetDetailLevels(std::vector<DetailMesh> levels);
    bool CompileDetailLevels();
    std::size_t DetailLevelCount() const { return levelLists_.size(); }
    unsigned DetailList(std::size_t level) const { return levelLists_[level].list; }
    float DetailError(std::size_t level) const { return levelLists_[level].error; }
    std::size_t DetailTriangles(std::size_t level) const { return levelLists_[level].triangles; }
    // What ChooseList gives for the full mesh in its buffers.
    static constexpr unsigned kFullDetail = ~0u;
    // What a frame draws of this mesh with the context's tolerance and current model matrix: one of
    // its detail lists, kFullDetail, or 0 when the mesh is too small on the screen to draw while the
    // picture moves.
    unsigned ChooseList(const RenderContext& context) const;
    // Draws what ChooseList chose.
    void DrawList(IGraphicsCalls& gl, unsigned list) const;
    // The triangles of what ChooseList chose.
    std::size_t TrianglesOf(unsigned list) const;

    // A textured mesh whose welding would need more vertices than 16-bit indices address is
    // recorded as plain triangles instead.
    static constexpr std::uint32_t kMaxWeldedVertices = 65536;

  private:
    void CompileNow();
    // A textured mesh unwelded: three vertices a triangle.
    Prepared CornersAsTheyStand(const std::vector<Vec3>& normals) const;
    // True when, with the current matrices, no point of the mesh reaches the clip volume.
    bool OutsideClipVolume() const;

    struct LevelList {
        unsigned list = 0;
        float error = 0.0f;
        std::size_t triangles = 0;
    };

    MeshBuffers buffers_;
    bool compiled_ = false;
    // Of the positions themselves, not the stored bounds, which a file may get wrong.
    BoundingBox positionBounds_ = EmptyBox();
    std::uint32_t vertexCount_ = 0;
    // -1 until IsClosed works it out, then 0 or 1.
    mutable signed char closed_ = -1;
    std::vector<LevelList> levelLists_;
    // Levels handed over by another thread, not yet recorded.
    std::atomic<std::vector<DetailMesh>*> pendingLevels_{nullptr};
};

class OpenGLMeshShapeDLSceneNodeType final : public ISceneNodeType {
  public:
    std::unique_ptr<ISceneNode> CreateNode(InputStream& in, ISceneNode* parent) const override;
    std::uint32_t GetTypeId() const override { return 8; }
};

// While one lives on a thread, meshes read on that thread leave their lists for CompileMeshes, which
// prepares them on a second thread while this one records them.
class DeferredMeshCompile {
  public:
    DeferredMeshCompile();
    ~DeferredMeshCompile();
    DeferredMeshCompile(const DeferredMeshCompile&) = delete;
    DeferredMeshCompile& operator=(const DeferredMeshCompile&) = delete;

    // The meshes made so far; only meaningful when the read that made them succeeded.
    std::vector<OpenGLMeshShapeDLSceneNode*> Take();
    static DeferredMeshCompile* Current();

  private:
    friend class OpenGLMeshShapeDLSceneNode;
    std::vector<OpenGLMeshShapeDLSceneNode*> meshes_;
    DeferredMeshCompile* outer_;
};

} // namespace torsanel
