#include "RenderCommand.h"

#include "scene/ISceneNode.h"
#include "scene/ModelReader.h"
#include "scene/RenderContext.h"
#include "scene/RenderSceneNode.h"
#include "selection/IMessageSink.h"
#include "selection/ModelFolder.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "view3d/core/OrbitCamera.h"
#include "view3d/gl/OpenGLRenderer.h"
#include "view3d/offscreen/OffscreenGLContext.h"

#include <QGuiApplication>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace torsanel {

namespace {

struct RenderOptions {
    std::string modelDir;
    std::string output;
    int width = 800;
    int height = 800;
    std::string view = "front";
    std::vector<std::string> highlights;
    bool fit = false;
};

bool ParseOptions(int argc, char** argv, RenderOptions& o, std::ostream& err) {
    std::vector<std::string> positional;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width < 1 || o.height < 1 ||
                o.width > 8192 || o.height > 8192) {
                err << "--size takes WIDTHxHEIGHT, each 1 to 8192\n";
                return false;
            }
        } else if (arg == "--view" && hasValue) {
            o.view = argv[++i];
            if (o.view != "front" && o.view != "back" && o.view != "left" && o.view != "right") {
                err << "--view takes front, back, left or right\n";
                return false;
            }
        } else if (arg == "--highlight" && hasValue) {
            o.highlights.emplace_back(argv[++i]);
        } else if (arg == "--fit") {
            o.fit = true;
        } else if (arg.rfind("--", 0) == 0) {
            err << "unknown option " << arg << '\n';
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) {
        err << "usage: torsanel-model render MODELDIR OUT.png [--size WxH] [--view front|back|left|right] "
               "[--highlight NAME]... [--fit]\n";
        return false;
    }
    o.modelDir = positional[0];
    o.output = positional[1];
    return true;
}

std::vector<RenderSceneNode*> RenderNodesNamed(ISceneNode& node, const std::string& name) {
    std::vector<RenderSceneNode*> found;
    std::vector<ISceneNode*> todo{&node};
    while (!todo.empty()) {
        ISceneNode* n = todo.back();
        todo.pop_back();
        if (n->GetKind() == SceneNodeKind::NonRender)
            continue;
        if (auto* render = dynamic_cast<RenderSceneNode*>(n); render && render->Name() == name)
            found.push_back(render);
        for (std::uint32_t i = 0; i < n->GetChildCount(); ++i)
            todo.push_back(n->GetChild(i));
    }
    return found;
}

// The view from the camera's direction that frames the whole box with a small margin. The renderer's
// near and far planes suit a body in millimetres; a model far smaller or larger is scaled in the view
// to that size, with the normals renormalised so that its lighting stays the same.
Matrix34 FitView(OrbitCamera& camera, const BoundingBox& bounds, int width, int height) {
    if (IsEmpty(bounds))
        return camera.ViewMatrix();
    const Matrix34 frame = camera.CameraTransform();
    const Vec3 centre = (bounds.min + bounds.max) * 0.5f;
    // The box's extent across the picture and along the view, in the camera's axes.
    double halfWidth = 0.0, halfHeight = 0.0, halfDepth = 0.0;
    for (int i = 0; i < 8; ++i) {
        const Vec3 d = BoxCorner(bounds, i) - centre;
        halfWidth = std::max(halfWidth, static_cast<double>(std::abs(Dot(d, frame.xAxis))));
        halfHeight = std::max(halfHeight, static_cast<double>(std::abs(Dot(d, frame.yAxis))));
        halfDepth = std::max(halfDepth, static_cast<double>(std::abs(Dot(d, frame.zAxis))));
    }
    const double tanHalf = std::tan(OpenGLRenderer::kFieldOfView * 3.14159265358979 / 360.0);
    const double aspect = static_cast<double>(width) / height;
    const double margin = 1.08;
    const double distance =
        halfDepth + margin * std::max(halfHeight / tanHalf, halfWidth / (tanHalf * aspect));
    camera.orbitCentre = centre;
    camera.position = centre + frame.zAxis * static_cast<float>(distance);
    Matrix34 view = camera.ViewMatrix();
    // The nearest point should lie well beyond the near plane and the farthest well before the far one.
    const double nearest = distance - halfDepth;
    const double farthest = distance + halfDepth;
    double scale = 1.0;
    if (nearest < 10.0 * OpenGLRenderer::kNearPlane || farthest > 0.9 * OpenGLRenderer::kFarPlane)
        scale = static_cast<double>(OrbitCamera::kResetDistance) / distance;
    if (scale != 1.0) {
        const auto s = static_cast<float>(scale);
        view.xAxis = view.xAxis * s;
        view.yAxis = view.yAxis * s;
        view.zAxis = view.zAxis * s;
        view.translation = view.translation * s;
        glEnable(GL_NORMALIZE);
    }
    return view;
}

