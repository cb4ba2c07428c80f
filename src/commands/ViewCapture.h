#pragma once

#include "scene/math/SectionOrientation.h"
#include "viewfile/ViewCameraRotation.h"
#include "viewfile/ViewFile.h"

#include <optional>
#include <string>
#include <vector>

namespace torsanel {

class ISelectionNode;
class RootSelectionNode;
class StructureCommands;
class StructureLabels;
class StructureSelection;

// What the panes show of a view, as plain values: the 3D view's camera and the section view.
struct PaneView {
    Vec3 orbitCentre;
    float distance = 0.0f;
    OrbitAngles angles;
    bool sectionShown = false;
    SectionOrientation orientation = SectionOrientation::Transverse;
    float position = 0.0f;
    float zoom = 0.0f;
    bool radiological = false;
    bool cut3d = false;
};

// The structures a view names, the core objects that hold them.
struct ViewStructures {
    RootSelectionNode& tree;
    StructureCommands& commands;
    StructureSelection& selection;
    StructureLabels& labels;
};

// The view now, as a view file holds it; model is the model folder's name. What equals the state at
// start (the visibility) or is empty (see-through structures, labels) is left out, so that a view that
// changes little stays short.
ViewFile CaptureView(const std::string& model, const ViewStructures& structures, const PaneView& panes);

// A view file's names resolved against this model.
struct ResolvedView {
    std::vector<ISelectionNode*> visible;
    // Absent when the file selects nothing (the selection stays); folders count.
    std::optional<std::vector<ISelectionNode*>> selected;
    // The names none of this model's structures has, in the file's order.
    std::vector<std::string> unknown;
    // The file names structures but none of this model: a view of another model, to refuse.
    bool otherModel = false;
};
ResolvedView ResolveView(const ViewFile& view, const RootSelectionNode& tree);

// What is shown, see-through and labelled, as the view gives it: the state at start, then exactly
// the structures it names (none when it names none). The caller makes it one step to undo.
void ApplyViewStructures(const ViewFile& view, const ResolvedView& resolved,
                         const ViewStructures& structures);

// The camera a view file's camera gives, each part it lacks kept from now.
struct CameraPlace {
    Vec3 centre;
    float distance = 0.0f;
    OrbitAngles angles;
};
CameraPlace PlaceCamera(const ViewCamera& camera, const CameraPlace& now);

} // namespace torsanel
