#include "app/Application.h"

#include "app/AboutDialog.h"
#include "app/CommandIds.h"
#include "app/DataDirectory.h"
#include "app/IFileChooser.h"
#include "app/MainWindow.h"
#include "app/SplashWindow.h"
#include "app/StatusLine.h"
#include "info/InformationWindow.h"
#include "layout/FlushLayout.h"
#include "layout/GroupSizeable.h"
#include "layout/HWndSizeable.h"
#include "layout/HeaderSizeable.h"
#include "layout/HorizontalSplitSizeable.h"
#include "layout/VerticalSplitSizeable.h"
#include "scene/DataFiles.h"
#include "scene/ISceneNode.h"
#include "scene/ModelReader.h"
#include "scene/RenderContext.h"
#include "search/EntryOtherNames.h"
#include "section/qt/SectionWindow.h"
#include "selection/IMessageSink.h"
#include "selection/ISelectionNode.h"
#include "selection/NodeListReader.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "selection/qt/SelectionNodeWindow.h"
#include "selection/qt/SelectionWindowHeader.h"
#include "view3d/gl/MeshCompiler.h"
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"
#include "view3d/qt/OffscreenGLContext.h"
#include "view3d/qt/OpenGLWindow.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QStandardPaths>
#include <QUrl>

namespace torsanel {

namespace {

// The title of the program's own messages.
const std::string kMessageTitle = "Torsanel";

// Where "Torsanel on the Web" leads.
const char* const kWebPage = "https://torsanel.org/";

constexpr int kSplitBarWidth = 4;
constexpr float kLeftShare = 0.75f;
constexpr float kViewsShare = 0.75f;

LayoutRect ToLayoutRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The log of node names the model lacks, in the user's own data folder.
std::string ErrorLogPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QString::fromLatin1(data_files::kErrorLog)).toStdString();
}

} // namespace

Application::Application(IMessageSink& messages, IFileChooser& files)
    : messages_(messages), files_(files),
      openUrl_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

Application::~Application() {
    // The panes go with the main window; then the scene, with a context current so that its nodes can
    // delete their display lists, textures and programs.
    mainWindow_.reset();
    if (scene_ && loader_)
        loader_->MakeCurrent();
    scene_.reset();
    selectionTree_.reset();
    loader_.reset();
}

template <typename T, typename... Args> T* Application::Keep(Args&&... args) {
    layoutItems_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return static_cast<T*>(layoutItems_.back().get());
}

bool Application::Init() {
    mainWindow_ = std::make_unique<MainWindow>(*this);
    QWidget* client = mainWindow_->ClientArea();
    // The window has its size already; its layout gives the client area its own now rather than when
    // the window is shown, so that the panes (and the first frame drawn ahead) have their real sizes.
    if (QLayout* layout = mainWindow_->layout())
        layout->activate();
    const QRect clientRect = client->rect();

    view_ = new OpenGLWindow(client, *this, &messages_);
    view_->SetClearColor(1.0f, 1.0f, 1.0f);

    {
        SplashWindow splash;
        splash.Show();
        const std::string error = ReadModel(splash);
        splash.Close();
        // Told once the splash is gone, so that the message does not stand behind it.
        if (!error.empty()) {
            messages_.ShowMessage(kMessageTitle, error);
            return false;
        }
    }
    view_->SetScene(scene_.get());

    selectionTree_ = ReadNodeListSpecification(
        *scene_, InDataDirectory(QString::fromLatin1(data_files::kNodeList)).toStdString(), ErrorLogPath(),
        messages_);
    selectionWindow_ = new SelectionNodeWindow(client, *selectionTree_, *this);
    // Optional: without the file the search knows the names only; a damaged one is a message.
    selectionWindow_->SetOtherNames(LoadOtherNames(
        *selectionTree_, InDataDirectory(QString::fromLatin1(data_files::kOtherNames)).toStdString(),
        messages_));
    infoWindow_ = new InformationWindow(client, DataDirectory());
    sectionWindow_ = new SectionWindow(*this, client);
    sectionWindow_->Create(scene_.get());
    sectionWindow_->AcceptPlaneKeysFrom(view_);
    // The switch lives in the section view; the menu's check mark follows it.
    QObject::connect(sectionWindow_, &SectionWindow::RadiologicalChanged,
                     mainWindow_->FindCommand(CmdRadiological), &QAction::setChecked);
    // The cut is the 3D view's; the menu's check mark follows it too.
    QObject::connect(view_, &OpenGLWindow::cut3DChanged, mainWindow_->FindCommand(CmdCut3D),
                     &QAction::setChecked);
    statusLine_ = new StatusLine(client);
    selectionHeader_ = new SelectionWindowHeader(client, *this);
    selectionWindow_->SetModeButtons(selectionHeader_->ListButton(), selectionHeader_->TreeButton());
    selectionWindow_->ShowList();

    BuildLayout();
    layoutRoot_->SetRect(ToLayoutRect(clientRect));
    FlushLayout();

    infoWindow_->LoadPage(InDataDirectory(QString::fromLatin1(data_files::kStartPage)));
    // The view's first paint then shows a finished picture at once, not a black one while it draws.
    view_->PrepareFirstFrame(*loader_);
    mainWindow_->show();
    return true;
}

