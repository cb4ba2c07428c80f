#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"

#include "scene/InputStream.h"
#include "scene/RenderContext.h"
#include "view3d/core/BuildStrips.h"
#include "view3d/core/ClipVolume.h"
#include "view3d/gl/GlSwitches.h"
#include "view3d/gl/VertexWelder.h"

#include <GL/gl.h>

namespace torsanel {

namespace {

struct VertexArrays {
    const Vec3* positions;
    const Vec3* normals;
    const Vec2* texCoords; // null for an untextured mesh
};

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

} // namespace

OpenGLMeshShapeDLSceneNode::OpenGLMeshShapeDLSceneNode(InputStream& in, ISceneNode* parent)
    : MeshShapeSceneNode(in, parent) {
    // A failed read discards the whole graph; its meshes are never drawn, so nothing is compiled.
    if (!in.Failed())
        Compile();
}

OpenGLMeshShapeDLSceneNode::OpenGLMeshShapeDLSceneNode(ISceneNode* parent, MeshData data,
                                                       const BoundingBox& bounds)
    : MeshShapeSceneNode(parent, std::move(data), bounds) {
    Compile();
}

OpenGLMeshShapeDLSceneNode::~OpenGLMeshShapeDLSceneNode() {
    if (displayList_ != 0)
        glDeleteLists(displayList_, 1);
}

void OpenGLMeshShapeDLSceneNode::Compile() {
    const MeshData& mesh = Data();
    for (const Vec3& p : mesh.positions)
        ExtendBox(positionBounds_, p);
    displayList_ = glGenLists(1);
    std::vector<Vec3> normals;
    ComputeVertexNormals(normals);
    std::vector<PrimitiveGroup> groups;

    glNewList(displayList_, GL_COMPILE);
    if (mesh.texTriangles.empty()) {
        vertexCount_ = static_cast<std::uint32_t>(mesh.positions.size());
        BuildStrips(mesh.triangles, mesh.positions.size(), groups);
        RecordGroups(groups, {mesh.positions.data(), normals.data(), nullptr});
    } else {
        VertexWelder welder(mesh.triangles.size());
        std::vector<Vec3> positions;
        std::vector<Vec3> weldedNormals;
        std::vector<Vec2> texCoords;
        std::vector<Triangle> triangles(mesh.triangles.size());
        bool fits = true;
        for (std::size_t t = 0; t < mesh.triangles.size() && fits; ++t) {
            const std::uint16_t p[3] = {mesh.triangles[t].a, mesh.triangles[t].b, mesh.triangles[t].c};
            const std::uint16_t k[3] = {mesh.texTriangles[t].a, mesh.texTriangles[t].b,
                                        mesh.texTriangles[t].c};
            std::uint16_t welded[3];
            for (int c = 0; c < 3; ++c) {
                bool isNew = false;
                const std::uint32_t i = welder.Insert(mesh.positions[p[c]], mesh.texCoords[k[c]], isNew);
                if (i >= kMaxWeldedVertices) {
                    fits = false;
                    break;
                }
                if (isNew) {
                    positions.push_back(mesh.positions[p[c]]);
                    weldedNormals.push_back(normals[p[c]]);
                    texCoords.push_back(mesh.texCoords[k[c]]);
                } else {
                    // Every corner writes its vertex: the last corner of a shared key sets the normal.
                    weldedNormals[i] = normals[p[c]];
                }
                welded[c] = static_cast<std::uint16_t>(i);
            }
            triangles[t] = {welded[0], welded[1], welded[2]};
        }
        if (fits) {
            vertexCount_ = welder.Count();
            BuildStrips(triangles, vertexCount_, groups);
            RecordGroups(groups, {positions.data(), weldedNormals.data(), texCoords.data()});
        } else {
            // Too many distinct vertices for 16-bit indices: record every corner as it stands.
            vertexCount_ = static_cast<std::uint32_t>(mesh.triangles.size() * 3);
            glBegin(GL_TRIANGLES);
            for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
                const std::uint16_t p[3] = {mesh.triangles[t].a, mesh.triangles[t].b, mesh.triangles[t].c};
                const std::uint16_t k[3] = {mesh.texTriangles[t].a, mesh.texTriangles[t].b,
                                            mesh.texTriangles[t].c};
                for (int c = 0; c < 3; ++c) {
                    const Vec3& n = normals[p[c]];
                    const Vec2& uv = mesh.texCoords[k[c]];
                    const Vec3& v = mesh.positions[p[c]];
                    glNormal3f(n.x, n.y, n.z);
                    glTexCoord2f(uv.u, uv.v);
                    glVertex3f(v.x, v.y, v.z);
                }
            }
            glEnd();
        }
    }
    glEndList();
}

void OpenGLMeshShapeDLSceneNode::Draw(RenderContext& context) {
    SetSwitch(context, CullFaceOn, true);
    // A pick clips to one pixel: a mesh that cannot reach it gives no hit, so its triangles need
    // not go through the selection pass at all.
    if (!(context.mode == ModePick && cullPicks && OutsideClipVolume()))
        glCallList(displayList_);
    ISceneNode::Draw(context);
}

bool OpenGLMeshShapeDLSceneNode::OutsideClipVolume() const {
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

} // namespace torsanel
