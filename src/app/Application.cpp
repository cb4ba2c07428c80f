#include "app/Application.h"

#include "app/AboutDialog.h"
#include "app/CommandIds.h"
#include "app/DataDirectory.h"
#include "app/IFileChooser.h"
#include "app/MainWindow.h"
#include "app/SplashWindow.h"
#include "app/StatusLine.h"
#include "commands/SeeThrough.h"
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
#include "scene/RenderSceneNode.h"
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
#include <QImageWriter>
#include <QLayout>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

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

bool Application::Init(bool showWindow) {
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
        std::unique_ptr<SplashWindow> splash;
        if (showWindow) {
            splash = std::make_unique<SplashWindow>();
            splash->Show();
        }
        const std::string error = ReadModel(splash.get());
        if (splash)
            splash->Close();
        // Told once the splash is gone, so that the message does not stand behind it.
        if (!error.empty()) {
            messages_.ShowMessage(kMessageTitle, error);
            return false;
        }
    }
    view_->SetScene(scene_.get());
    view_->SetLabels(&labels_);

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
    statusLine_ = new StatusLine(client);
    selectionHeader_ = new SelectionWindowHeader(client, *this);
    selectionWindow_->SetModeButtons(selectionHeader_->ListButton(), selectionHeader_->TreeButton());
    selectionWindow_->ShowList();

    BuildLayout();
    layoutRoot_->SetRect(ToLayoutRect(clientRect));
    FlushLayout();

    infoWindow_->LoadPage(InDataDirectory(QString::fromLatin1(data_files::kStartPage)));
    if (!showWindow)
        return true;
    // The view's first paint then shows a finished picture at once, not a black one while it draws.
    view_->PrepareFirstFrame(*loader_);
    mainWindow_->show();
    return true;
}

std::string Application::ReadModel(SplashWindow* splash) {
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
    CompileMeshes(deferred.Take(), [splash, &what](std::size_t done, std::size_t total) {
        if (splash)
            splash->ShowProgress(what, done, total);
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
    // Everything shown as it is: see-through structures solid again.
    ISelectionNode* const all[] = {selectionTree_.get()};
    torsanel::SetSeeThrough(all, false);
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
    case CmdSavePicture:
        SavePicture();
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

void Application::ToggleSeeThrough(std::span<ISelectionNode* const> targets) {
    torsanel::ToggleSeeThrough(targets);
    RedrawAll();
}

void Application::SetSeeThrough(std::span<ISelectionNode* const> targets, bool on) {
    torsanel::SetSeeThrough(targets, on);
    RedrawAll();
}

void Application::FadeOthers(std::span<ISelectionNode* const> targets) {
    torsanel::FadeOthers(*selectionTree_, targets);
    RedrawAll();
}

void Application::AddLabels(std::span<ISelectionNode* const> targets, std::optional<QPoint> viewPoint) {
    const ISelectionNode* clicked = nullptr;
    std::optional<Vec3> point;
    if (viewPoint) {
        if (RenderSceneNode* node = view_->Pick(*viewPoint)) {
            clicked = FindSelectionItem(node);
            point = view_->SurfacePoint(*viewPoint, *node);
        }
    }
    RenderContext query(Identity(), ModeDraw);
    torsanel::AddLabels(labels_, targets, query, clicked, point);
    RedrawView3D();
}

void Application::ClearLabels() {
    labels_.Clear();
    RedrawView3D();
}

void Application::SetLabels(const StructureLabels& labels) {
    labels_ = labels;
    RedrawView3D();
}

std::vector<ISelectionNode*> Application::StructuresNamed(const std::vector<std::string>& names,
                                                          int& missing) const {
    std::vector<ISelectionNode*> found;
    missing = 0;
    for (const std::string& name : names) {
        bool any = false;
        for (SceneSelectionNode* entry : selectionTree_->entries) {
            if (entry->GetName() == name) {
                found.push_back(entry);
                any = true;
            }
        }
        if (!any)
            ++missing;
    }
    return found;
}

std::vector<std::string> Application::SeeThroughNames() const {
    std::vector<std::string> names;
    for (SceneSelectionNode* entry : selectionTree_->entries) {
        const bool all = !entry->sceneNodes.empty() &&
                         std::all_of(entry->sceneNodes.begin(), entry->sceneNodes.end(),
                                     [](const RenderSceneNode* node) { return node->seeThrough; });
        if (all && std::find(names.begin(), names.end(), entry->GetName()) == names.end())
            names.push_back(entry->GetName());
    }
    return names;
}

int Application::SetSeeThroughNames(const std::vector<std::string>& names) {
    int missing = 0;
    const std::vector<ISelectionNode*> named = StructuresNamed(names, missing);
    std::vector<ISelectionNode*> all(selectionTree_->entries.begin(), selectionTree_->entries.end());
    torsanel::SetSeeThrough(all, false);
    torsanel::SetSeeThrough(named, true);
    RedrawAll();
    return missing;
}

std::vector<std::string> Application::LabelNames() const {
    std::vector<std::string> names;
    for (const StructureLabel& label : labels_.Labels())
        names.push_back(label.structure->GetName());
    return names;
}

int Application::SetLabelNames(const std::vector<std::string>& names) {
    int missing = 0;
    const std::vector<ISelectionNode*> named = StructuresNamed(names, missing);
    labels_.Clear();
    RenderContext query(Identity(), ModeDraw);
    torsanel::AddLabels(labels_, named, query);
    RedrawView3D();
    return missing;
}

QImage Application::ViewPicture(QSize size, bool transparent, QSizeF layoutSize, QSize tileSize) {
    if (!loader_)
        return {};
    ViewPictureRequest request;
    request.size = size;
    request.layoutSize = layoutSize;
    request.tileSize = tileSize;
    request.transparent = transparent;
    return view_->Picture(*loader_, request);
}

bool Application::WritePicture(const QString& path, QSize size, bool transparent, QSizeF layoutSize,
                               QSize tileSize) {
    const QImage picture = ViewPicture(size, transparent, layoutSize, tileSize);
    const std::string file = QDir::toNativeSeparators(path).toStdString();
    if (picture.isNull()) {
        messages_.ShowMessage(kMessageTitle, "Cannot draw a picture of " + std::to_string(size.width()) +
                                                 " x " + std::to_string(size.height()) + " pixels for " +
                                                 file);
        return false;
    }
    // Written beside the file and renamed over it at the end, so a failed write leaves what was there.
    QSaveFile out(path);
    QImageWriter writer(&out, "png");
    if (!out.open(QIODevice::WriteOnly) || !writer.write(picture) || !out.commit()) {
        const QString reason =
            writer.error() != QImageWriter::UnknownError ? writer.errorString() : out.errorString();
        messages_.ShowMessage(kMessageTitle,
                              "Cannot write the picture " + file + ": " + reason.toStdString());
        return false;
    }
    return true;
}

void Application::SavePicture() {
    const qreal ratio = view_->devicePixelRatioF();
    const QSize viewSize = view_->size() * ratio;
    const PictureChoice choice = files_.ChoosePictureToSave(mainWindow_.get(), viewSize);
    if (choice.path.isEmpty())
        return;
    const int scale = std::clamp(choice.scale, 1, 4);
    // Tiles of the view's own framebuffer size: a picture larger than it is drawn in parts.
    WritePicture(choice.path, viewSize * scale, choice.transparent, QSizeF(view_->size()), viewSize);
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
