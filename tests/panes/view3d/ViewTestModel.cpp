/*
 * Builds the shared scene for the 3D view tests by writing a small model to bytes and reading it
 * back through the model reader, so the view sees nodes as a loaded file produces them. Loader
 * keeps the shared test context current and registers the OpenGL node types before any read or
 * teardown. After the read, the structure list gets entries for two render nodes, and
 * StructureCommands is built over that list and the read root. Connect routes the recording
 * application's label and command callbacks into them.
 */
#include "ViewTestModel.h"

#include "support/GLTestContext.h"

#include "commands/StructureCommands.h"
#include "panes/view3d/OpenGLWindow.h"
#include "scene/ConstantTransformSceneNode.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/ModelReader.h"
#include "scene/NonRenderSceneNode.h"
#include "scene/OutputStream.h"
#include "scene/RGBBitmapMaterialSceneNode.h"
#include "scene/RootSceneNode.h"
#include "scene/SceneWalk.h"
#include "scene/ShaderSceneNode.h"
#include "selection/SceneSelectionNode.h"

#include <cstdio>
#include <cstdlib>

namespace torsanel::test {

MeshData BoxMesh(float half) {
    MeshData m;
    // Bits 0, 1 and 2 of i pick the sign of x, y and z, so corner 5 is (half, -half, half), and
    // each of the eight corners appears once.
    for (int i = 0; i < 8; ++i)
        m.positions.push_back({(i & 1) ? half : -half, (i & 2) ? half : -half, (i & 4) ? half : -half});
    const std::uint16_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    // Each quad is fanned from its first corner into two triangles, giving 12 triangles for the 6
    // faces.
    for (const auto& f : faces) {
        m.triangles.push_back({f[0], f[1], f[2]});
        m.triangles.push_back({f[0], f[2], f[3]});
    }
    m.texCoords = {{0, 0}};
    for (std::size_t t = 0; t < m.triangles.size(); ++t)
        m.texTriangles.push_back({0, 0, 0});
    return m;
}

namespace {

std::vector<std::uint8_t> ModelBytes() {
    RootSceneNode root;
    // The definitions node holds the meshes and materials, and the render nodes below the root
    // refer to them. Heart and Liver share one mesh, and Glass and Veil share one shader.
    auto* defs = new NonRenderSceneNode(&root);
    auto* big = new MeshShapeSceneNode(defs, BoxMesh(200), {{-200, -200, -200}, {200, 200, 200}});
    auto* small = new MeshShapeSceneNode(defs, BoxMesh(100), {{-100, -100, -100}, {100, 100, 100}});
    const auto colour = [&](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return new RGBBitmapMaterialSceneNode(defs, {r, g, b}, 1, 1, {r, g, b});
    };
    auto* glass = new ShaderSceneNode(defs, {50, 50, 255}, test::FlatColourProgram(0.2f, 0.2f, 1.0f, 0.4f));
    const auto place = [&](float x, float y, float z) {
        Matrix34 m;
        m.translation = {x, y, z};
        return new ConstantTransformSceneNode(&root, m);
    };
    new RenderSceneNode(place(-300, 0, 0), "Heart", colour(255, 0, 0), big);
    new RenderSceneNode(place(300, 0, 0), "Liver", colour(0, 255, 0), big);
    new RenderSceneNode(place(0, 0, 500), "Loose", colour(0, 0, 255), small);
    new RenderSceneNode(place(-300, -300, 0), "Glass", glass, small);
    new RenderSceneNode(place(0, 0, -500), "Veil", glass, small);
    OutputStream out;
    root.Write(out);
    return out.Bytes();
}

} // namespace

OffscreenGLContext& Loader() {
    // The lambda runs once per process. The context is made current again on every call because
    // another context may be current by then.
    static const bool registered = [] {
        test::GL().MakeCurrent();
        OpenGLWindow::RegisterNodeTypes();
        return true;
    }();
    (void)registered;
    test::GL().MakeCurrent();
    return test::GL();
}

ViewTestModel::ViewTestModel() {
    Loader();
    const std::vector<std::uint8_t> bytes = ModelBytes();
    ModelReadResult model = ReadModelBytes(bytes, "view test model");
    // A model that fails to read stops the process with the reader's message, since no view test
    // can run without it.
    if (!model) {
        std::fprintf(stderr, "%s\n", model.error.c_str());
        std::abort();
    }
    root = std::move(model.root);
    // Only Heart and Liver get entries, so Loose, Glass and Veil stay outside the structure list.
    structures = std::make_unique<RootSelectionNode>();
    for (const char* name : {"Heart", "Liver"}) {
        SceneSelectionNode* entry = structures->AddEntry(name);
        entry->sceneNodes.push_back(Render(name));
        structures->children.push_back(entry);
    }
    commands = std::make_unique<StructureCommands>(*structures, *root);
}

ViewTestModel::~ViewTestModel() {
    // Buffers, display lists and textures go while a sharing context is current.
    Loader();
    // The commands are destroyed before the root they were built over.
    commands.reset();
    root.reset();
}

RenderSceneNode* ViewTestModel::Render(const std::string& name) const {
    // The search is linear over every node. The first render node with the name wins, and nullptr
    // comes back when none has it.
    for (ISceneNode* node : AllNodes(*root)) {
        auto* render = dynamic_cast<RenderSceneNode*>(node);
        if (render && render->Name() == name)
            return render;
    }
    return nullptr;
}

void ViewTestModel::Connect(RecordingApplicationFunctions& app) {
    app.getStructureLabel = [](const ISceneNode* node) {
        const auto* render = dynamic_cast<const RenderSceneNode*>(node);
        return render ? QString::fromStdString(render->Name()) : QString();
    };
    // Nothing is selected here: a command acts on the structure it was chosen over.
    app.onStructureCommand = [this](StructureCommand id, ISelectionNode* clicked) {
        std::vector<ISelectionNode*> targets;
        // With no structure under the click, the command runs on an empty target list.
        if (clicked)
            targets.push_back(clicked);
        commands->Run(id, targets);
    };
}

} // namespace torsanel::test
