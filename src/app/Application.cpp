#include "app/Application.h"

#include "app/AboutDialog.h"
#include "app/CommandIds.h"
#include "app/DataDirectory.h"
#include "app/IFileChooser.h"
#include "app/MainWindow.h"
#include "app/PaneAccess.h"
#include "app/PngFile.h"
#include "app/SingleKeyGate.h"
#include "app/SplashAwareSink.h"
#include "app/SplashWindow.h"
#include "app/StatusLine.h"
#include "app/UsableGeometry.h"
#include "app/ViewerSettings.h"
#include "app/VisibilityUndoCommand.h"
#include "app/WindowExposure.h"
#include "commands/EntryRule.h"
#include "commands/SeeThrough.h"
#include "commands/StructureCommands.h"
#include "commands/StructureNames.h"
#include "commands/VisibilityStep.h"
#include "layout/FlushLayout.h"
#include "layout/GroupSizeable.h"
#include "layout/HWndSizeable.h"
#include "layout/HeaderSizeable.h"
#include "layout/HorizontalSplitSizeable.h"
#include "layout/VerticalSplitSizeable.h"
#include "panes/NameText.h"
#include "panes/info/InformationWindow.h"
#include "panes/section/SectionWindow.h"
#include "panes/structures/SelectionNodeWindow.h"
#include "panes/structures/SelectionWindowHeader.h"
#include "panes/view3d/OpenGLWindow.h"
#include "scene/DataFiles.h"
#include "scene/ISceneNode.h"
#include "scene/ModelReader.h"
#include "scene/RenderContext.h"
#include "scene/RenderSceneNode.h"
#include "search/EntryOtherNames.h"
#include "selection/IMessageSink.h"
#include "selection/ISelectionNode.h"
#include "selection/ModelFolder.h"
#include "selection/NodeListReader.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "view3d/gl/MeshCompiler.h"
#include "view3d/gl/OpenGLMeshShapeDLSceneNode.h"
#include "view3d/offscreen/OffscreenGLContext.h"
#include "viewfile/ViewCameraRotation.h"
#include "viewfile/ViewFile.h"
#include "viewfile/ViewFileReader.h"
#include "viewfile/ViewFileWriter.h"

#include <QAction>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace torsanel {

namespace {

// The title of the program's own messages.
const std::string kMessageTitle = "Torsanel";

// Where "Torsanel on the Web" leads.
const char* const kWebPage = "https://torsanel.org/";

constexpr int kSplitBarWidth = 4;

LayoutRect ToLayoutRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The folder of the log of node names the model lacks: the user's own data folder.
std::string ErrorLogFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(folder);
    return folder.toStdString();
}

// The section view's orientations as view files name them, and back.
ViewSection::Orientation ToViewOrientation(SectionOrientation orientation) {
    switch (orientation) {
    case SectionOrientation::Coronal:
        return ViewSection::Orientation::Coronal;
    case SectionOrientation::Sagittal:
        return ViewSection::Orientation::Sagittal;
    case SectionOrientation::Transverse:
        break;
    }
    return ViewSection::Orientation::Transverse;
}

SectionOrientation FromViewOrientation(ViewSection::Orientation orientation) {
    switch (orientation) {
    case ViewSection::Orientation::Coronal:
        return SectionOrientation::Coronal;
    case ViewSection::Orientation::Sagittal:
        return SectionOrientation::Sagittal;
    case ViewSection::Orientation::Transverse:
        break;
    }
    return SectionOrientation::Transverse;
}

} // namespace

Application::Application(IMessageSink& messages, IFileChooser& files)
    : messages_(messages), files_(files),
      openUrl_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