// Node list messages go to the error stream.
class StreamMessages final : public IMessageSink {
  public:
    explicit StreamMessages(std::ostream& err) : err_(err) {}
    void ShowMessage(const std::string& title, const std::string& text) override {
        err_ << title << ": " << text << '\n';
    }

  private:
    std::ostream& err_;
};

} // namespace

int RunRender(int argc, char** argv, std::ostream& out, std::ostream& err) {
    RenderOptions options;
    if (!ParseOptions(argc, argv, options, err))
        return 2;

    // Qt aborts the process when it finds no display: without one its offscreen platform serves, and
    // the context draws with Mesa's EGL without a surface.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    OffscreenGLContext gl;
    std::string error;
    if (!gl.Create(error)) {
        err << error << '\n';
        return 1;
    }
    OpenGLRenderer renderer;
    renderer.Init(&OffscreenGLContext::GetProcAddress);
    renderer.SetClearColor(1.0f, 1.0f, 1.0f);

    const ModelFolder folder(options.modelDir);
    ModelReadResult model = folder.ReadModel();
    if (!model) {
        err << model.error << '\n';
        return 1;
    }
    // The node list hides what the viewer hides at start, and names the structures.
    std::unique_ptr<RootSelectionNode> structures;
    if (folder.HasNodeList()) {
        StreamMessages messages(err);
        structures = folder.ReadNodeList(*model.root, std::filesystem::temp_directory_path(), messages);
    }
    for (const std::string& name : options.highlights) {
        bool found = false;
        if (structures) {
            for (SceneSelectionNode* entry : structures->entries) {
                if (entry->GetName() != name)
                    continue;
                entry->SetHighlighted(true);
                found = true;
            }
        }
        if (!found) {
            // Not a structure of the node list: a render node's own name, then.
            for (RenderSceneNode* node : RenderNodesNamed(*model.root, name)) {
                node->SetHighlighted(true);
                found = true;
            }
        }
        if (!found) {
            err << "no structure or node is named \"" << name << "\"\n";
            gl.MakeCurrent();
            model.root.reset();
            return 1;
        }
    }

    OrbitCamera camera;
    RenderContext query(Identity(), ModeDraw);
    const BoundingBox bounds = model.root->GetBounds(query);
    camera.ResetView(bounds);
    if (options.view == "back")
        camera.ViewBack();
    if (options.view == "left")
        camera.ViewLeft();
    if (options.view == "right")
        camera.ViewRight();
    Matrix34 view = camera.ViewMatrix();
    if (options.fit)
        view = FitView(camera, bounds, options.width, options.height);

    const QImage image = gl.Render(renderer, *model.root, view, QSize(options.width, options.height));
    // The scene's display lists and textures go while their context is current.
    gl.MakeCurrent();
    model.root.reset();
    if (image.isNull() || !image.save(QString::fromStdString(options.output))) {
        err << "cannot write " << options.output << '\n';
        return 1;
    }
    out << options.output << '\n';
    return 0;
}

} // namespace torsanel
