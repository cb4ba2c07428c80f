/*
 * Carries a view between the panes and view files. Open and Save ask the file chooser for a path,
 * remember its folder and hand the path to OpenFile or SaveFile. SaveFile gathers the structures
 * and pane state through CaptureView and Panes. OpenFile reads the file, resolves its names
 * against the structure tree and applies the result in a fixed order. Errors go out through
 * flow_.Tell, and notes on unknown names go through the StatusNotes.
 */
#include "app/ViewFiles.h"

#include "app/IFileChooser.h"
#include "app/MainLayout.h"
#include "app/MainWindow.h"
#include "app/StatusNotes.h"
#include "app/UndoSteps.h"
#include "commands/StructureSelection.h"
#include "panes/IApplicationFunctions.h"
#include "panes/section/SectionWindow.h"
#include "panes/view3d/OpenGLWindow.h"
#include "viewfile/ViewFileReader.h"
#include "viewfile/ViewFileWriter.h"

#include <QFileInfo>

namespace torsanel {

ViewFiles::ViewFiles(FileFlow flow, Parts parts, ViewStructures structures, std::string model)
    : flow_(flow), parts_(std::move(parts)), structures_(structures), model_(std::move(model)) {}

void ViewFiles::Open() {
    const QString path = flow_.files.ChooseViewToOpen(parts_.panes.mainWindow, flow_.lastFolder);
    // An empty path is a cancelled dialog: nothing is remembered or opened.
    if (path.isEmpty())
        return;
    // The folder is remembered before the file is tried, so a file that fails to open still sets
    // the folder of the next dialog.
    flow_.Remember(path);
    OpenFile(path);
}

void ViewFiles::Save() {
    const QString path = flow_.files.ChooseViewToSave(parts_.panes.mainWindow, flow_.lastFolder);
    if (path.isEmpty())
        return;
    flow_.Remember(path);
    SaveFile(path);
}

bool ViewFiles::SaveFile(const QString& path) {
    const std::string error =
        SaveViewFile(CaptureView(model_, structures_, Panes()), path.toStdString()).Message();
    // An empty message means the save succeeded.
    if (error.empty())
        return true;
    flow_.Tell(error);
    return false;
}

bool ViewFiles::OpenFile(const QString& path) {
    const ViewFileReadResult read = ReadViewFile(path.toStdString());
    if (!read) {
        flow_.Tell(read.file.Message());
        return false;
    }
    const ResolvedView resolved = ResolveView(read.view, structures_.tree);
    // A view of another model would hide everything here and select nothing: it is refused.
    if (resolved.otherModel) {
        flow_.Tell("Failed to open view file " + path.toStdString() +
                   ": it names no structure of this model");
        return false;
    }
    // Only what ApplyViewStructures changes is recorded, as the one "Open View" step; the panes,
    // selection and camera set below are changed outside that step.
    parts_.undo.Change(QStringLiteral("Open View"),
                       [&] { ApplyViewStructures(read.view, resolved, structures_); });
    if (read.view.section)
        ApplyPanes(read.view);
    // The selection moves the orbit centre; a camera the file gives comes after and wins.
    if (resolved.selected)
        structures_.selection.Set(*resolved.selected, PageRule::Show);
    if (read.view.camera) {
        OpenGLWindow& view = *parts_.panes.view;
        const OrbitCamera& camera = view.Camera();
        // PlaceCamera is given the current centre, distance and angles to start from, together
        // with the file's camera.
        const CameraPlace place = PlaceCamera(
            *read.view.camera, {camera.orbitCentre, camera.Distance(), {camera.yaw, camera.pitch}});
        view.PlaceCamera(place.centre, place.distance, place.angles.yaw, place.angles.pitch);
    }
    // Framing runs last of the view changes, so it works from the camera the file placed.
    if (read.view.frame)
        parts_.frameSelection();
    parts_.notes.TellNotFound(QFileInfo(path).fileName(), resolved.unknown, read.warnings);
    return true;
}

PaneView ViewFiles::Panes() const {
    const OpenGLWindow& view = *parts_.panes.view;
    const SectionWindow& section = *parts_.panes.section;
    PaneView panes;
    panes.orbitCentre = view.Camera().orbitCentre;
    panes.distance = view.Camera().Distance();
    panes.angles = {view.Camera().yaw, view.Camera().pitch};
    panes.sectionShown = parts_.layout.SectionShown();
    panes.orientation = section.Orientation();
    panes.position = section.PlanePosition();
    panes.zoom = section.State().zoom;
    panes.radiological = section.IsRadiological();
    panes.cut3d = view.IsCut3D();
    return panes;
}

void ViewFiles::ApplyPanes(const ViewFile& view) {
    const ViewSection& section = *view.section;
    SectionWindow& window = *parts_.panes.section;
    if (section.radiological)
        window.SetRadiological(*section.radiological);
    if (section.orientation)
        window.ShowOrientation(*section.orientation);
    // The plane position is always applied; the other section fields are applied only when the
    // file gives them.
    window.MovePlaneTo(section.position);
    if (section.zoom)
        window.SetZoom(*section.zoom);
    if (section.cut3d)
        parts_.panes.view->SetCut3D(*section.cut3d);
    // ToggleSectionView is called only while the section view is shown, since toggling a hidden
    // one would open it.
    if (section.shown)
        parts_.app.EnsureSectionViewShown();
    else if (parts_.layout.SectionShown())
        parts_.app.ToggleSectionView();
}

} // namespace torsanel
