#pragma once

#include "scene/MeshData.h"
#include "scene/RenderSceneNode.h"
#include "scene/RootSceneNode.h"
#include "scene/math/Matrix34.h"
#include "support/GLTestContext.h"
#include "view3d/gl/OpenGLRenderer.h"
#include "view3d/offscreen/OffscreenGLContext.h"

#include <QColor>
#include <QImage>

namespace torsanel::test {

// A camera 100 units in front (-y) of the origin, looking along +y with z up.
Matrix34 FrontView();

// A square of side 2 * half in the plane y = 0 around the origin, facing -y (towards FrontView),
// with texture coordinates (0,0) at the bottom left and (1,1) at the top right.
MeshData FacingSquare(float half);

QImage RenderFrame(ISceneNode& root, int size = 64);
QColor Pixel(const QImage& image, int x, int y);
// True when each channel is within tolerance of the expected value.
bool Near(const QColor& c, int r, int g, int b, int tolerance = 3);

} // namespace torsanel::test
