/*
 * Answers whether the driver offers an extension, by a whole-entry search of a copied extension
 * list. It also registers the scene node types once per process. The vertex-program material is
 * added only when the extension is listed and the lookup finds every entry point. Those entry
 * points and the flag for them are kept in this file and read through VertexPrograms and
 * VertexProgramsAvailable.
 */
#include "view3d/gl/OpenGLExtensions.h"
#include "view3d/gl/VertexProgramEntryPoints.h"

#include "scene/SceneNodeTypeRegistry.h"
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"
#include "view3d/gl/OpenGLRGBBitmapMaterialSceneNode.h"
#include "view3d/gl/OpenGLVertexShaderMaterialSceneNode.h"

#include <cstring>
#include <string>

namespace torsanel {

namespace {
VertexProgramEntryPoints g_vertexPrograms;
bool g_vertexProgramsAvailable = false;
} // namespace

bool ExtensionListed(const char* list, const char* name) {
    if (!list || !name || !*name)
        return false;
    const std::size_t length = std::strlen(name);
    const char* start = list;
    while (const char* found = std::strstr(start, name)) {
        // A match counts only as a whole entry: it must start the list or follow a blank, and end
        // at a blank or at the list's end; searching "GL_ARB_vertex" in "GL_ARB_vertex_program"
        // fails because '_' follows it.
        const bool startsEntry = found == list || found[-1] == ' ';
        const char after = found[length];
        if (startsEntry && (after == ' ' || after == '\0'))
            return true;
        // Resuming one past the match lets a later occurrence of the name still be tried.
        start = found + 1;
    }
    return false;
}

bool HasExtension(const char* name) {
    // A copy: the string belongs to the context that answered, and under Qt that is the loader's
    // context, which goes away after the model is read.
    static const std::string extensions = [] {
        const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        return std::string(list ? list : "");
    }();
    return ExtensionListed(extensions.c_str(), name);
}

const VertexProgramEntryPoints& VertexPrograms() {
    return g_vertexPrograms;
}

bool VertexProgramsAvailable() {
    return g_vertexProgramsAvailable;
}

void RegisterOpenGLSceneNodeTypes(ProcAddressLookup lookup) {
    // Later calls return at once, even with a different lookup.
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    // Static, so these type objects last for the rest of the process.
    static const OpenGLMeshShapeDLSceneNodeType mesh;
    static const OpenGLRGBBitmapMaterialSceneNodeType bitmapMaterial;
    static const OpenGLVertexShaderMaterialSceneNodeType vertexShaderMaterial;
    RegisterBaseSceneNodeTypes();
    RegisterSceneNodeType(mesh);
    RegisterSceneNodeType(bitmapMaterial);
    if (HasExtension("GL_ARB_vertex_program") && lookup) {
        g_vertexPrograms.genPrograms = reinterpret_cast<PFNGLGENPROGRAMSARBPROC>(lookup("glGenProgramsARB"));
        g_vertexPrograms.bindProgram = reinterpret_cast<PFNGLBINDPROGRAMARBPROC>(lookup("glBindProgramARB"));
        g_vertexPrograms.programString =
            reinterpret_cast<PFNGLPROGRAMSTRINGARBPROC>(lookup("glProgramStringARB"));
        g_vertexPrograms.deletePrograms =
            reinterpret_cast<PFNGLDELETEPROGRAMSARBPROC>(lookup("glDeleteProgramsARB"));
        // A driver that lists the extension but lacks an entry point gets no vertex programs.
        g_vertexProgramsAvailable = g_vertexPrograms.Complete();
    }
    if (g_vertexProgramsAvailable)
        RegisterSceneNodeType(vertexShaderMaterial);
}

} // namespace torsanel
