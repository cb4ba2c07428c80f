#pragma once

#include "app/ICommandHandler.h"
#include "commands/StructureLabels.h"
#include "panes/IApplicationFunctions.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QSizeF>
#include <QString>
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
class SplashWindow;
class StatusLine;

// Ties the program together: the main window, the model, the panes and the layout that places
// them, and the current selection. Panes reach each other only through the functions it implements.
class Application : public IApplicationFunctions, public ICommandHandler {
  public:
    // messages shows every message for a person; files asks for visibility set files.
    Application(IMessageSink& messages, IFileChooser& files);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Start-up, in a fixed order: the main window, the 3D view, the model read under the splash,
    // the node list, the other panes, the layout, the start page, and the main window shown. False
    // when the model cannot be read (a message names the file and the reason). Without showWindow
    // (a run that only writes a picture) neither the splash nor the main window shows.
    bool Init(bool showWindow = true);

    // Loads the visibility set at path, as File > Load Visible Set does after its dialog: a file that
    // cannot be loaded is a message naming it and the reason, and changes nothing; a loaded set selects
    // none, and the status line says how many of its names this model lacks. False when refused.
    bool LoadVisibilitySetFile(const QString& path);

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
    void RedrawAll() override;
    void SelectStructureInTree(const ISceneNode* node) override;
    ISelectionNode* FindSelectionItem(const ISceneNode* node) override;
    QString GetStructureLabel(const ISceneNode* node) override;
    void HideAllStructures() override;
    void ShowAllStructures() override;
    void ShowTreeMode() override;
    void ShowListMode() override;
    void SearchStructures(const QString& text) override;
    void SetStatusText(const QString& text) override;
    bool ToggleSectionView() override;
    void EnsureSectionViewShown() override;
    void Select(ISelectionNode* node) override;
    void SelectBestMatch() override;
    void FocusStructureList() override;
    void FocusView3D() override;

    // ICommandHandler
    void OnCommand(int id) override;
    void OnClientResize(const QRect& rect) override;

    // The panes, for the entry point's screenshot and for tests.
    MainWindow* mainWindow() const { return mainWindow_.get(); }
    ISceneNode* scene() const { return scene_.get(); }
    ISelectionNode* selection() const { return selection_; }
    HorizontalSplitSizeable* sectionSplit() const { return sectionSplit_; }
    OpenGLWindow* view() const { return view_; }
    SelectionNodeWindow* selectionWindow() const { return selectionWindow_; }
    InformationWindow* infoWindow() const { return infoWindow_; }
    SectionWindow* sectionWindow() const { return sectionWindow_; }
    StatusLine* statusLine() const { return statusLine_; }
    SelectionWindowHeader* selectionHeader() const { return selectionHeader_; }

  private:
    // Reads the model on the loader context, showing progress on the splash when there is one; answers
    // a message for the user when it cannot.
    [[nodiscard]] std::string ReadModel(SplashWindow* splash);
    void BuildLayout();
    void LoadVisibilitySet();
    void SaveVisibilitySet();
    void SavePicture();
    // The list's structures with one of the names; the count of names none has in missing.
    std::vector<ISelectionNode*> StructuresNamed(const std::vector<std::string>& names, int& missing) const;
    void OpenHelp();
    void OpenWebPage();
    template <typename T, typename... Args> T* Keep(Args&&... args);

    IMessageSink& messages_;
    IFileChooser& files_;
    UrlOpener openUrl_;

    std::unique_ptr<MainWindow> mainWindow_;
    // The context the model is read on; its objects serve every view, and the scene is destroyed
    // with it current.
    std::unique_ptr<OffscreenGLContext> loader_;
    std::unique_ptr<ISceneNode> scene_;
    std::unique_ptr<RootSelectionNode> selectionTree_;
    ISelectionNode* selection_ = nullptr;
    StructureLabels labels_;
    // The layout tree: items do not own each other, so the application keeps them all.
    std::vector<std::unique_ptr<ISizeable>> layoutItems_;
    ISizeable* layoutRoot_ = nullptr;
    HorizontalSplitSizeable* sectionSplit_ = nullptr;

    // The panes are children of the main window's client area and go with it.
    OpenGLWindow* view_ = nullptr;
    SelectionNodeWindow* selectionWindow_ = nullptr;
    InformationWindow* infoWindow_ = nullptr;
    SectionWindow* sectionWindow_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    SelectionWindowHeader* selectionHeader_ = nullptr;
};

} // namespace torsanel
