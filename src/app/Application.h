#pragma once

#include "app/ICommandHandler.h"
#include "panes/IApplicationFunctions.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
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
    // when the model cannot be read (a message names the file and the reason).
    bool Init();

    // Loads the visibility set at path, as File > Load Visible Set does after its dialog: a file that
    // cannot be loaded is a message naming it and the reason, and changes nothing; a loaded set selects
    // none, and the status line says how many of its names this model lacks. False when refused.
    bool LoadVisibilitySetFile(const QString& path);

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
    // Reads the model on the loader context, showing progress on the splash; answers a message for the
    // user when it cannot.
    [[nodiscard]] std::string ReadModel(SplashWindow& splash);
    void BuildLayout();
    void LoadVisibilitySet();
    void SaveVisibilitySet();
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
