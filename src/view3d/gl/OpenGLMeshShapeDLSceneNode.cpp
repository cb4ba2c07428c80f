/*
 * Turns a mesh read from the stream into OpenGL buffers, adds display lists for simplified detail
 * levels, and draws it with culling, cutting and a detail level chosen for each frame. While a
 * DeferredMeshCompile is current on the thread, construction only queues the mesh; otherwise it
 * calls Prepare and then Compile at once. Prepare does the CPU work of normals and welding, and
 * Compile uploads the result. Detail levels arrive from another thread through SetDetailLevels,
 * and CompileDetailLevels records them on the drawing thread.
 */
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"

#include "scene/IGraphicsCalls.h"
#include "scene/InputStream.h"
#include "scene/RenderContext.h"
#include "view3d/core/ClipVolume.h"
#include "view3d/core/ClosedSurface.h"
#include "view3d/core/DetailLevels.h"
#include "view3d/gl/BodyCut.h"
#include "view3d/gl/DrawPacer.h"
#include "view3d/gl/GlSwitches.h"
#include "view3d/gl/OpenGLGraphicsCalls.h"
#include "view3d/gl/VertexWelder.h"

// Buffer objects are core in the compatibility context the viewer asks for.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <span>
#include <utility>

namespace torsanel {

namespace {

// The innermost DeferredMeshCompile on this thread; nested scopes chain through outer_.
thread_local DeferredMeshCompile* t_deferred = nullptr;

struct VertexArrays {
    const Vec3* positions;
    const Vec3* normals;
    const Vec2* texCoords; // null for an untextured mesh
};

// Records in immediate mode inside glNewList: each index sets the normal, then the optional
// texture coordinate, and then glVertex3f emits the vertex with those attributes.
void RecordGroups(const std::vector<PrimitiveGroup>& groups, const VertexArrays& v) {
    for (const PrimitiveGroup& group : groups) {
        glBegin(group.kind == PrimitiveGroup::Kind::Strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES);
        for (std::uint16_t i : group.indices) {
            glNormal3f(v.normals[i].x, v.normals[i].y, v.normals[i].z);
            if (v.texCoords)
                glTexCoord2f(v.texCoords[i].u, v.texCoords[i].v);
            glVertex3f(v.positions[i].x, v.positions[i].y, v.positions[i].z);
        }
        glEnd();
    }
}

// A context may carry its own calls in context.gl; otherwise the real OpenGL calls are used.
IGraphicsCalls& CallsOf(const RenderContext& context) {
    return context.gl ? *context.gl : OpenGLGraphicsCalls::Instance();
}

// Fills a new buffer object of target with bytes; its name, or 0 for no bytes.
unsigned NewBuffer(GLenum target, const void* bytes, std::size_t size) {
    // No bytes makes no buffer, and a name of 0 means none to DrawMesh and to the destructor.
    if (size == 0)
        return 0;
    unsigned name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(target, name);
    glBufferData(target, static_cast<GLsizeiptr>(size), bytes, GL_STATIC_DRAW);
    glBindBuffer(target, 0);
    return name;
}

// One buffer with the arrays one after another, as MeshBuffers lays them out.
unsigned NewVertexBuffer(std::span<const Vec3> positions, std::span<const Vec3> normals,
                         std::span<const Vec2> texCoords) {
    const std::size_t size = positions.size_bytes() + normals.size_bytes() + texCoords.size_bytes();
    if (size == 0)
        return 0;
    unsigned name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(GL_ARRAY_BUFFER, name);
    // Allocates the whole size first, then copies each array at its running offset: positions at
    // 0, normals after them, texture coordinates after both, matching the offsets DrawMesh reads.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(size), nullptr, GL_STATIC_DRAW);
    std::size_t at = 0;
    for (const auto& [bytes, length] :
         {std::pair<const void*, std::size_t>{positions.data(), positions.size_bytes()},
          {normals.data(), normals.size_bytes()},
          {texCoords.data(), texCoords.size_bytes()}}) {
        // An empty array, such as absent texture coordinates, is skipped; the offset advances by
        // zero.
        if (length > 0)
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(length),
                            bytes);
        at += length;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return name;
}

} // namespace

OpenGLMeshShapeDLSceneNode::OpenGLMeshShapeDLSceneNode(InputStream& in, ISceneNode* parent)
    : MeshShapeSceneNode(in, parent) {
    // A failed read discards the whole graph; its meshes are never drawn, so nothing is compiled.
    if (in.Failed())
        return;
    // Inside a DeferredMeshCompile the mesh waits for CompileMeshes; otherwise it is prepared and
    // uploaded now, which needs a current context.
    if (t_deferred)
        t_deferred->meshes_.push_back(this);
    else
        CompileNow();
}

OpenGLMeshShapeDLSceneNode::OpenGLMeshShapeDLSceneNode(ISceneNode* parent, MeshData data,
                                                       const BoundingBox& bounds)
    : MeshShapeSceneNode(parent, std::move(data), bounds) {
    CompileNow();
}

OpenGLMeshShapeDLSceneNode::~OpenGLMeshShapeDLSceneNode() {
    // A name is 0 when no buffer was made, so only real buffers are deleted.
    if (buffers_.vertexBuffer != 0)
        glDeleteBuffers(1, &buffers_.vertexBuffer);
    if (buffers_.indexBuffer != 0)
        glDeleteBuffers(1, &buffers_.indexBuffer);
    for (const LevelList& level : levelLists_)
        glDeleteLists(level.list, 1);
    // Levels that were handed over but never compiled are freed here.
    delete pendingLevels_.exchange(nullptr);
}

void OpenGLMeshShapeDLSceneNode::CompileNow() {
    Compile(Prepare());
}

bool OpenGLMeshShapeDLSceneNode::IsClosed() const {
    // Closedness is worked out on the first call and cached: below 0 means not yet known, 1
    // closed, 0 open.
    if (closed_ < 0)
        closed_ = IsClosedSurface(Data()) ? 1 : 0;
    return closed_ == 1;
}

OpenGLMeshShapeDLSceneNode::Prepared OpenGLMeshShapeDLSceneNode::Prepare() const {
    const MeshData& mesh = Data();
    Prepared out;
    std::vector<Vec3> normals;
    ComputeVertexNormals(normals);
    // Without texture triangles, only the normals are prepared; positions stays empty, which
    // Compile reads as a plain mesh that draws its own positions and triangles.
    if (mesh.texTriangles.empty()) {
        out.vertexCount = static_cast<std::uint32_t>(mesh.positions.size());
        out.normals = std::move(normals);
        return out;
    }
    // Textured corners that share both position and texture coordinate share one welded vertex; a
    // position used with two texture coordinates becomes two vertices.
    VertexWelder welder(mesh.triangles.size());
    std::vector<Triangle>& triangles = out.triangles;
    triangles.resize(mesh.triangles.size());
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
        const std::uint16_t p[3] = {mesh.triangles[t].a, mesh.triangles[t].b, mesh.triangles[t].c};
        const std::uint16_t k[3] = {mesh.texTriangles[t].a, mesh.texTriangles[t].b, mesh.texTriangles[t].c};
        std::uint16_t welded[3];
        for (int c = 0; c < 3; ++c) {
            bool isNew = false;
            const std::uint32_t i = welder.Insert(mesh.positions[p[c]], mesh.texCoords[k[c]], isNew);
            // Indices are 16-bit: once a welded index reaches kMaxWeldedVertices, the mesh is
            // redone with three separate vertices per triangle.
            if (i >= kMaxWeldedVertices)
                return CornersAsTheyStand(normals);
            if (isNew) {
                out.positions.push_back(mesh.positions[p[c]]);
                out.normals.push_back(normals[p[c]]);
                out.texCoords.push_back(mesh.texCoords[k[c]]);
            } else {
                // Every corner writes its vertex: the last corner of a shared key sets the normal.
                out.normals[i] = normals[p[c]];
            }
            welded[c] = static_cast<std::uint16_t>(i);
        }
        triangles[t] = {welded[0], welded[1], welded[2]};
    }
    out.vertexCount = welder.Count();
    return out;
}

