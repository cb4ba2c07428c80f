#pragma once

// Inside the OpenGL layer only: it needs the extension header.
#include <GL/gl.h>
#include <GL/glext.h>

namespace torsanel {

// The entry points of ARB vertex programs; null until fetched.
struct VertexProgramEntryPoints {
    PFNGLGENPROGRAMSARBPROC genPrograms = nullptr;
    PFNGLBINDPROGRAMARBPROC bindProgram = nullptr;
    PFNGLPROGRAMSTRINGARBPROC programString = nullptr;
    PFNGLDELETEPROGRAMSARBPROC deletePrograms = nullptr;

    bool Complete() const { return genPrograms && bindProgram && programString && deletePrograms; }
};
const VertexProgramEntryPoints& VertexPrograms();

} // namespace torsanel
