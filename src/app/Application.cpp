#include "app/Application.h"

#include "app/AboutDialog.h"
#include "app/CommandIds.h"
#include "app/FileFlow.h"
#include "app/HelpPages.h"
#include "app/MainWindow.h"
#include "app/PaneAccess.h"
#include "app/PaneSettings.h"
#include "app/PictureFiles.h"
#include "app/SingleKeyGate.h"
#include "app/SplashWindow.h"
#include "app/StatusLine.h"
#include "app/ViewFiles.h"
#include "app/VisibilitySetFiles.h"
#include "app/WindowExposure.h"
#include "commands/StructureCommands.h"
#include "panes/info/InformationWindow.h"
#include "panes/section/SectionWindow.h"
#include "panes/structures/SelectionNodeWindow.h"
#include "panes/structures/SelectionWindowHeader.h"
#include "panes/view3d/OpenGLWindow.h"
#include "scene/ISceneNode.h"
#include "search/EntryOtherNames.h"
#include "selection/ModelFolder.h"
#include "selection/RootSelectionNode.h"
#include "view3d/gl/MeshCompiler.h"
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"
#include "view3d/offscreen/OffscreenGLContext.h"

#include <QAction>
#include <QDir>
#include <QLayout>
#include <QLineEdit>
#include <QStandardPaths>

namespace torsanel {

namespace {

// The folder of the log of node names the model lacks: the user's own data folder.
std::string ErrorLogFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(folder);
    return folder.toStdString();
}

} // namespace

Application::Application(IMessageSink& messages, IFileChooser& files)
    : messages_(messages), files_(files), undo_(labels_, [this] { requests_.RedrawAll(); }),
      requests_(panes_, core_, dataDirectory_),
      notes_([this](const QString& text) { requests_.SetStatusText(text); }) {
    panes_.layout = &layout_;
    core_.selection = &selection_;
    core_.labels = &labels_;
    core_.undo = &undo_;
    // Selection flows one way: whoever changed it, every pane shows it from the core.
    selection_.AddObserver([this](const SelectionChange& change) { requests_.ShowSelection(change); });
}

Application::~Application() {
    if (started_) {
        RememberedState state = RememberPanes(panes_);
        state.lastFolder = lastFolder_;
        state.picture = pictureFiles_->Options();
        settings_.Write(state);
    }
    keyGate_.reset();
    // The panes go with the main window; then the scene, with a context current so that its nodes can
    // delete their buffers, display lists, textures and programs.
    mainWindow_.reset();
    // Its steps refer to the commands' node list.
    undo_.stack().clear();
    commands_.reset();
    if (scene_ && loader_)
        loader_->MakeCurrent();
    scene_.reset();
    tree_.reset();
    loader_.reset();
}

bool Application::Init(bool showWindow) {
    const RememberedState remembered = settings_.Read();
    lastFolder_ = remembered.lastFolder;
    mainWindow_ = std::make_unique<MainWindow>(*this);
    panes_.mainWindow = mainWindow_.get();
    RestoreWindow(remembered, panes_);
    QWidget* client = mainWindow_->ClientArea();
    // The window has its size already; its layout gives the client area its own now rather than when
    // the window is shown, so that the panes (and the first frame drawn ahead) have their real sizes.
    if (QLayout* layout = mainWindow_->layout())
        layout->activate();
    const QRect clientRect = client->rect();

    panes_.view = new OpenGLWindow(client, requests_, &messages_);
    panes_.view->SetClearColor(1.0f, 1.0f, 1.0f);

    // The splash stands until the main window is on the screen, so that the screen is never empty
    // while the program starts; a message closes it first (SplashAwareSink).
    std::unique_ptr<SplashWindow> splash;
    if (showWindow) {
        splash = std::make_unique<SplashWindow>();
        splash->Show();
        messages_.SetSplash(splash.get());
    }
    if (const std::string error = ReadModel(splash.get()); !error.empty()) {
        messages_.ShowMessage("Torsanel", error);
        return false;
    }
    const ModelFolder folder(dataDirectory_.toStdString());
    tree_ = folder.ReadNodeList(*scene_, ErrorLogFolder(), messages_);
    commands_ = std::make_unique<StructureCommands>(*tree_, *scene_);
    undo_.UseCommands(commands_.get());
    core_.scene = scene_.get();
    core_.tree = tree_.get();
    core_.commands = commands_.get();
    MakePanes(QString::fromStdString(folder.OtherNamesPath()));
    RestorePanes(remembered, panes_);
    MakeFlows();
    pictureFiles_->UseOptions(remembered.picture);

    undo_.FollowIn(mainWindow_->FindCommand(CmdUndo), mainWindow_->FindCommand(CmdRedo), mainWindow_.get());
    requests_.EnableSelectionCommands();
    layout_.Build(panes_, remembered);
    layout_.Place(clientRect);
    NamePanes();

    keyGate_ = std::make_unique<SingleKeyGate>(
        std::vector<QWidget*>{panes_.view, panes_.section, panes_.list}, panes_.list);

    panes_.info->LoadPage(QString::fromStdString(folder.StartPagePath()));
    if (!showWindow)
        return true;
    // The view's first paint then shows a finished picture at once, not a black one while it draws.
    panes_.view->PrepareFirstFrame(*loader_);
    mainWindow_->show();
    WaitUntilExposed(*mainWindow_, 2000);
    splash->Close();
    messages_.SetSplash(nullptr);
    // The keys go to the 3D view first.
    panes_.view->setFocus(Qt::OtherFocusReason);
    started_ = true;
    return true;
}

