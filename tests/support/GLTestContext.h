#pragma once

#include "view3d/gl/OpenGLRenderer.h"
#include "view3d/offscreen/OffscreenGLContext.h"

#include <string>

namespace torsanel::test {

// The one offscreen context of the test process, created on first use; it shares its objects with
// every window's context. A process without OpenGL stops here with a message.
OffscreenGLContext& GL();
// A renderer initialised on that context, which registers the OpenGL node types.
OpenGLRenderer& Renderer();

// The program of a translucent material: flat colour with alpha, position by the modelview and
// projection matrices.
std::string FlatColourProgram(float r, float g, float b, float a);

} // namespace torsanel::test
