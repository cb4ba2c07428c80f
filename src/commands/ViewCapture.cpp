/*
 * Turns the current structures, selection and pane state into a view file, and applies a view file
 * back. Applying takes two steps. ResolveView matches the file's names against the tree and
 * gathers those the model lacks. ApplyViewStructures then resets visibility and sets the visible,
 * see-through and label state from the file. PlaceCamera merges the camera separately and keeps
 * the current value for each field the file leaves out.
 */
#include "commands/ViewCapture.h"

#include "commands/SeeThrough.h"
#include "commands/StructureCommands.h"
#include "commands/StructureLabels.h"
#include "commands/StructureNames.h"
#include "commands/StructureSelection.h"
#include "scene/RenderContext.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"

namespace torsanel {

ViewFile CaptureView(const std::string& model, const ViewStructures& structures, const PaneView& panes) {
    ViewFile view;
    view.model = model;
    // Absent, the file means the visibility at start (see-through structures are a list of their own).
    if (!structures.commands.Capture().ShowsTheSameAs(structures.commands.StartState()))
        view.visible = ShownEntryNames(structures.tree);
    view.selected = NamesOf(structures.selection.Nodes());
    // The angles are stored as a rotation, and PlaceCamera turns them back into angles.
    view.camera = ViewCamera{panes.orbitCentre, panes.distance, CameraRotationFromAngles(panes.angles)};
    ViewSection section;
    section.shown = panes.sectionShown;
    section.orientation = panes.orientation;
    section.position = panes.position;
    section.zoom = panes.zoom;
    section.radiological = panes.radiological;
    section.cut3d = panes.cut3d;
    view.section = section;
    // Absent, they mean none.
    if (std::vector<std::string> names = SeeThroughNames(structures.tree); !names.empty())
        view.seeThrough = std::move(names);
    if (std::vector<std::string> names = LabelNames(structures.labels); !names.empty())
        view.labels = std::move(names);
    return view;
}

ResolvedView ResolveView(const ViewFile& view, const RootSelectionNode& tree) {
    ResolvedView resolved;
    // named records that the file names anything, and found that some name matched. A file with no
    // names leaves both false.
    bool named = false;
    bool found = false;
    const auto resolve = [&](const std::vector<std::string>& names, bool folders) {
        // Each list's unknown names are appended in turn, so a name missing from two lists appears
        // twice.
        ResolvedNames found_ = ResolveNames(tree, names, folders);
        named = named || !names.empty();
        found = found || !found_.nodes.empty();
        resolved.unknown.insert(resolved.unknown.end(), found_.unknown.begin(), found_.unknown.end());
        return found_.nodes;
    };
    if (view.visible)
        resolved.visible = resolve(*view.visible, false);
    // See-through structures and labels are set by their names; resolved here for what the model lacks.
    if (view.seeThrough)
        resolve(*view.seeThrough, false);
    if (view.labels)
        resolve(*view.labels, false);
    if (view.selected)
        resolved.selected = resolve(*view.selected, true);
    // A file that names structures but matches none of them is taken as made for another model. A
    // single match clears this.
    resolved.otherModel = named && !found;
    return resolved;
}

void ApplyViewStructures(const ViewFile& view, const ResolvedView& resolved,
                         const ViewStructures& structures) {
    // Starting from the start state is what makes a file without a visible list mean the start
    // visibility.
    structures.commands.ResetVisibility();
    if (view.visible) {
        // Every entry is hidden and then the resolved ones are shown, so exactly the named entries
        // end up visible.
        for (SceneSelectionNode* entry : structures.tree.entries)
            entry->SetVisible(false);
        for (ISelectionNode* node : resolved.visible)
            node->SetVisible(true);
    }
    // What these lack was counted when the view was resolved.
    SetSeeThroughNames(structures.tree, view.seeThrough.value_or(std::vector<std::string>{}));
    // An identity context, so the label anchors come out in model coordinates, as StructureLabel
    // keeps them.
    RenderContext query(Identity(), ModeDraw);
    SetLabelNames(structures.labels, structures.tree, view.labels.value_or(std::vector<std::string>{}),
                  query);
}

CameraPlace PlaceCamera(const ViewCamera& camera, const CameraPlace& now) {
    // Starts from the current place, so any field the file omits keeps its value.
    CameraPlace place = now;
    if (camera.rotation)
        place.angles = AnglesFromCameraRotation(*camera.rotation);
    place.centre = camera.centre.value_or(now.centre);
    place.distance = camera.distance.value_or(now.distance);
    return place;
}

} // namespace torsanel
