#pragma once

#include "scene/ISceneNode.h"
#include "scene/MeshData.h"
#include "scene/RenderSceneNode.h"
#include "selection/RootSelectionNode.h"
#include "support/RecordingApplicationFunctions.h"
#include "view3d/offscreen/OffscreenGLContext.h"

#include <QPoint>

#include <memory>
#include <string>

namespace torsanel {
class StructureCommands;
} // namespace torsanel

namespace torsanel::test {

// The loader context of the test process: current, sharing with the global share context, with
// the OpenGL node types registered, as the application reads its model.
OffscreenGLContext& Loader();

// A box of side 2 * half around the origin, outward faces counter-clockwise, one texture corner.
MeshData BoxMesh(float half);

// A small body read through the loader, seen from the front (-y), z up:
//   "Heart" (red) and "Liver" (green): boxes of side 400 at x = -300 and x = +300;
//   "Loose" (blue): a box of side 200 above them at z = 500, with no entry in the structure list;
//   "Glass": a translucent vertex-program box in front of the heart, smaller than it;
//   "Veil": a translucent vertex-program box on its own, below the heart and liver.
// The structure list has the entries "Heart" and "Liver".
struct ViewTestModel {
    ViewTestModel();
    ~ViewTestModel();
    RenderSceneNode* Render(const std::string& name) const;
    // Connects the recording application to this model and its structure list: labels are render
    // node names, and the structure commands run on the list's entries.
    void Connect(RecordingApplicationFunctions& app);

    std::unique_ptr<ISceneNode> root;
    std::unique_ptr<RootSelectionNode> structures;
    std::unique_ptr<StructureCommands> commands;
};

} // namespace torsanel::test
