#pragma once

#include "app/DataDirectory.h"
#include "app/ICommandHandler.h"
#include "app/SplashAwareSink.h"
#include "app/ViewerSettings.h"
#include "commands/StructureLabels.h"
#include "commands/StructureSelection.h"
#include "panes/IApplicationFunctions.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QUndoStack>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace torsanel {

class HorizontalSplitSizeable;
class IFileChooser;
class IMessageSink;
class ISceneNode;
class ISelectionNode;
class ISizeable;
class InformationWindow;
class MainWindow;
class OffscreenGLContext;
class OpenGLWindow;
class RootSelectionNode;
class SectionWindow;
class SelectionNodeWindow;
class SelectionWindowHeader;
class SingleKeyGate;
class SplashWindow;
class StatusLine;
class StructureCommands;
class VerticalSplitSizeable;
struct ViewFile;

// Ties the program together: the main window, the model, the panes and the layout that places
// them, and the current selection. Panes reach each other only through the functions it implements.
class Application : public IApplicationFunctions, public ICommandHandler {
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

    // Loads the visibility set at path, as File > Load Visible Set does after its dialog: a file that
    // cannot be loaded is a message naming it and the reason, and changes nothing; a loaded set selects
    // none, and the status line says how many of its names this model lacks. False when refused.
    bool LoadVisibilitySetFile(const QString& path);

    // Opens the view file at path, as File > Open View does after its dialog: a file that cannot be
    // read or is no view file is a message naming it and changes nothing; names the model lacks are
    // said once on the status line. Its visibility is one step to undo. False when refused.
    bool OpenViewFile(const QString& path);
    // What the status line says of names the model lacks also goes to standard error: for runs from
    // the command line that draw a picture and exit (these notes are no failure).
    void TellNotesOnStandardError(bool on) { notesToStandardError_ = on; }
    // Writes the view as it is now; a failure is a message naming the file. False then.
    bool SaveViewFile(const QString& path);
    // Selects the structures of these names (as the list shows them), the last one's page shown;
    // names the model lacks are said on the status line (--select).
    void SelectByNames(const std::vector<std::string>& names);
    // Frames the selection, or with none the visible structures (--frame).
    void FrameSelection() { Frame(selection_.Nodes()); }

    // Every change of visibility goes through here, whatever started it: action runs, and what it
    // changed becomes one step on the undo stack named text ("Hide Others"); an action that changed
    // nothing leaves no step. Every pane is redrawn after.
    void ChangeVisibility(const QString& text, const std::function<void()>& action);
    QUndoStack& undoStack() { return undoStack_; }
    // See-through and labels, for the commands' menus, keys and undo steps and for view files. Each
    // redraws what it changed.
    //
    // The See-through command on targets (SeeThrough.h); SetSeeThrough sets or clears it outright.
    void ToggleSeeThrough(std::span<ISelectionNode* const> targets);
    void SetSeeThrough(std::span<ISelectionNode* const> targets, bool on);
    // Fade Others: every other shown structure see-through, the targets shown and solid.
    void FadeOthers(std::span<ISelectionNode* const> targets);
    // Label: every target labelled at its centre; with viewPoint (a point of the 3D view, logical
    // pixels, where the command was asked for) the structure under it is labelled at that point.
    void AddLabels(std::span<ISelectionNode* const> targets, std::optional<QPoint> viewPoint = {});
    void ClearLabels();
    // The labels as a value, for undo: keep a copy before and after, and set it back.
    const StructureLabels& Labels() const { return labels_; }
    void SetLabels(const StructureLabels& labels);
    // By the structures' names, as view files hold them: the names of the list's structures that are
    // wholly see-through, and of the labelled ones in the order they were made. Setting makes exactly
    // the named ones see-through (every other solid) or labelled (at their centres); a name stands
    // for every structure of the list that has it. Answer how many names the list lacks.
    std::vector<std::string> SeeThroughNames() const;
    int SetSeeThroughNames(const std::vector<std::string>& names);
    std::vector<std::string> LabelNames() const;
    int SetLabelNames(const std::vector<std::string>& names);