OpenGLMeshShapeDLSceneNode::Prepared
OpenGLMeshShapeDLSceneNode::CornersAsTheyStand(const std::vector<Vec3>& normals) const {
    const MeshData& mesh = Data();
    Prepared out;
    // This flag means no index buffer is made, and the arrays are drawn in order; 1000 triangles
    // give a vertexCount of 3000.
    out.cornersAsTheyStand = true;
    out.vertexCount = static_cast<std::uint32_t>(mesh.triangles.size() * 3);
    out.positions.reserve(out.vertexCount);
    out.normals.reserve(out.vertexCount);
    out.texCoords.reserve(out.vertexCount);
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
        const std::uint16_t p[3] = {mesh.triangles[t].a, mesh.triangles[t].b, mesh.triangles[t].c};
        const std::uint16_t k[3] = {mesh.texTriangles[t].a, mesh.texTriangles[t].b, mesh.texTriangles[t].c};
        for (int c = 0; c < 3; ++c) {
            out.positions.push_back(mesh.positions[p[c]]);
            out.normals.push_back(normals[p[c]]);
            out.texCoords.push_back(mesh.texCoords[k[c]]);
        }
    }
    return out;
}

void OpenGLMeshShapeDLSceneNode::Compile(const Prepared& prepared) {
    const MeshData& mesh = Data();
    // The model-space box of all positions, used by SideOf, ChooseList and the clip-volume test.
    for (const Vec3& p : mesh.positions)
        ExtendBox(positionBounds_, p);
    vertexCount_ = prepared.vertexCount;
    compiled_ = true;
    // A plain mesh draws its own positions and triangles; a welded or unwelded textured one, what
    // was prepared.
    const bool own = prepared.positions.empty() && !prepared.cornersAsTheyStand;
    const std::span<const Vec3> positions = own ? std::span<const Vec3>(mesh.positions) : prepared.positions;
    buffers_.vertexCount = static_cast<std::uint32_t>(positions.size());
    buffers_.textured = !prepared.texCoords.empty();
    buffers_.vertexBuffer = NewVertexBuffer(positions, prepared.normals, prepared.texCoords);
    // Separate corners draw with glDrawArrays and need no index buffer; without a vertex buffer
    // there is nothing to index.
    if (prepared.cornersAsTheyStand || buffers_.vertexBuffer == 0)
        return;
    const std::vector<Triangle>& triangles = own ? mesh.triangles : prepared.triangles;
    static_assert(sizeof(Triangle) == 3 * sizeof(std::uint16_t),
                  "the index buffer takes triangles as they lie");
    // Three indices per triangle, copied straight from the Triangle array, which DrawMesh reads as
    // GL_UNSIGNED_SHORT.
    buffers_.indexCount = static_cast<std::uint32_t>(triangles.size() * 3);
    buffers_.indexBuffer =
        NewBuffer(GL_ELEMENT_ARRAY_BUFFER, triangles.data(), triangles.size() * sizeof(Triangle));
}

