/*
 * Shared helpers for the GL tests: a fixed front camera, a square facing it, whole-frame renders
 * of a scene, and pixel colours compared channel by channel within a tolerance.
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
    // Corners run counter-clockwise seen from -y, so both triangles face the front view's eye,
    // with v = 0 at the bottom.
    m.positions = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    m.triangles = {{0, 1, 2}, {0, 2, 3}};
    m.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m.texTriangles = m.triangles;
    return m;
}

QImage RenderFrame(ISceneNode& root, int size) {
    Renderer();
    return GL().Render(Renderer(), root, FrontView(), QSize(size, size));
}

QColor Pixel(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y));
}

// Inclusive on every channel: with tolerance 4, a red of 214 to 222 matches 218.
bool Near(const QColor& c, int r, int g, int b, int tolerance) {
    return std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance &&
           std::abs(c.blue() - b) <= tolerance;
}

} // namespace torsanel::test
