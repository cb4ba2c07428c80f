#pragma once

#include <cstddef>

namespace torsanel {

// Mesa's software rasterizer bins every triangle of a frame in memory before it rasterizes them, in
// scenes of up to tens of megabytes, several in flight. A whole body's frame then makes the process
// take some 90 MB more at its first frame, and fresh pages are slow to fill here. Handing the
// triangles over every so often keeps each scene small; the picture is the same.
class DrawPacer {
  public:
    // At the start of a frame.
    static void Reset();
    // After a draw call of the given number of triangles; flushes once enough have gone by.
    static void Drew(std::size_t triangles);
    // The triangles drawn since the frame began (on this thread).
    static std::size_t FrameTriangles();

    static constexpr std::size_t kTrianglesPerFlush = 32768;
};

} // namespace torsanel