std::string Application::ReadModel(SplashWindow& splash) {
    loader_ = std::make_unique<OffscreenGLContext>();
    std::string error;
    if (!loader_->Create(error))
        return "Cannot draw: " + error;
    OpenGLWindow::RegisterNodeTypes();
    const QString path = InDataDirectory(QString::fromLatin1(data_files::kModel));
    // The meshes' display lists are compiled after the read, with a second thread preparing them.
    DeferredMeshCompile deferred;
    ModelReadResult model = ReadModelFile(path.toStdString());
    // The reader's error names the file, the offset and the reason.
    if (!model)
        return "Cannot read the model " + model.error;
    const QString what = QStringLiteral("Preparing the model's triangles");
    CompileMeshes(deferred.Take(), [&splash, &what](std::size_t done, std::size_t total) {
        splash.ShowProgress(what, done, total);
    });
    scene_ = std::move(model.root);
    return {};
}

void Application::BuildLayout() {
    QWidget* client = mainWindow_->ClientArea();

    GroupSizeable* view3d = Keep<GroupSizeable>();
    view3d->Add(Keep<HWndSizeable>(view_));
    view3d->Add(view_->buttonLayout());
    GroupSizeable* section = Keep<GroupSizeable>();
    section->Add(Keep<HWndSizeable>(sectionWindow_));
    section->Add(sectionWindow_->ResetButtonLayout());
    sectionSplit_ = Keep<HorizontalSplitSizeable>(client, view3d, section, kSplitBarWidth, 1.0f);
    sectionSplit_->SetObserver(view_);

    VerticalSplitSizeable* viewsOverInfo = Keep<VerticalSplitSizeable>(
        client, sectionSplit_, Keep<HWndSizeable>(infoWindow_), kSplitBarWidth, kViewsShare);
    HeaderSizeable* left =
        Keep<HeaderSizeable>(Keep<HWndSizeable>(statusLine_), viewsOverInfo, statusLine_->GetLineHeight());

    GroupSizeable* header = Keep<GroupSizeable>();
    header->Add(Keep<HWndSizeable>(selectionHeader_));
    header->Add(selectionHeader_->GetSizer());
    HeaderSizeable* right =
        Keep<HeaderSizeable>(header, Keep<HWndSizeable>(selectionWindow_), SelectionWindowHeader::kHeight);

    layoutRoot_ = Keep<HorizontalSplitSizeable>(client, left, right, kSplitBarWidth, kLeftShare);
}

void Application::Select(ISelectionNode* node) {
    if (selection_)
        selection_->SetHighlighted(false);
    selection_ = node;
    if (node) {
        node->SetHighlighted(true);
        if (node->HasInfoPage())
            infoWindow_->LoadPage(InDataDirectory(QString::fromStdString(node->GetInfoPage())));
    }
    // The list always shows the program's selection, whoever changed it.
    selectionWindow_->ShowSelection(node);
    selectionWindow_->RefreshStates();
    view_->FocusSelection(node);
    sectionWindow_->Invalidate();
}

void Application::RedrawView3D() {
    view_->RequestRedraw();
}

void Application::RedrawAll() {
    RedrawView3D();
    selectionWindow_->RefreshStates();
    sectionWindow_->Invalidate();
}

void Application::SelectStructureInTree(const ISceneNode* node) {
    selectionWindow_->SelectSceneNode(node);
}

ISelectionNode* Application::FindSelectionItem(const ISceneNode* node) {
    return node ? selectionWindow_->FindEntry(node) : nullptr;
}

QString Application::GetStructureLabel(const ISceneNode* node) {
    return selectionWindow_->EntryNameFor(node);
}

void Application::HideAllStructures() {
    selectionWindow_->HideAll();
}

void Application::ShowAllStructures() {
    selectionWindow_->ShowAll();
}

void Application::ShowTreeMode() {
    selectionWindow_->ShowTree();
}

void Application::ShowListMode() {
    selectionWindow_->ShowList();
}

void Application::SearchStructures(const QString& text) {
    selectionWindow_->Search(text);
}

void Application::SelectBestMatch() {
    selectionWindow_->SelectBestMatch();
}

void Application::FocusStructureList() {
    selectionWindow_->FocusList();
}

void Application::FocusView3D() {
    view_->setFocus(Qt::OtherFocusReason);
}

