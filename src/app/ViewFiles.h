#pragma once

#include "app/FileFlow.h"
#include "app/Panes.h"
#include "commands/ViewCapture.h"

#include <QString>

#include <functional>
#include <string>

namespace torsanel {

class IApplicationFunctions;
class MainLayout;
class StatusNotes;
class UndoSteps;

// File > Open View... and Save View...: the dialogs, the view taken from the panes and the core and
// given back to them, and what the user is told.
class ViewFiles {
  public:
    struct Parts {
        const Panes& panes;
        const MainLayout& layout;
        // The section view opened and closed as the panes ask.
        IApplicationFunctions& app;
        UndoSteps& undo;
        const StatusNotes& notes;
        // Frames the selection, or with none the visible structures.
        std::function<void()> frameSelection;
    };
    // model is the model folder's name, which a saved view carries for people reading it.
    ViewFiles(FileFlow flow, Parts parts, ViewStructures structures, std::string model);

    void Open();
    void Save();
    // Opens the view file at path, as Open does after its dialog: a file that cannot be read or is no
    // view file is a message naming it and changes nothing; names the model lacks are said once on the
    // status line. Its visibility is one step to undo. False when refused.
    bool OpenFile(const QString& path);
    // Writes the view as it is now; a failure is a message naming the file. False then.
    bool SaveFile(const QString& path);

  private:
    PaneView Panes() const;
    void ApplyPanes(const ViewFile& view);

    FileFlow flow_;
    Parts parts_;
    ViewStructures structures_;
    std::string model_;
};

} // namespace torsanel