std::string Application::ReadModel(SplashWindow* splash) {
    loader_ = std::make_unique<OffscreenGLContext>();
    std::string error;
    if (!loader_->Create(error))
        return "Cannot draw: " + error;
    OpenGLWindow::RegisterNodeTypes();
    // The meshes' buffers are filled after the read, with a second thread preparing them.
    DeferredMeshCompile deferred;
    ModelReadResult model = ModelFolder(dataDirectory_.toStdString()).ReadModel();
    // The reader's error names the file, the offset and the reason.
    if (!model)
        return "Cannot read the model " + model.error;
    const QString what = QStringLiteral("Preparing the model's triangles");
    CompileMeshes(deferred.Take(), [splash, &what](std::size_t done, std::size_t total) {
        if (splash)
            splash->ShowProgress(what, done, total);
    });
    scene_ = std::move(model.root);
    return {};
}

void Application::MakePanes(const QString& otherNamesPath) {
    QWidget* client = mainWindow_->ClientArea();
    OpenGLWindow* view = panes_.view;
    view->SetScene(scene_.get());
    view->SetLabels(&labels_);
    view->SetStructures(tree_.get());
    panes_.list = new SelectionNodeWindow(client, *tree_, requests_);
    // Optional: without the file the search knows the names only; a damaged one is a message.
    panes_.list->SetOtherNames(LoadOtherNames(*tree_, otherNamesPath.toStdString(), messages_));
    panes_.info = new InformationWindow(client, dataDirectory_);
    QObject::connect(panes_.info, &InformationWindow::linkFollowed, mainWindow_.get(),
                     [this](const QString& page) { requests_.SelectStructuresOfPage(page); });
    SectionWindow* section = panes_.section = new SectionWindow(requests_, client);
    section->Create(scene_.get());
    section->SetStructures(tree_.get());
    section->AcceptPlaneKeysFrom(view);
    // The switch lives in the section view; the menu's check mark follows it.
    QObject::connect(section, &SectionWindow::RadiologicalChanged, mainWindow_->FindCommand(CmdRadiological),
                     &QAction::setChecked);
    // The cut is the 3D view's; the menu's check mark follows it too.
    QObject::connect(view, &OpenGLWindow::cut3DChanged, mainWindow_->FindCommand(CmdCut3D),
                     &QAction::setChecked);
    view->SetMenuSwitches({mainWindow_->FindCommand(CmdCut3D)});
    panes_.statusLine = new StatusLine(client);
    panes_.listHeader = new SelectionWindowHeader(client, requests_);
    panes_.list->SetModeButtons(panes_.listHeader->ListButton(), panes_.listHeader->TreeButton());
}

