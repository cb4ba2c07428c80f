/*
 * Helpers for the rendering tests: a fixed front camera, a square facing it, a flat-colour ARB
 * vertex program, a call that renders a scene into a square image, and pixel comparison.
 */
#include "GLTestScene.h"

#include "view3d/core/OrbitCamera.h"

#include <cstdlib>
#include <string>

namespace torsanel::test {

Matrix34 FrontView() {
    OrbitCamera camera;
    camera.position = {0.0f, -100.0f, 0.0f};
    return camera.ViewMatrix();
}

MeshData FacingSquare(float half) {
    MeshData m;
    // The square lies in the y = 0 plane, so it faces the camera placed on the -y axis.
    m.positions = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    m.triangles = {{0, 1, 2}, {0, 2, 3}};
    m.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m.texTriangles = m.triangles;
    return m;
}

std::string FlatColourProgram(float r, float g, float b, float a) {
    // The program only transforms each vertex by the model-view-projection matrix and writes the
    // constant colour. std::to_string prints six decimals, so 0.2f becomes 0.200000.
    return "!!ARBvp1.0\n"
           "PARAM mvp[4] = { state.matrix.mvp };\n"
           "PARAM colour = { " +
           std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " +
           std::to_string(a) +
           " };\n"
           "DP4 result.position.x, mvp[0], vertex.position;\n"
           "DP4 result.position.y, mvp[1], vertex.position;\n"
           "DP4 result.position.z, mvp[2], vertex.position;\n"
           "DP4 result.position.w, mvp[3], vertex.position;\n"
           "MOV result.color, colour;\n"
           "END\n";
}

QImage RenderFrame(ISceneNode& root, int size) {
    Renderer();
    return GL().Render(Renderer(), root, FrontView(), QSize(size, size));
}

QColor Pixel(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y));
}

bool Near(const QColor& c, int r, int g, int b, int tolerance) {
    return std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance &&
           std::abs(c.blue() - b) <= tolerance;
}

} // namespace torsanel::test