void Application::SetStatusText(const QString& text) {
    statusLine_->SetText(text);
}

bool Application::ToggleSectionView() {
    const bool open = sectionSplit_->GetRatio() == 1.0f;
    sectionSplit_->SetRatio(open ? 0.5f : 1.0f);
    FlushLayout();
    sectionWindow_->UpdateMarkerVisibility();
    return open;
}

void Application::EnsureSectionViewShown() {
    if (sectionSplit_->GetRatio() != 1.0f)
        return;
    sectionSplit_->SetRatio(0.5f);
    FlushLayout();
}

void Application::OnClientResize(const QRect& rect) {
    // Sizes that arrive while the window is being built have no layout to go to.
    if (!layoutRoot_)
        return;
    layoutRoot_->SetRect(ToLayoutRect(rect));
    FlushLayout();
}

void Application::OnCommand(int id) {
    switch (id) {
    case CmdExit:
        mainWindow_->close();
        break;
    case CmdViewFront:
        view_->ViewFront();
        break;
    case CmdViewLeft:
        view_->ViewLeft();
        break;
    case CmdViewRight:
        view_->ViewRight();
        break;
    case CmdViewBack:
        view_->ViewBack();
        break;
    case CmdLoadVisibleSet:
        LoadVisibilitySet();
        break;
    case CmdSaveVisibleSet:
        SaveVisibilitySet();
        break;
    case CmdCoronal:
        EnsureSectionViewShown();
        sectionWindow_->ShowCoronal();
        break;
    case CmdSagittal:
        EnsureSectionViewShown();
        sectionWindow_->ShowSagittal();
        break;
    case CmdTransverse:
        EnsureSectionViewShown();
        sectionWindow_->ShowTransverse();
        break;
    case CmdRadiological:
        sectionWindow_->SetRadiological(!sectionWindow_->IsRadiological());
        break;
    case CmdCut3D:
        // The cut follows the section view's plane: turning it on opens the view.
        if (!view_->IsCut3D())
            EnsureSectionViewShown();
        view_->SetCut3D(!view_->IsCut3D());
        break;
    case CmdShowList:
        selectionWindow_->ShowList();
        break;
    case CmdShowTree:
        selectionWindow_->ShowTree();
        break;
    case CmdAbout: {
        AboutDialog about(mainWindow_.get());
        about.exec();
        break;
    }
    case CmdWebPage:
        OpenWebPage();
        break;
    case CmdHelp:
        OpenHelp();
        break;
    default:
        break;
    }
}

void Application::LoadVisibilitySet() {
    const QString path = files_.ChooseSetToLoad(mainWindow_.get());
    if (path.isEmpty())
        return;
    LoadVisibilitySetFile(path);
}

bool Application::LoadVisibilitySetFile(const QString& path) {
    const VisibilitySetLoad load = selectionWindow_->LoadSet(*scene_, path.toStdString());
    if (!load.Loaded()) {
        messages_.ShowMessage(kMessageTitle, load.error);
        return false;
    }
    Select(nullptr);
    RedrawAll();
    // What an earlier load said no longer holds.
    const QString name = QFileInfo(path).fileName();
    if (load.namesNotFound == 0)
        SetStatusText(QString());
    else if (load.namesNotFound == 1)
        SetStatusText(QStringLiteral("Loaded %1: 1 name was not found in this model").arg(name));
    else
        SetStatusText(QStringLiteral("Loaded %1: %2 names were not found in this model")
                          .arg(name)
                          .arg(load.namesNotFound));
    return true;
}

void Application::SaveVisibilitySet() {
    const QString path = files_.ChooseSetToSave(mainWindow_.get());
    if (path.isEmpty())
        return;
    const std::string error = selectionWindow_->SaveSet(*scene_, path.toStdString());
    if (!error.empty())
        messages_.ShowMessage(kMessageTitle, error);
}

void Application::OpenHelp() {
    // A compiled help file where one was installed beside the program, else the HTML help the model
    // folder ships.
    QString help = InDataDirectory(QStringLiteral("Help/Torsanel.chm"));
    if (!QFileInfo::exists(help))
        help = InDataDirectory(QStringLiteral("Help/index.html"));
    if (openUrl_(QUrl::fromLocalFile(help)))
        return;
    // No desktop program to open it with (no browser is installed, or no desktop runs): the
    // information pane shows HTML help itself.
    infoWindow_->LoadPage(InDataDirectory(QStringLiteral("Help/index.html")));
}

void Application::OpenWebPage() {
    if (openUrl_(QUrl(QString::fromLatin1(kWebPage))))
        return;
    // The pane shows only the model's own pages: give the user the address to open elsewhere.
    messages_.ShowMessage(kMessageTitle,
                          std::string("No web browser could be started. Torsanel on the Web is at\n") +
                              kWebPage);
}

} // namespace torsanel