void Application::MakeFlows() {
    const FileFlow flow{files_, lastFolder_, messages_};
    setFiles_ =
        std::make_unique<VisibilitySetFiles>(flow, panes_, *scene_, undo_, selection_,
                                             [this](const QString& text) { requests_.SetStatusText(text); });
    viewFiles_ = std::make_unique<ViewFiles>(
        flow,
        ViewFiles::Parts{
            panes_, layout_, requests_, undo_, notes_,
            [this] { requests_.RunStructureCommand(StructureCommand::FrameSelection, nullptr); }},
        ViewStructures{*tree_, *commands_, selection_, labels_},
        ModelFolder(dataDirectory_.toStdString()).Name());
    pictureFiles_ = std::make_unique<PictureFiles>(flow, panes_, *loader_);
    help_ = std::make_unique<HelpPages>(dataDirectory_, messages_);
}

void Application::NamePanes() {
    NamePane(panes_.view, QStringLiteral("3D view"), QStringLiteral("Nothing selected"));
    NamePane(panes_.section, QStringLiteral("Cross-section view"),
             QStringLiteral("The structures cut by the plane. Page Up and Page Down move the plane."));
    NamePane(panes_.info, QStringLiteral("Information page"));
    NamePane(panes_.statusLine, QStringLiteral("Status line"));
    NamePane(panes_.list, QStringLiteral("Structures"));
    // The keys go round the window as a reader's eye does: the views, the page, then the search and
    // the list on the right.
    panes_.view->setFocusPolicy(Qt::StrongFocus);
    panes_.section->setFocusPolicy(Qt::StrongFocus);
    ChainTabOrder({panes_.view, panes_.section, panes_.info, panes_.listHeader, panes_.list});
}

void Application::OnClientResize(const QRect& rect) {
    layout_.Place(rect);
}

void Application::ShowSection(void (SectionWindow::*show)()) {
    requests_.EnsureSectionViewShown();
    (panes_.section->*show)();
}

void Application::OnCommand(int id) {
    OpenGLWindow* view = panes_.view;
    switch (id) {
    case CmdExit:
        mainWindow_->close();
        break;
    case CmdViewFront:
        view->ViewFront();
        break;
    case CmdViewLeft:
        view->ViewLeft();
        break;
    case CmdViewRight:
        view->ViewRight();
        break;
    case CmdViewBack:
        view->ViewBack();
        break;
    case CmdViewTop:
        view->ViewTop();
        break;
    case CmdViewBottom:
        view->ViewBottom();
        break;
    case CmdResetView:
        view->ResetView();
        view->RequestRedraw();
        break;
    case CmdLoadVisibleSet:
        setFiles_->Load();
        break;
    case CmdSaveVisibleSet:
        setFiles_->Save();
        break;
    case CmdSavePicture:
        pictureFiles_->Save();
        break;
    case CmdCoronal:
        ShowSection(&SectionWindow::ShowCoronal);
        break;
    case CmdSagittal:
        ShowSection(&SectionWindow::ShowSagittal);
        break;
    case CmdTransverse:
        ShowSection(&SectionWindow::ShowTransverse);
        break;
    case CmdRadiological:
        panes_.section->SetRadiological(!panes_.section->IsRadiological());
        break;
    case CmdCut3D:
        // The cut follows the section view's plane: turning it on opens the view.
        if (!view->IsCut3D())
            requests_.EnsureSectionViewShown();
        view->SetCut3D(!view->IsCut3D());
        break;
    case CmdShowList:
        panes_.list->ShowList();
        break;
    case CmdShowTree:
        panes_.list->ShowTree();
        break;
    case CmdAbout: {
        AboutDialog about(mainWindow_.get());
        about.exec();
        break;
    }
    case CmdWebPage:
        help_->OpenWebPage();
        break;
    case CmdHelp:
        help_->OpenHelp(mainWindow_.get());
        break;
    case CmdOpenView:
        viewFiles_->Open();
        break;
    case CmdSaveView:
        viewFiles_->Save();
        break;
    case CmdFindStructure:
        panes_.listHeader->SearchField()->setFocus(Qt::ShortcutFocusReason);
        panes_.listHeader->SearchField()->selectAll();
        break;
    case CmdUndo:
        undo_.stack().undo();
        break;
    case CmdRedo:
        undo_.stack().redo();
        break;
    default:
        // The structure commands of the Edit and View menus act on the selection.
        if (const StructureCommandInfo* row = FindStructureCommand(id))
            requests_.RunStructureCommand(row->id, nullptr);
        break;
    }
}

} // namespace torsanel
