#pragma once

namespace torsanel {

class InformationWindow;
class ISceneNode;
class MainLayout;
class MainWindow;
class OpenGLWindow;
class RootSelectionNode;
class SectionWindow;
class SelectionNodeWindow;
class SelectionWindowHeader;
class StatusLine;
class StructureCommands;
class StructureLabels;
class StructureSelection;
class UndoSteps;

// The main window and the panes in it, as the application made them; the classes that act on several
// panes (the pane requests, files, settings, pictures) are given these. Null until made.
struct Panes {
    MainWindow* mainWindow = nullptr;
    OpenGLWindow* view = nullptr;
    SelectionNodeWindow* list = nullptr;
    SelectionWindowHeader* listHeader = nullptr;
    InformationWindow* info = nullptr;
    SectionWindow* section = nullptr;
    StatusLine* statusLine = nullptr;
    MainLayout* layout = nullptr;
};

// The model the panes show and what acts on it (no Qt in these but the undo steps). Null until the
// model is read.
struct Core {
    ISceneNode* scene = nullptr;
    RootSelectionNode* tree = nullptr;
    StructureCommands* commands = nullptr;
    StructureSelection* selection = nullptr;
    StructureLabels* labels = nullptr;
    UndoSteps* undo = nullptr;
};

} // namespace torsanel