void OpenGLMeshShapeDLSceneNode::SetDetailLevels(std::vector<DetailMesh> levels) {
    // Runs on the builder thread: the new levels replace any not yet compiled, and the replaced
    // vector is freed here.
    delete pendingLevels_.exchange(new std::vector<DetailMesh>(std::move(levels)), std::memory_order_acq_rel);
}

bool OpenGLMeshShapeDLSceneNode::CompileDetailLevels() {
    // Runs on the drawing thread and takes the pending levels atomically, so a later
    // SetDetailLevels starts a fresh hand-over; answers false when none are waiting.
    std::unique_ptr<std::vector<DetailMesh>> levels(
        pendingLevels_.exchange(nullptr, std::memory_order_acq_rel));
    if (!levels)
        return false;
    for (const LevelList& level : levelLists_)
        glDeleteLists(level.list, 1);
    levelLists_.clear();
    for (const DetailMesh& level : *levels) {
        LevelList made{glGenLists(1), level.error, level.triangleCount};
        glNewList(made.list, GL_COMPILE);
        RecordGroups(level.groups, {level.positions.data(), level.normals.data(),
                                    level.texCoords.empty() ? nullptr : level.texCoords.data()});
        glEndList();
        levelLists_.push_back(made);
    }
    return true;
}

unsigned OpenGLMeshShapeDLSceneNode::ChooseList(const RenderContext& context) const {
    // Only draw passes use detail levels. A pick, a zero tolerance or an unknown pixel scale uses
    // the full buffers, and the negated tests send NaN the same way.
    if (context.mode != ModeDraw || !(context.detailTolerance > 0.0f) || !(context.pixelsPerUnit > 0.0f))
        return kFullDetail;
    // The nearest the mesh's bounding sphere comes to the eye, along the view, in eye units.
    const Vec3 centre = (positionBounds_.min + positionBounds_.max) * 0.5f;
    const Matrix34& m = context.modelMatrix;
    // The cube root of the determinant's magnitude is the matrix's mean scale, from model to eye
    // lengths; a uniform scale of 2 gives a determinant of 8 and a scale of 2.
    const float scale = std::cbrt(std::fabs(Determinant(m)));
    const float radius = 0.5f * Length(positionBounds_.max - positionBounds_.min) * scale;
    const float depth = -TransformPoint(m, centre).z - radius;
    // A mesh reaching the eye's near side is too close for any simplification to go unseen.
    if (!(depth > 0.0f))
        return kFullDetail;
    // The largest stray in model units that stays within the tolerance on the screen.
    const float allowed = context.detailTolerance * depth / (context.pixelsPerUnit * scale);
    // A mesh smaller on the screen than the tolerance may go altogether: leaving it out moves no
    // outline further than that. Whole bodies far away have hundreds of such meshes, each a draw call.
    if (2.0f * radius / scale <= allowed)
        return 0;
    // Keeps the last level whose error fits and stops at the first that does not; if even the
    // first is too coarse, the full buffers stay. For example, tolerance 1, depth 10, 100 pixels
    // per unit and scale 1 allow 0.1, so levels with errors 0.02, 0.08 and 0.3 give the second.
    unsigned chosen = kFullDetail;
    for (const LevelList& level : levelLists_) {
        if (level.error > allowed)
            break;
        chosen = level.list;
    }
    return chosen;
}

