#pragma once

#include "app/DataDirectory.h"
#include "app/ICommandHandler.h"
#include "app/MainLayout.h"
#include "app/PaneRequests.h"
#include "app/Panes.h"
#include "app/SplashAwareSink.h"
#include "app/StatusNotes.h"
#include "app/UndoSteps.h"
#include "app/ViewerSettings.h"
#include "commands/StructureLabels.h"
#include "commands/StructureSelection.h"

#include <QString>

#include <memory>

namespace torsanel {

class HelpPages;
class HorizontalSplitSizeable;
class IFileChooser;
class IMessageSink;
class ISceneNode;
class InformationWindow;
class MainWindow;
class OffscreenGLContext;
class OpenGLWindow;
class PictureFiles;
class RootSelectionNode;
class SectionWindow;
class SelectionNodeWindow;
class SelectionWindowHeader;
class SingleKeyGate;
class SplashWindow;
class StatusLine;
class StructureCommands;
class ViewFiles;
class VisibilitySetFiles;

// Starts the program and holds it together: the main window, the model and its core objects, the
// panes and their layout. The panes reach the core through the pane requests, the menus through
// OnCommand; each menu flow (sets, views, pictures, help) is a class of its own.
class Application : public ICommandHandler {
  public:
    // messages shows every message for a person; files asks for visibility set files.
    Application(IMessageSink& messages, IFileChooser& files);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // What the program remembers between runs; none unless set before Init. Read by Init, written
    // when the application goes after a start that succeeded.
    void UseSettings(ViewerSettings settings) { settings_ = std::move(settings); }
    // The folder of the model and its files (--data-dir); the program's own folder unless set before
    // Init, or when folder is empty.
    void UseDataDirectory(const QString& folder) { dataDirectory_ = DataDirectoryFor(folder); }

    // Start-up, in a fixed order: the main window, the 3D view, the model read under the splash,
    // the node list, the other panes, the layout, the start page, and the main window shown. False
    // when the model cannot be read (a message names the file and the reason). Without showWindow
    // (a run that only writes a picture) neither the splash nor the main window shows.
    bool Init(bool showWindow = true);

    // ICommandHandler
    void OnCommand(int id) override;
    void OnClientResize(const QRect& rect) override;

    // What the panes ask of the program; also what the command line and tests ask as a pane would.
    PaneRequests& requests() { return requests_; }
    // The menus' file flows and the help, for the command line and tests; made by Init.
    VisibilitySetFiles& setFiles() const { return *setFiles_; }
    ViewFiles& viewFiles() const { return *viewFiles_; }
    PictureFiles& pictureFiles() const { return *pictureFiles_; }
    HelpPages& help() const { return *help_; }
    // What names a view or the command line gave that the model lacks (on the status line).
    StatusNotes& notes() { return notes_; }

    // The core objects.
    ISceneNode* scene() const { return scene_.get(); }
    RootSelectionNode* structures() const { return tree_.get(); }
    StructureCommands* commands() const { return commands_.get(); }
    // The one truth of what is selected, in the order it was clicked; every pane shows it.
    StructureSelection& selection() { return selection_; }
    // The names pinned to the model; a plain value that undo steps copy.
    StructureLabels& labels() { return labels_; }
    QUndoStack& undoStack() { return undo_.stack(); }

    // The panes, for the entry point's screenshot and for tests.
    MainWindow* mainWindow() const { return mainWindow_.get(); }
    OpenGLWindow* view() const { return panes_.view; }
    SelectionNodeWindow* selectionWindow() const { return panes_.list; }
    SelectionWindowHeader* selectionHeader() const { return panes_.listHeader; }
    InformationWindow* infoWindow() const { return panes_.info; }
    SectionWindow* sectionWindow() const { return panes_.section; }
    StatusLine* statusLine() const { return panes_.statusLine; }
    HorizontalSplitSizeable* sectionSplit() const { return layout_.sectionSplit(); }

  private:
    // Reads the model on the loader context, showing progress on the splash when there is one; answers
    // a message for the user when it cannot.
    [[nodiscard]] std::string ReadModel(SplashWindow* splash);
    // The panes around the 3D view, once the model is read.
    void MakePanes(const QString& otherNamesPath);
    // The menus' file flows and the help, once the panes are made.
    void MakeFlows();
    // Accessible names of the panes and the order Tab takes through them.
    void NamePanes();
    // The section view's menu commands open it first.
    void ShowSection(void (SectionWindow::*show)());

    // Every message for a person, none of them behind the splash.
    SplashAwareSink messages_;
    IFileChooser& files_;
    ViewerSettings settings_;
    // The folder the file dialogs start in: where the last set or view file was opened or saved.
    QString lastFolder_;
    // The data folder, with a trailing "/".
    QString dataDirectory_ = DataDirectoryFor({});
    bool started_ = false;

    std::unique_ptr<MainWindow> mainWindow_;
    // The context the model is read on; its objects serve every view, and the scene is destroyed
    // with it current.
    std::unique_ptr<OffscreenGLContext> loader_;
    std::unique_ptr<ISceneNode> scene_;
    std::unique_ptr<RootSelectionNode> tree_;
    // What the panes do to structures, over the selection tree; made once the node list has set the
    // visibility at start.
    std::unique_ptr<StructureCommands> commands_;
    StructureSelection selection_;
    StructureLabels labels_;
    // Every visibility change the user can take back, one step per action.
    UndoSteps undo_;

    // The panes are children of the main window's client area and go with it.
    Panes panes_;
    Core core_;
    MainLayout layout_;
    PaneRequests requests_;
    StatusNotes notes_;
    // Letter keys reach the main menu only from the panes.
    std::unique_ptr<SingleKeyGate> keyGate_;

    std::unique_ptr<VisibilitySetFiles> setFiles_;
    std::unique_ptr<ViewFiles> viewFiles_;
    std::unique_ptr<PictureFiles> pictureFiles_;
    std::unique_ptr<HelpPages> help_;
};

} // namespace torsanel
