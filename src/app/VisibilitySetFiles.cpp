/*
 * Runs the load and save of visibility sets. Load and Save ask flow_.files for a path, starting in
 * flow_.lastFolder, pass the chosen path to flow_.Remember, and then read or write through the
 * structure list pane. LoadFile puts the load in one undo step, clears the selection, and reports
 * missing names on the status line. A failed load or save is reported through flow_.Tell.
 */
#include "app/VisibilitySetFiles.h"

#include "app/IFileChooser.h"
#include "app/MainWindow.h"
#include "app/UndoSteps.h"
#include "commands/StructureSelection.h"
#include "panes/structures/SelectionNodeWindow.h"

#include <QFileInfo>

namespace torsanel {

VisibilitySetFiles::VisibilitySetFiles(FileFlow flow, const Panes& panes, ISceneNode& scene, UndoSteps& undo,
                                       StructureSelection& selection,
                                       std::function<void(const QString&)> status)
    : flow_(flow), panes_(panes), scene_(scene), undo_(undo), selection_(selection),
      status_(std::move(status)) {}

void VisibilitySetFiles::Load() {
    // An empty path ends Load before anything is remembered or loaded.
    const QString path = flow_.files.ChooseSetToLoad(panes_.mainWindow, flow_.lastFolder);
    if (path.isEmpty())
        return;
    flow_.Remember(path);
    LoadFile(path);
}

bool VisibilitySetFiles::LoadFile(const QString& path) {
    VisibilitySetLoad load;
    // The load runs inside undo_.Change, so the whole set's change becomes one step named "Load
    // Visible Set".
    undo_.Change(QStringLiteral("Load Visible Set"),
                 [&] { load = panes_.list->LoadSet(scene_, path.toStdString()); });
    if (!load) {
        flow_.Tell(load.file.Message());
        return false;
    }
    // The selection is cleared only after a successful load.
    selection_.SelectOnly(nullptr);
    // What an earlier load said no longer holds.
    const QString name = QFileInfo(path).fileName();
    // With no missing names the status line is cleared. With 3 missing from a.txt it reads "Loaded
    // a.txt: 3 names were not found in this model".
    if (load.namesNotFound == 0)
        status_(QString());
    else if (load.namesNotFound == 1)
        status_(QStringLiteral("Loaded %1: 1 name was not found in this model").arg(name));
    else
        status_(QStringLiteral("Loaded %1: %2 names were not found in this model")
                    .arg(name)
                    .arg(load.namesNotFound));
    return true;
}

void VisibilitySetFiles::Save() {
    const QString path = flow_.files.ChooseSetToSave(panes_.mainWindow, flow_.lastFolder);
    if (path.isEmpty())
        return;
    flow_.Remember(path);
    // Save reports only an error, and only when Message is non-empty. It never touches the status
    // line.
    const std::string error = panes_.list->SaveSet(scene_, path.toStdString()).Message();
    if (!error.empty())
        flow_.Tell(error);
}

} // namespace torsanel
