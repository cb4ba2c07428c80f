#pragma once

#include <iosfwd>

namespace torsanel {

// "render MODELDIR OUT.png [--size WxH] [--view front|back|left|right] [--highlight NAME]...":
// reads a model with the OpenGL renderer and writes a picture of it seen by a reset camera.
// argv[0] is the program, argv[1] "render". Needs an X display with OpenGL.
int RunRender(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace torsanel