Application::~Application() {
    if (started_)
        settings_.Write(Remember());
    keyGate_.reset();
    // The panes go with the main window; then the scene, with a context current so that its nodes can
    // delete their buffers, display lists, textures and programs.
    mainWindow_.reset();
    // Its steps refer to the commands' node list.
    undoStack_.clear();
    commands_.reset();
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
    const RememberedState remembered = settings_.Read();
    lastFolder_ = remembered.lastFolder;
    pictureOptions_ = remembered.picture;
    mainWindow_ = std::make_unique<MainWindow>(*this);
    if (!remembered.windowGeometry.isEmpty() && IsUsableWindowGeometry(remembered.windowGeometry))
        mainWindow_->restoreGeometry(remembered.windowGeometry);
    QWidget* client = mainWindow_->ClientArea();
    // The window has its size already; its layout gives the client area its own now rather than when
    // the window is shown, so that the panes (and the first frame drawn ahead) have their real sizes.
    if (QLayout* layout = mainWindow_->layout())
        layout->activate();
    const QRect clientRect = client->rect();

    view_ = new OpenGLWindow(client, *this, &messages_);
    view_->SetClearColor(1.0f, 1.0f, 1.0f);

    // The splash stands until the main window is on the screen, so that the screen is never empty
    // while the program starts; a message closes it first (SplashAwareSink).
    std::unique_ptr<SplashWindow> splash;
    if (showWindow) {
        splash = std::make_unique<SplashWindow>();
        splash->Show();
        messages_.SetSplash(splash.get());
    }
    if (const std::string error = ReadModel(splash.get()); !error.empty()) {
        messages_.ShowMessage(kMessageTitle, error);
        return false;
    }
    view_->SetScene(scene_.get());
    view_->SetLabels(&labels_);

    const ModelFolder folder(dataDirectory_.toStdString());
    selectionTree_ = folder.ReadNodeList(*scene_, ErrorLogFolder(), messages_);
    commands_ = std::make_unique<StructureCommands>(*selectionTree_, *scene_);
    view_->SetStructures(selectionTree_.get());
    selectionWindow_ = new SelectionNodeWindow(client, *selectionTree_, *this);
    // Optional: without the file the search knows the names only; a damaged one is a message.
    selectionWindow_->SetOtherNames(LoadOtherNames(*selectionTree_, folder.OtherNamesPath(), messages_));
    infoWindow_ = new InformationWindow(client, dataDirectory_);
    QObject::connect(infoWindow_, &InformationWindow::linkFollowed, mainWindow_.get(),
                     [this](const QString& page) { SelectStructuresOfPage(page); });
    sectionWindow_ = new SectionWindow(*this, client);
    sectionWindow_->Create(scene_.get());
    sectionWindow_->SetStructures(selectionTree_.get());
    sectionWindow_->AcceptPlaneKeysFrom(view_);
    // The switch lives in the section view; the menu's check mark follows it.
    QObject::connect(sectionWindow_, &SectionWindow::RadiologicalChanged,
                     mainWindow_->FindCommand(CmdRadiological), &QAction::setChecked);
    // The cut is the 3D view's; the menu's check mark follows it too.
    QObject::connect(view_, &OpenGLWindow::cut3DChanged, mainWindow_->FindCommand(CmdCut3D),
                     &QAction::setChecked);
    view_->SetMenuSwitches({mainWindow_->FindCommand(CmdCut3D)});
    sectionWindow_->SetRadiological(remembered.radiological);
    view_->SetCut3D(remembered.cut3D);
    sectionWindow_->ShowOrientation(remembered.orientation);
    statusLine_ = new StatusLine(client);
    selectionHeader_ = new SelectionWindowHeader(client, *this);
    selectionWindow_->SetModeButtons(selectionHeader_->ListButton(), selectionHeader_->TreeButton());
    if (remembered.treeMode)
        selectionWindow_->ShowTree();
    else
        selectionWindow_->ShowList();

    ConnectUndoActions();
    EnableSelectionCommands();
    BuildLayout(remembered);
    layoutRoot_->SetRect(ToLayoutRect(clientRect));
    FlushLayout();

    NamePanes();

    keyGate_ = std::make_unique<SingleKeyGate>(std::vector<QWidget*>{view_, sectionWindow_, selectionWindow_},
                                               selectionWindow_);

    infoWindow_->LoadPage(QString::fromStdString(folder.StartPagePath()));
    if (!showWindow)
        return true;
    // The view's first paint then shows a finished picture at once, not a black one while it draws.
    view_->PrepareFirstFrame(*loader_);
    mainWindow_->show();
    WaitUntilExposed(*mainWindow_, 2000);
    splash->Close();
    messages_.SetSplash(nullptr);
    // The keys go to the 3D view first.
    view_->setFocus(Qt::OtherFocusReason);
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

void Application::BuildLayout(const RememberedState& remembered) {
    QWidget* client = mainWindow_->ClientArea();

    GroupSizeable* view3d = Keep<GroupSizeable>();
    view3d->Add(Keep<HWndSizeable>(view_));
    view3d->Add(view_->buttonLayout());
    GroupSizeable* section = Keep<GroupSizeable>();
    section->Add(Keep<HWndSizeable>(sectionWindow_));
    section->Add(sectionWindow_->ResetButtonLayout());
    sectionSplit_ =
        Keep<HorizontalSplitSizeable>(client, view3d, section, kSplitBarWidth, remembered.sectionShare);
    sectionSplit_->SetObserver(view_);

    viewsOverInfo_ = Keep<VerticalSplitSizeable>(client, sectionSplit_, Keep<HWndSizeable>(infoWindow_),
                                                 kSplitBarWidth, remembered.viewsShare);
    HeaderSizeable* left =
        Keep<HeaderSizeable>(Keep<HWndSizeable>(statusLine_), viewsOverInfo_, statusLine_->GetLineHeight());

    GroupSizeable* header = Keep<GroupSizeable>();
    header->Add(Keep<HWndSizeable>(selectionHeader_));
    header->Add(selectionHeader_->GetSizer());
    HeaderSizeable* right =
        Keep<HeaderSizeable>(header, Keep<HWndSizeable>(selectionWindow_), SelectionWindowHeader::kHeight);

    mainSplit_ = Keep<HorizontalSplitSizeable>(client, left, right, kSplitBarWidth, remembered.leftShare);
    layoutRoot_ = mainSplit_;
}

RememberedState Application::Remember() const {
    RememberedState state;
    state.windowGeometry = mainWindow_->saveGeometry();
    state.leftShare = mainSplit_->GetRatio();
    state.viewsShare = viewsOverInfo_->GetRatio();
    state.sectionShare = sectionSplit_->GetRatio();
    state.treeMode = selectionWindow_->IsTreeMode();
    state.orientation = sectionWindow_->Orientation();
    state.radiological = sectionWindow_->IsRadiological();
    state.cut3D = view_->IsCut3D();
    state.lastFolder = lastFolder_;
    state.picture = pictureOptions_;
    return state;
}

void Application::Select(ISelectionNode* node) {
    SetSelection(node ? std::vector<ISelectionNode*>{node} : std::vector<ISelectionNode*>{}, true);
}

void Application::ToggleSelected(ISelectionNode* node) {
    if (!node)
        return;
    std::vector<ISelectionNode*> nodes = selection_.Nodes();
    const auto it = std::find(nodes.begin(), nodes.end(), node);
    if (it != nodes.end())
        nodes.erase(it);
    else
        nodes.push_back(node);
    SetSelection(std::move(nodes), false);
}

void Application::SelectStructures(const std::vector<ISelectionNode*>& nodes, ISelectionNode* current) {
    // Those selected before keep their order, the new ones follow, and the one clicked last is last.
    std::vector<ISelectionNode*> ordered;
    for (ISelectionNode* node : selection_.Nodes()) {
        if (node != current && std::find(nodes.begin(), nodes.end(), node) != nodes.end())
            ordered.push_back(node);
    }
    for (ISelectionNode* node : nodes) {
        if (node != current && !selection_.Contains(node))
            ordered.push_back(node);
    }
    const bool clicked = current && std::find(nodes.begin(), nodes.end(), current) != nodes.end();
    if (clicked)
        ordered.push_back(current);
    // A click on a structure that was selected already but not last also shows its page.
    SetSelection(std::move(ordered), clicked && current != selection_.Last());
}

void Application::SelectStructuresOfPage(const QString& page) {
    // Pages are named in the node list relative to the model folder.
    const QString name = QDir(QDir(dataDirectory_).canonicalPath()).relativeFilePath(page);
    std::vector<ISelectionNode*> found;
    for (SceneSelectionNode* entry : selectionTree_->entries) {
        if (entry->HasInfoPage() && QDir::cleanPath(QString::fromStdString(entry->GetInfoPage())) == name)
            found.push_back(entry);
    }
    // The start page, the help: no structure's page, so the selection stays.
    if (!found.empty())
        SetSelection(std::move(found), false, true);
}

void Application::SetSelection(std::vector<ISelectionNode*> nodes, bool showPage, bool keepPage) {
    std::erase(nodes, nullptr);
    const std::size_t countBefore = selection_.Count();
    ISelectionNode* last = nodes.empty() ? nullptr : nodes.back();
    // The page of the structure just clicked; one that was selected already and is last now because
    // others left (a search, a Ctrl+click) keeps the page as it is.
    const bool clicked = !keepPage && last && (showPage || !selection_.Contains(last));
    selection_.Set(std::move(nodes));
    if (clicked && last->HasInfoPage())
        infoWindow_->LoadPage(dataDirectory_ + QString::fromStdString(last->GetInfoPage()));
    // The list always shows the program's selection, whoever changed it.
    selectionWindow_->ShowSelection(selection_.Nodes());
    selectionWindow_->RefreshStates();
    view_->FocusSelection(last);
    sectionWindow_->Invalidate();
    if (selection_.Count() > 1)
        SetStatusText(QStringLiteral("%1 structures selected").arg(selection_.Count()));
    else if (countBefore > 1)
        SetStatusText(QString());
    // A screen reader hears what is selected, from the view that shows it.
    AnnounceInPane(view_,
                   SelectionAnnouncement(selection_.Count(), last ? NameToText(last->GetName()) : QString()));
    EnableSelectionCommands();
}

void Application::NamePanes() {
    NamePane(view_, QStringLiteral("3D view"), QStringLiteral("Nothing selected"));
    NamePane(sectionWindow_, QStringLiteral("Cross-section view"),
             QStringLiteral("The structures cut by the plane. Page Up and Page Down move the plane."));
    NamePane(infoWindow_, QStringLiteral("Information page"));
    NamePane(statusLine_, QStringLiteral("Status line"));
    NamePane(selectionWindow_, QStringLiteral("Structures"));
    // The keys go round the window as a reader's eye does: the views, the page, then the search and
    // the list on the right.
    view_->setFocusPolicy(Qt::StrongFocus);
    sectionWindow_->setFocusPolicy(Qt::StrongFocus);
    ChainTabOrder({view_, sectionWindow_, infoWindow_, selectionHeader_, selectionWindow_});
}

void Application::Frame(const std::vector<ISelectionNode*>& targets) {
    RenderContext query(Identity(), ModeDraw);
    view_->FrameBox(commands_->FramingBox(targets, query));
}

void Application::EnableSelectionCommands() {
    for (const StructureCommandInfo* row : MenuCommands(MainMenu)) {
        if (QAction* action = mainWindow_->FindCommand(static_cast<int>(row->id));
            action && row->needsSelection)
            action->setEnabled(!selection_.Empty());
    }
}

void Application::RedrawView3D() {
    view_->RequestRedraw();
}

void Application::MoveView3D() {
    view_->RequestMovingRedraw();
}

void Application::EndView3DMotion() {
    view_->EndMovingRedraw();
}

void Application::RedrawAll() {
    RedrawView3D();
    selectionWindow_->RefreshStates();
    sectionWindow_->Invalidate();
}

void Application::SelectStructureInTree(const ISceneNode* node) {
    selectionWindow_->SelectSceneNode(node);
}

QString Application::GetStructureLabel(const ISceneNode* node) {
    return NameToText(EntryNameFor(*selectionTree_, node));
}

void Application::RunStructureCommand(StructureCommand id, ISelectionNode* clicked) {
    const StructureCommandInfo* row = FindStructureCommand(static_cast<int>(id));
    if (!row)
        return;
    const std::vector<ISelectionNode*> targets = selection_.TargetsFor(clicked);
    switch (id) {
    case StructureCommand::Hide:
    case StructureCommand::HideOthers:
    case StructureCommand::ShowAll:
    case StructureCommand::ResetVisibility:
    case StructureCommand::SeeThrough:
    case StructureCommand::FadeOthers:
        ChangeVisibility(QString::fromLatin1(row->text), [&] { commands_->Run(id, targets); });
        break;
    case StructureCommand::Label:
        ChangeVisibility(QString::fromLatin1(row->text), [&] { AddLabels(targets, LabelPoint()); });
        break;
    case StructureCommand::ClearLabels:
        ChangeVisibility(QString::fromLatin1(row->text), [&] { ClearLabels(); });
        break;
    case StructureCommand::SelectNone:
        Select(nullptr);
        break;
    case StructureCommand::FrameSelection:
        Frame(targets);
        break;
    default:
        break;
    }
}

std::optional<QPoint> Application::LabelPoint() const {
    // Asked for in the 3D view's context menu: where it was opened.
    if (const std::optional<QPoint> menu = view_->MenuPoint())
        return menu;
    // By key while the pointer is over the 3D view, which has the keyboard focus: under the pointer.
    const QPoint pointer = view_->mapFromGlobal(QCursor::pos());
    if (view_->hasFocus() && view_->rect().contains(pointer))
        return pointer;
    return std::nullopt;
}

void Application::SetStructuresVisible(const std::vector<ISelectionNode*>& nodes, bool visible) {
    const QString what = nodes.size() == 1 ? NameToText(nodes.front()->GetName())
                                           : QStringLiteral("%1 Structures").arg(nodes.size());
    ChangeVisibility((visible ? QStringLiteral("Show ") : QStringLiteral("Hide ")) + what, [&] {
        for (ISelectionNode* node : nodes)
            node->SetVisible(visible);
    });
}

void Application::ChangeVisibility(const QString& text, const std::function<void()>& action) {
    const StructureLabels labelsBefore = labels_;
    std::optional<VisibilityStep> step = RecordVisibilityStep(commands_->Nodes(), action);
    std::optional<LabelsStep> labels;
    if (!(labels_ == labelsBefore)) {
        labels = LabelsStep{labelsBefore, labels_, &labels_};
        if (!step) {
            const VisibilitySnapshot now = commands_->Capture();
            step = VisibilityStep{now, now};
        }
    }
    if (step)
        undoStack_.push(new VisibilityUndoCommand(
            text, std::move(*step), [this] { RedrawAll(); }, labels));
    // Also without a change: a check box the list turned over shows the flags again.
    RedrawAll();
}

void Application::ConnectUndoActions() {
    QAction* undo = mainWindow_->FindCommand(CmdUndo);
    QAction* redo = mainWindow_->FindCommand(CmdRedo);
    const auto follow = [this, undo, redo] {
        undo->setEnabled(undoStack_.canUndo());
        redo->setEnabled(undoStack_.canRedo());
        undo->setText(undoStack_.canUndo() ? QStringLiteral("Undo ") + undoStack_.undoText()
                                           : QStringLiteral("Undo"));
        redo->setText(undoStack_.canRedo() ? QStringLiteral("Redo ") + undoStack_.redoText()
                                           : QStringLiteral("Redo"));
    };
    QObject::connect(&undoStack_, &QUndoStack::indexChanged, mainWindow_.get(), follow);
    follow();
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

bool Application::SelectBestMatch() {
    return selectionWindow_->SelectBestMatch();
}

void Application::FocusStructureList() {
    selectionWindow_->FocusList();
}

void Application::FocusView3D() {
    view_->setFocus(Qt::OtherFocusReason);
}

void Application::SetStatusText(const QString& text) {
    statusLine_->SetText(text);
    // The line is painted, not a label: its text reaches a screen reader this way.
    AnnounceInPane(statusLine_, text);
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
    case CmdViewTop:
        view_->ViewTop();
        break;
    case CmdViewBottom:
        view_->ViewBottom();
        break;
    case CmdResetView:
        view_->ResetView();
        view_->RequestRedraw();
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
    case CmdOpenView:
        OpenView();
        break;
    case CmdSaveView:
        SaveView();
        break;
    case CmdFindStructure:
        selectionHeader_->SearchField()->setFocus(Qt::ShortcutFocusReason);
        selectionHeader_->SearchField()->selectAll();
        break;
    case CmdUndo:
        undoStack_.undo();
        break;
    case CmdRedo:
        undoStack_.redo();
        break;
    default:
        // The structure commands of the Edit and View menus act on the selection.
        if (const StructureCommandInfo* row = FindStructureCommand(id))
            RunStructureCommand(row->id, nullptr);
        break;
    }
}

void Application::LoadVisibilitySet() {
    const QString path = files_.ChooseSetToLoad(mainWindow_.get(), lastFolder_);
    if (path.isEmpty())
        return;
    lastFolder_ = QFileInfo(path).absolutePath();
    LoadVisibilitySetFile(path);
}

bool Application::LoadVisibilitySetFile(const QString& path) {
    VisibilitySetLoad load;
    ChangeVisibility(QStringLiteral("Load Visible Set"),
                     [&] { load = selectionWindow_->LoadSet(*scene_, path.toStdString()); });
    if (!load) {
        messages_.ShowMessage(kMessageTitle, load.file.Message());
        return false;
    }
    Select(nullptr);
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
    const QString path = files_.ChooseSetToSave(mainWindow_.get(), lastFolder_);
    if (path.isEmpty())
        return;
    lastFolder_ = QFileInfo(path).absolutePath();
    const std::string error = selectionWindow_->SaveSet(*scene_, path.toStdString()).Message();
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
            clicked = FindEntry(*selectionTree_, node);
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
    // Without a shown window the section view never gets its show event: it counts as shown where the
    // layout gives it room, so that a picture from the command line cuts the body as the window would.
    if (!mainWindow_->isVisible())
        sectionWindow_->FitMarkerToLayout();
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
    if (const FileResult saved = SavePng(picture, path); !saved) {
        messages_.ShowMessage(kMessageTitle, "Cannot write the picture " + file + ": " + saved.reason);
        return false;
    }
    return true;
}

void Application::SavePicture() {
    const qreal ratio = view_->devicePixelRatioF();
    const QSize viewSize = view_->size() * ratio;
    const PictureChoice choice =
        files_.ChoosePictureToSave(mainWindow_.get(), lastFolder_, viewSize, pictureOptions_);
    if (choice.path.isEmpty())
        return;
    const int scale = std::clamp(choice.scale, 1, 4);
    // The next picture starts from this one's choices, in this run and the next.
    pictureOptions_ = PictureOptions{scale, choice.transparent};
    // Tiles of the view's own framebuffer size: a picture larger than it is drawn in parts.
    WritePicture(choice.path, viewSize * scale, choice.transparent, QSizeF(view_->size()), viewSize);
}

void Application::OpenHelp() {
    // A compiled help file where one was installed beside the program, else the HTML help the model
    // folder ships.
    QString help = dataDirectory_ + QStringLiteral("Help/Torsanel.chm");
    if (!QFileInfo::exists(help))
        help = dataDirectory_ + QStringLiteral("Help/index.html");
    if (openUrl_(QUrl::fromLocalFile(help)))
        return;
    // No desktop program to open it with (no browser is installed, or no desktop runs): a window of
    // our own shows the HTML help, large enough to read (the information pane is a strip).
    if (!helpWindow_) {
        helpWindow_ = new InformationWindow(mainWindow_.get(), dataDirectory_);
        helpWindow_->setWindowFlag(Qt::Window);
        helpWindow_->setWindowTitle(QStringLiteral("Torsanel Help"));
        QSize size(800, 700);
        if (const QScreen* screen = mainWindow_->screen())
            size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
        helpWindow_->resize(size);
    }
    helpWindow_->LoadPage(dataDirectory_ + QStringLiteral("Help/index.html"));
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void Application::OpenWebPage() {
    if (openUrl_(QUrl(QString::fromLatin1(kWebPage))))
        return;
    // The pane shows only the model's own pages: give the user the address to open elsewhere.
    messages_.ShowMessage(kMessageTitle,
                          std::string("No web browser could be started. Torsanel on the Web is at\n") +
                              kWebPage);
}

void Application::OpenView() {
    const QString path = files_.ChooseViewToOpen(mainWindow_.get(), lastFolder_);
    if (path.isEmpty())
        return;
    lastFolder_ = QFileInfo(path).absolutePath();
    OpenViewFile(path);
}

void Application::SaveView() {
    const QString path = files_.ChooseViewToSave(mainWindow_.get(), lastFolder_);
    if (path.isEmpty())
        return;
    lastFolder_ = QFileInfo(path).absolutePath();
    SaveViewFile(path);
}

bool Application::SaveViewFile(const QString& path) {
    const std::string error = torsanel::SaveViewFile(CaptureView(), path.toStdString()).Message();
    if (error.empty())
        return true;
    messages_.ShowMessage(kMessageTitle, error);
    return false;
}

bool Application::OpenViewFile(const QString& path) {
    const ViewFileReadResult read = ReadViewFile(path.toStdString());
    if (!read) {
        messages_.ShowMessage(kMessageTitle, read.file.Message());
        return false;
    }
    // A view of another model would hide everything here and select nothing: it is refused.
    if (!ApplyView(read.view, QFileInfo(path).fileName(), read.warnings)) {
        messages_.ShowMessage(kMessageTitle, "Failed to open view file " + path.toStdString() +
                                                 ": it names no structure of this model");
        return false;
    }
    return true;
}

ViewFile Application::CaptureView() const {
    ViewFile view;
    view.model = ModelFolder(dataDirectory_.toStdString()).Name();
    // Absent, the file means the visibility at start: a view that shows just that stays short (see-through
    // structures are a list of their own).
    if (!commands_->Capture().ShowsTheSameAs(commands_->StartState()))
        view.visible = ShownEntryNames(*selectionTree_);
    view.selected = NamesOf(selection_.Nodes());
    const OrbitCamera& camera = view_->camera();
    view.camera = ViewCamera{camera.orbitCentre, camera.Distance(),
                             CameraRotationFromAngles({camera.yaw, camera.pitch})};
    ViewSection section;
    section.shown = sectionSplit_->GetRatio() != 1.0f;
    section.orientation = ToViewOrientation(sectionWindow_->Orientation());
    section.position = sectionWindow_->PlanePosition();
    section.zoom = sectionWindow_->State().zoom;
    section.radiological = sectionWindow_->IsRadiological();
    section.cut3d = view_->IsCut3D();
    view.section = section;
    // Absent, they mean none: a view without them stays short.
    if (std::vector<std::string> names = SeeThroughNames(); !names.empty())
        view.seeThrough = std::move(names);
    if (std::vector<std::string> names = LabelNames(); !names.empty())
        view.labels = std::move(names);
    return view;
}

bool Application::ApplyView(const ViewFile& view, const QString& fileName,
                            const std::vector<std::string>& warnings) {
    std::vector<std::string> unknown;
    bool named = false;
    bool found = false;
    const auto resolve = [&](const std::vector<std::string>& names, bool folders) {
        ResolvedNames resolved = ResolveNames(*selectionTree_, names, folders);
        named = named || !names.empty();
        found = found || !resolved.nodes.empty();
        unknown.insert(unknown.end(), resolved.unknown.begin(), resolved.unknown.end());
        return resolved.nodes;
    };

    // What is shown: the state at start, then exactly the structures named; one step to undo.
    const std::vector<ISelectionNode*> visible =
        view.visible ? resolve(*view.visible, false) : std::vector<ISelectionNode*>{};
    // See-through structures and labels: exactly those named, none when the file names none.
    const std::vector<ISelectionNode*> seeThrough =
        view.seeThrough ? resolve(*view.seeThrough, false) : std::vector<ISelectionNode*>{};
    const std::vector<ISelectionNode*> labelled =
        view.labels ? resolve(*view.labels, false) : std::vector<ISelectionNode*>{};
    const std::optional<std::vector<ISelectionNode*>> selected =
        view.selected ? std::optional(resolve(*view.selected, true)) : std::nullopt;
    // Names, none of them this model's: a view of another model, which changes nothing.
    if (named && !found)
        return false;
    ChangeVisibility(QStringLiteral("Open View"), [&] {
        commands_->ResetVisibility();
        if (view.visible) {
            for (SceneSelectionNode* entry : selectionTree_->entries)
                entry->SetVisible(false);
            for (ISelectionNode* node : visible)
                node->SetVisible(true);
        }
        std::vector<ISelectionNode*> all(selectionTree_->entries.begin(), selectionTree_->entries.end());
        torsanel::SetSeeThrough(all, false);
        torsanel::SetSeeThrough(seeThrough, true);
        labels_.Clear();
        RenderContext query(Identity(), ModeDraw);
        torsanel::AddLabels(labels_, labelled, query);
    });

    if (view.section) {
        const ViewSection& section = *view.section;
        if (section.radiological)
            sectionWindow_->SetRadiological(*section.radiological);
        if (section.orientation)
            sectionWindow_->ShowOrientation(FromViewOrientation(*section.orientation));
        sectionWindow_->MovePlaneTo(section.position);
        if (section.zoom)
            sectionWindow_->SetZoom(*section.zoom);
        if (section.cut3d)
            view_->SetCut3D(*section.cut3d);
        if (section.shown)
            EnsureSectionViewShown();
        else if (sectionSplit_->GetRatio() != 1.0f)
            ToggleSectionView();
    }
    // The selection moves the orbit centre; a camera the file gives comes after and wins.
    if (selected)
        SetSelection(*selected, true);
    if (view.camera) {
        const OrbitCamera& camera = view_->camera();
        OrbitAngles angles{camera.yaw, camera.pitch};
        if (view.camera->rotation)
            angles = AnglesFromCameraRotation(*view.camera->rotation);
        view_->PlaceCamera(view.camera->centre.value_or(camera.orbitCentre),
                           view.camera->distance.value_or(camera.Distance()), angles.yaw, angles.pitch);
    }
    if (view.frame)
        FrameSelection();
    TellWhatWasNotFound(fileName, unknown, warnings);
    return true;
}

void Application::SelectByNames(const std::vector<std::string>& names) {
    const ResolvedNames resolved = ResolveNames(*selectionTree_, names, true);
    SetSelection(resolved.nodes, true);
    TellWhatWasNotFound(QStringLiteral("--select"), resolved.unknown, {});
}

void Application::TellWhatWasNotFound(const QString& source, const std::vector<std::string>& unknown,
                                      const std::vector<std::string>& warnings) {
    // A line, not a page: the count and the first few names; all of a long list would push the file's
    // name and the count out of sight.
    constexpr std::size_t kNamesTold = 5;
    QStringList parts;
    if (!unknown.empty()) {
        QStringList names;
        for (std::size_t i = 0; i < unknown.size() && i < kNamesTold; ++i)
            names << QStringLiteral("\"%1\"").arg(QString::fromStdString(unknown[i]));
        if (unknown.size() > kNamesTold)
            names.back() += QStringLiteral(" and %1 more").arg(unknown.size() - kNamesTold);
        parts << (unknown.size() == 1
                      ? QStringLiteral("1 name was not found in this model: ")
                      : QStringLiteral("%1 names were not found in this model: ").arg(unknown.size())) +
                     names.join(QStringLiteral(", "));
    }
    for (const std::string& warning : warnings)
        parts << QString::fromStdString(warning);
    if (parts.isEmpty())
        return;
    const QString text = source + QStringLiteral(": ") + parts.join(QStringLiteral("; "));
    SetStatusText(text);
    // Nobody reads the status line of a run from the command line: it is said where scripts read.
    if (notesToStandardError_)
        std::fprintf(stderr, "torsanel: %s\n", qPrintable(text));
}

} // namespace torsanel