void OpenGLMeshShapeDLSceneNode::DrawList(IGraphicsCalls& gl, unsigned list) const {
    // kFullDetail draws the buffers, 0 draws nothing (a mesh too small to see), and any other
    // value is a display list.
    if (list == kFullDetail)
        gl.DrawMesh(buffers_);
    else if (list != 0)
        gl.CallList(list);
}

std::size_t OpenGLMeshShapeDLSceneNode::TrianglesOf(unsigned list) const {
    if (list == 0)
        return 0;
    // A level's list reports its own triangle count; the full buffers, or a list not among the
    // levels, count as the whole mesh.
    for (const LevelList& level : levelLists_) {
        if (level.list == list)
            return level.triangles;
    }
    return TriangleCount();
}

void OpenGLMeshShapeDLSceneNode::Draw(RenderContext& context) {
    bool bothSides = false;
    // With a cut active, a mesh wholly on the removed side draws none of its triangles but still
    // goes on to ISceneNode::Draw.
    if (const BodyCut* cut = BodyCut::Current()) {
        const BodyCut::Side side = cut->SideOf(context.modelMatrix, positionBounds_);
        // The clip plane would leave nothing of it.
        if (side == BodyCut::Side::Removed) {
            ISceneNode::Draw(context);
            return;
        }
        // Cut open without a cap, its inner face shows.
        bothSides = side == BodyCut::Side::Cut && !IsClosed();
    }
    // Culling stays on except for a mesh cut open without a cap, whose back faces must show.
    SetSwitch(context, CullFaceOn, !bothSides);
    if (context.mode == ModePick) {
        // A pick clips to one pixel: a mesh that cannot reach it gives no hit, so its triangles need
        // not go through the selection pass at all.
        if (!OutsideClipVolume())
            DrawList(CallsOf(context), kFullDetail);
    } else {
        // A list of 0 leaves the mesh out, and DrawPacer then hears 0 triangles for it.
        const unsigned list = ChooseList(context);
        if (list != 0) {
            // Two-sided lighting is on only around this mesh's own draw.
            if (bothSides)
                BodyCut::LightBothSides(context, true);
            DrawList(CallsOf(context), list);
            if (bothSides)
                BodyCut::LightBothSides(context, false);
        }
        // Feeds the frame's triangle count and the periodic flush; pick passes are not counted.
        DrawPacer::Drew(TrianglesOf(list));
    }
    ISceneNode::Draw(context);
}

bool OpenGLMeshShapeDLSceneNode::OutsideClipVolume() const {
    // Reads the matrices now loaded in OpenGL, so it must run after this mesh's modelview is set.
    Matrix4 projection{};
    Matrix4 modelview{};
    glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
    return BoxMissesClipVolume(Multiply(projection, modelview), positionBounds_);
}

std::unique_ptr<ISceneNode> OpenGLMeshShapeDLSceneNodeType::CreateNode(InputStream& in,
                                                                       ISceneNode* parent) const {
    return std::make_unique<OpenGLMeshShapeDLSceneNode>(in, parent);
}

// Scopes nest: each one remembers the scope it replaced and restores it when destroyed.
DeferredMeshCompile::DeferredMeshCompile() : outer_(t_deferred) {
    t_deferred = this;
}

DeferredMeshCompile::~DeferredMeshCompile() {
    t_deferred = outer_;
}

std::vector<OpenGLMeshShapeDLSceneNode*> DeferredMeshCompile::Take() {
    return std::move(meshes_);
}

DeferredMeshCompile* DeferredMeshCompile::Current() {
    return t_deferred;
}

} // namespace torsanel