    // A picture of the 3D view as it shows now (labels included, no buttons): size in pixels, laid
    // out as a view of layoutSize logical pixels (empty: size) and drawn in tiles of at most
    // tileSize (empty: as large as OpenGL allows). Null when it cannot be drawn.
    QImage ViewPicture(QSize size, bool transparent, QSizeF layoutSize = {}, QSize tileSize = {});
    // Writes ViewPicture to path as PNG without touching an earlier file there unless the whole
    // picture was written; false after a message naming the file and the reason.
    bool WritePicture(const QString& path, QSize size, bool transparent, QSizeF layoutSize = {},
                      QSize tileSize = {});

    // Hands a location to the desktop (the help, the web page); false when no desktop program could
    // be started for it. The desktop's own by default; tests answer instead.
    using UrlOpener = std::function<bool(const QUrl&)>;
    void SetUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }

    // IApplicationFunctions
    void RedrawView3D() override;
    void MoveView3D() override;
    void EndView3DMotion() override;
    void RedrawAll() override;
    void SelectStructureInTree(const ISceneNode* node) override;
    void ToggleSelected(ISelectionNode* node) override;
    void SelectStructures(const std::vector<ISelectionNode*>& nodes, ISelectionNode* current) override;
    QString GetStructureLabel(const ISceneNode* node) override;
    void RunStructureCommand(StructureCommand id, ISelectionNode* clicked) override;
    void SetStructuresVisible(const std::vector<ISelectionNode*>& nodes, bool visible) override;
    void ShowTreeMode() override;
    void ShowListMode() override;
    void SearchStructures(const QString& text) override;
    void SetStatusText(const QString& text) override;
    bool ToggleSectionView() override;
    void EnsureSectionViewShown() override;
    void Select(ISelectionNode* node) override;
    bool SelectBestMatch() override;
    void FocusStructureList() override;
    void FocusView3D() override;

    // ICommandHandler
    void OnCommand(int id) override;
    void OnClientResize(const QRect& rect) override;

    // The panes, for the entry point's screenshot and for tests.
    MainWindow* mainWindow() const { return mainWindow_.get(); }
    ISceneNode* scene() const { return scene_.get(); }
    // The structure selected last (whose page is shown), null for none; and the whole selection.
    ISelectionNode* selection() const { return selection_.Last(); }
    const StructureSelection& Selection() const { return selection_; }
    RootSelectionNode* structures() const { return selectionTree_.get(); }
    StructureCommands* commands() const { return commands_.get(); }
    HorizontalSplitSizeable* sectionSplit() const { return sectionSplit_; }
    OpenGLWindow* view() const { return view_; }
    SelectionNodeWindow* selectionWindow() const { return selectionWindow_; }
    InformationWindow* infoWindow() const { return infoWindow_; }
    // The window help shows in when no desktop program opens it; null until then.
    InformationWindow* helpWindow() const { return helpWindow_; }
    SectionWindow* sectionWindow() const { return sectionWindow_; }
    StatusLine* statusLine() const { return statusLine_; }
    SelectionWindowHeader* selectionHeader() const { return selectionHeader_; }

  private:
    // Makes nodes the selection, in this order (the last one's page shown when showPage or when it was
    // not selected before, unless keepPage: it shows already), and tells every pane. A structure a
    // search keeps out of the list can be selected all the same: the list shows it selected once it
    // lists it again.
    void SetSelection(std::vector<ISelectionNode*> nodes, bool showPage, bool keepPage = false);
    // A link in the information pane opened page: the structures whose page it is become the
    // selection, as a click in the list would make them, so that page and selection agree.
    void SelectStructuresOfPage(const QString& page);
    // The commands that need a selection are off without one.
    void EnableSelectionCommands();
    // Turns the 3D view to fit targets, or with none the visible structures, keeping its direction.
    void Frame(const std::vector<ISelectionNode*>& targets);
    // Reads the model on the loader context, showing progress on the splash when there is one; answers
    // a message for the user when it cannot.
    [[nodiscard]] std::string ReadModel(SplashWindow* splash);
    void BuildLayout(const RememberedState& remembered);
    // Accessible names of the panes and the order Tab takes through them.
    void NamePanes();
    // What the settings keep of the program now.
    RememberedState Remember() const;
    // The Edit menu's Undo and Redo follow the stack: their texts name the step, and they are off
    // when there is none.
    void ConnectUndoActions();
    void LoadVisibilitySet();
    void SaveVisibilitySet();
    void OpenView();
    void SaveView();
    // The view now, as a view file holds it.
    ViewFile CaptureView() const;
    // False, with nothing changed, when the view names structures but none of this model.
    bool ApplyView(const ViewFile& view, const QString& fileName, const std::vector<std::string>& warnings);
    // What a view or the command line named that this model lacks, and what else was not understood,
    // said once on the status line.
    void TellWhatWasNotFound(const QString& source, const std::vector<std::string>& unknown,
                             const std::vector<std::string>& warnings);
    void SavePicture();
    // Where a Label command pins the label of the structure under it: the point of the 3D view its
    // context menu was opened at, or under the pointer when the key was pressed over the view.
    std::optional<QPoint> LabelPoint() const;
    // The list's structures with one of the names; the count of names none has in missing.
    std::vector<ISelectionNode*> StructuresNamed(const std::vector<std::string>& names, int& missing) const;
    void OpenHelp();
    void OpenWebPage();
    template <typename T, typename... Args> T* Keep(Args&&... args);

    // Every message for a person, none of them behind the splash.
    SplashAwareSink messages_;
    bool notesToStandardError_ = false;
    IFileChooser& files_;
    ViewerSettings settings_;
    // The folder the file dialogs start in: where the last set or view file was opened or saved.
    QString lastFolder_;
    // What Save Picture... offers first: the choices of the last picture saved.
    PictureOptions pictureOptions_;
    // The data folder, with a trailing "/".
    QString dataDirectory_ = DataDirectoryFor({});
    bool started_ = false;
    UrlOpener openUrl_;

    std::unique_ptr<MainWindow> mainWindow_;
    // The context the model is read on; its objects serve every view, and the scene is destroyed
    // with it current.
    std::unique_ptr<OffscreenGLContext> loader_;
    std::unique_ptr<ISceneNode> scene_;
    std::unique_ptr<RootSelectionNode> selectionTree_;
    // What the panes do to structures, over the selection tree; made once the node list has set the
    // visibility at start.
    std::unique_ptr<StructureCommands> commands_;
    // The one truth of what is selected; the list mirrors it.
    StructureSelection selection_;
    // The names pinned to the model; a plain value that undo steps copy.
    StructureLabels labels_;
    // The layout tree: items do not own each other, so the application keeps them all.
    std::vector<std::unique_ptr<ISizeable>> layoutItems_;
    ISizeable* layoutRoot_ = nullptr;
    HorizontalSplitSizeable* sectionSplit_ = nullptr;
    HorizontalSplitSizeable* mainSplit_ = nullptr;
    VerticalSplitSizeable* viewsOverInfo_ = nullptr;

    // Letter keys reach the main menu only from the panes.
    std::unique_ptr<SingleKeyGate> keyGate_;
    // Every visibility change the user can take back, one step per action.
    QUndoStack undoStack_;

    // The panes are children of the main window's client area and go with it.
    OpenGLWindow* view_ = nullptr;
    SelectionNodeWindow* selectionWindow_ = nullptr;
    InformationWindow* infoWindow_ = nullptr;
    // A top-level window owned by the main window.
    InformationWindow* helpWindow_ = nullptr;
    SectionWindow* sectionWindow_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    SelectionWindowHeader* selectionHeader_ = nullptr;
};

} // namespace torsanel
