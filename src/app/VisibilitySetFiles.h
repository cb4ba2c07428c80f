#pragma once

#include "app/FileFlow.h"
#include "app/Panes.h"

#include <QString>

#include <functional>

namespace torsanel {

class ISceneNode;
class StructureSelection;
class UndoSteps;

// File > Load Visible Set... and Save Visible Set...: the dialogs, the file and what the user is told.
class VisibilitySetFiles {
  public:
    // status shows a text on the status line.
    VisibilitySetFiles(FileFlow flow, const Panes& panes, ISceneNode& scene, UndoSteps& undo,
                       StructureSelection& selection, std::function<void(const QString&)> status);

    void Load();
    // Loads the set at path, as Load does after its dialog: a file that cannot be loaded is a message
    // naming it and the reason, and changes nothing; a loaded set selects none, and the status line
    // says how many of its names this model lacks. False when refused.
    bool LoadFile(const QString& path);
    void Save();

  private:
    FileFlow flow_;
    const Panes& panes_;
    ISceneNode& scene_;
    UndoSteps& undo_;
    StructureSelection& selection_;
    std::function<void(const QString&)> status_;
};

} // namespace torsanel
