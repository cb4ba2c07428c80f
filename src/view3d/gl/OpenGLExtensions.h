#pragma once

// Public: includes no OpenGL header, so window code may include it beside Qt's OpenGL headers in
// any order (the extension header and Qt's both define GL_GLEXT_VERSION).

namespace torsanel {

// Looks up an OpenGL entry point by name on the current context (the window system provides it).
using ProcAddressLookup = void* (*)(const char* name);

// True when name is one whole entry of the blank-separated extension list.
bool ExtensionListed(const char* list, const char* name);

// True when the current driver lists the extension. The list is fetched on the first call of the
// process and held from then on.
bool HasExtension(const char* name);

// Fills the node type registry with the base types and the OpenGL readers: the display-list mesh,
// the textured material and, when the driver offers them with all entry points, vertex-program
// materials. Needs a current context; does its work once per process.
void RegisterOpenGLSceneNodeTypes(ProcAddressLookup lookup);

// Whether the registration found usable vertex programs.
bool VertexProgramsAvailable();

} // namespace torsanel
