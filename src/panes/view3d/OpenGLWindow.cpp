#include "panes/view3d/OpenGLWindow.h"

#include "commands/EntryRule.h"
#include "commands/StructureLabels.h"
#include "layout/BitmapButton.h"
#include "layout/GenericSizeable.h"
#include "layout/HWndSizeable.h"
#include "layout/TranslateToOriginSizer.h"
#include "panes/IApplicationFunctions.h"
#include "panes/NameText.h"
#include "panes/StructureMenu.h"
#include "panes/view3d/ContextCheck.h"
#include "panes/view3d/LabelOverlay.h"
#include "panes/view3d/LabelPainter.h"
#include "panes/view3d/PickPoint.h"
#include "scene/ISceneNode.h"
#include "scene/MeshShapeSceneNode.h"
#include "scene/RenderContext.h"
#include "scene/RenderSceneNode.h"
#include "selection/IMessageSink.h"
#include "selection/ISelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "view3d/core/MeshRayHit.h"
#include "view3d/gl/MeshCompiler.h"
#include "view3d/gl/PickNameIndex.h"
#include "view3d/gl/PictureKey.h"
#include "view3d/gl/SectionViewShapeNode.h"
#include "view3d/offscreen/OffscreenGLContext.h"
#include "view3d/offscreen/PictureRenderer.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QSurfaceFormat>
#include <QWheelEvent>

#include <algorithm>

namespace torsanel {

namespace {

// A press and release closer than this (squared pixels) is a click, not a drag.
constexpr int kClickDistanceSquared = 5;
// An arrow key turns the model by this much (15 degrees); + and - zoom by one wheel notch.
constexpr float kTurnStep = 3.14159265f / 12.0f;
constexpr int kWheelNotch = 120;
// Framing leaves this share of the selection's size free on each side.
constexpr float kFrameMargin = 0.1f;
// The picture counts as resting once no motion came for this long (ms); its full detail returns then.
constexpr int kSettleMs = 200;
// Redraw requests closer than this (ms), with a frame between them, are a motion (a section plane
// dragged, say).
constexpr qint64 kBurstMs = 250;
// How often, and for how long at most, the drawing thread records detail levels made meanwhile.
constexpr int kDetailSliceEveryMs = 40;
constexpr double kDetailSliceSeconds = 0.008;

// The union of the boxes of the visible render nodes that frames draw (definitions in non-render
// subtrees are drawn only through proxies), in model coordinates.
void UniteShown(ISceneNode& node, RenderContext& query, BoundingBox& box) {
    if (node.GetKind() == SceneNodeKind::NonRender)
        return;
    if (auto* render = dynamic_cast<RenderSceneNode*>(&node)) {
        if (render->visible)
            UniteBox(box, TransformBox(render->GetBounds(query), render->GetWorldTransform(query)));
        return;
    }
    for (std::uint32_t i = 0, n = node.GetChildCount(); i < n; ++i)
        UniteShown(*node.GetChild(i), query, box);
}

} // namespace

OpenGLWindow::OpenGLWindow(QWidget* parent, IApplicationFunctions& app, IMessageSink* messages)
    : QOpenGLWidget(parent), app_(app), messages_(messages),
      pointer_(*this, app, [this](QPoint point) { return Pick(point); }) {
    setFormat(OffscreenGLContext::ViewFormat());
    // Hover picking needs moves without a button held.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::ArrowCursor);
    // Made before the buttons, so that they stay on top of it.
    labelOverlay_ =
        new LabelOverlay(this, [this](QPainter& painter) { return PaintLabels(painter, size()); });
    sectionButton_ = new BitmapButton(this, {4, 8, 28, 32}, kSectionViewButtonPictures, this, 0);
    resetButton_ = new BitmapButton(this, {4, 40, 28, 64}, kResetButtonPictures, this, 0);
    sectionButton_->setToolTip(QStringLiteral("Open or close the cross-section view"));
    resetButton_->setToolTip(QStringLiteral("Reset the view: the whole body from the front (Home)"));
    resetItem_ = std::make_unique<HWndSizeable>(resetButton_);
    resetPlacement_ =
        std::make_unique<GenericSizeable>(resetItem_.get(), Placement{.positionFractionY = 1.0f,
                                                                      .positionShiftX = 4.0f,
                                                                      .positionShiftY = -8.0f,
                                                                      .alignmentFractionY = 1.0f,
                                                                      .sizePixelsX = 24.0f,
                                                                      .sizePixelsY = 24.0f});
    buttonLayout_ = std::make_unique<TranslateToOriginSizer>(resetPlacement_.get());
    settleTimer_.setSingleShot(true);
    connect(&settleTimer_, &QTimer::timeout, this, [this] { EndMotion(); });
    connect(&detailTimer_, &QTimer::timeout, this, [this] { CompileDetailSlice(); });
    connect(this, &QOpenGLWidget::frameSwapped, this, [this] {
        if (frameClock_.isValid())
            FrameOnScreen(static_cast<double>(frameClock_.nsecsElapsed()) * 1e-9);
        // The pause that tells a resting picture counts from the moving frame on the screen: when frames
        // are slow, the next wheel notch or key repeat must not find a full-detail frame in its way.
        if (moving_ && settleTimer_.isActive())
            settleTimer_.start(kSettleMs);
        if (!framesShown_) {
            framesShown_ = true;
            StartDetailLevels();
        }
    });
    // The application's layout places and shows the view.
    hide();
}

// The scene belongs to the application, which destroys it with a sharing context current; the
// detail builder, which reads its meshes, stops first.
OpenGLWindow::~OpenGLWindow() {
    detailBuilder_.reset();
}

void OpenGLWindow::RegisterNodeTypes() {
    RegisterOpenGLSceneNodeTypes(&OffscreenGLContext::GetProcAddress);
}

ISizeable* OpenGLWindow::buttonLayout() const {
    return buttonLayout_.get();
}

void OpenGLWindow::ReportFailure(const char* text) {
    if (messages_)
        messages_->ShowMessage(kCriticalFailure, text);
    else
        QMessageBox::critical(nullptr, kCriticalFailure, text);
}

void OpenGLWindow::initializeGL() {
    // Each context needs its own fixed state; a failed one draws nothing and picks nothing.
    contextReady_ = false;
    if (const char* failure = ContextFailure(context())) {
        ReportFailure(failure);
        return;
    }
    Init(&OffscreenGLContext::GetProcAddress);
    OpenGLRenderer::SetClearColor(clearColor_[0], clearColor_[1], clearColor_[2]);
    contextReady_ = true;
    alphaUnset_ = true;
}

void OpenGLWindow::SetClearColor(float red, float green, float blue) {
    clearColor_[0] = red;
    clearColor_[1] = green;
    clearColor_[2] = blue;
    if (!contextReady_)
        return;
    makeCurrent();
    OpenGLRenderer::SetClearColor(red, green, blue);
    doneCurrent();
}

void OpenGLWindow::resizeGL(int width, int height) {
    if (!contextReady_)
        return;
    const QSize device = QSize(width, height) * devicePixelRatioF();
    Resize(device.width(), device.height());
    alphaUnset_ = true;
}

void OpenGLWindow::paintGL() {
    if (!contextReady_)
        return;
    if (alphaUnset_) {
        // Frames never write alpha, and a new framebuffer starts transparent: grab() would show the
        // window background instead of the model. Make it opaque once, then mask alpha again.
        QOpenGLFunctions* gl = context()->functions();
        gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl->glClearColor(clearColor_[0], clearColor_[1], clearColor_[2], 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        OpenGLRenderer::SetClearColor(clearColor_[0], clearColor_[1], clearColor_[2]);
        alphaUnset_ = false;
    }
    // Qt also paints from the resize it sends while the widget is being shown, before it is visible; the
    // paint that follows the show draws the frame anyway, and a whole model takes long to draw.
    if (scene_ && !isVisible())
        return;
    if (!scene_) {
        // Nothing to draw yet: the clear colour, not what the framebuffer held.
        context()->functions()->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    if (PaintPreparedFrame())
        return;
    PaintFrame();
}

void OpenGLWindow::PaintFrame() {
    // From the first frame drawn here on, the picture drawn ahead is of no more use.
    preparedFrame_ = QImage();
    // Qt sets the viewport before each paint; the projection must follow it.
    const QSize device = DeviceSize();
    Resize(device.width(), device.height());
    // A frame that never reached the screen (drawn for a grab) counts with its drawing alone.
    if (frameClock_.isValid())
        FrameOnScreen(frameDrawSeconds_);
    const float tolerance = moving_ ? motionDetail_.MovingTolerance() : 0.0f;
    SetDetailTolerance(tolerance);
    frameClock_.start();
    Render(ModeDraw);
    // Timed to the end of the drawing, which the software rasterizer does after the calls return.
    context()->functions()->glFinish();
    frameDrawSeconds_ = static_cast<double>(frameClock_.nsecsElapsed()) * 1e-9;
    SetDetailTolerance(0.0f);
    lastTolerance_ = tolerance;
    ++framesSinceRequest_;
}

void OpenGLWindow::FrameOnScreen(double seconds) {
    // The budget is for the frame as the user waits for it, composition included (about 10 ms for
    // the whole window here).
    motionDetail_.FrameDrawn(seconds, lastTolerance_);
    frameClock_.invalidate();
}

bool OpenGLWindow::PaintPreparedFrame() {
    if (preparedFrame_.isNull())
        return false;
    // Redraw requests come also from panes being laid out while the window is shown: the picture drawn
    // ahead stands as long as what it shows is what the frame would show.
    if (preparedFrame_.size() != DeviceSize() || !(preparedView_ == camera_.ViewMatrix()) ||
        preparedKey_ != PictureKey(*scene_) || preparedCut_ != CurrentCut()) {
        preparedFrame_ = QImage();
        return false;
    }
    DrawPicture(preparedFrame_.width(), preparedFrame_.height(), preparedFrame_.constBits());
    return true;
}

void OpenGLWindow::PrepareFirstFrame(OffscreenGLContext& loader) {
    if (!scene_)
        return;
    const QSize device = DeviceSize();
    if (device.isEmpty())
        return;
    QElapsedTimer clock;
    clock.start();
    // The loader's context needs the fixed state of every context that draws frames.
    if (!loader.MakeCurrent())
        return;
    Init(&OffscreenGLContext::GetProcAddress);
    OpenGLRenderer::SetClearColor(clearColor_[0], clearColor_[1], clearColor_[2]);
    preparedCut_ = CurrentCut();
    SetCut(preparedCut_);
    // Kept as OpenGL takes it: RGBA bytes, rows bottom up.
    preparedFrame_ = loader.Render(*this, *scene_, camera_.ViewMatrix(), device)
                         .convertToFormat(QImage::Format_RGBA8888)
                         .mirrored();
    preparedView_ = camera_.ViewMatrix();
    preparedKey_ = PictureKey(*scene_);
    motionDetail_.FrameDrawn(static_cast<double>(clock.nsecsElapsed()) * 1e-9, 0.0f);
}

QSize OpenGLWindow::DeviceSize() const {
    // Rounded as Qt sizes the framebuffer.
    return size() * devicePixelRatioF();
}

void OpenGLWindow::Render(std::uint32_t mode) {
    if (!scene_)
        return;
    SetCut(CurrentCut());
    DrawFrame(*scene_, camera_.ViewMatrix(), mode);
}

void OpenGLWindow::SetCut3D(bool on) {
    if (on == cut3D_)
        return;
    cut3D_ = on;
    RequestRedraw();
    emit cut3DChanged(on);
}

std::optional<CutPlane> OpenGLWindow::CurrentCut() const {
    if (!cut3D_ || !scene_)
        return std::nullopt;
    // Read at every frame: the section view moves its plane, and shows and hides its marker with itself.
    const SectionViewShapeNode* marker = FindSectionMarker(*scene_);
    if (!marker || !marker->shown)
        return std::nullopt;
    return CutPlaneFor(marker->State().plane);
}

RenderSceneNode* OpenGLWindow::Pick(QPoint point) {
    if (!scene_ || !pickNames_ || !contextReady_)
        return nullptr;
    // Outside paintGL the current context is Qt's own.
    makeCurrent();
    const QSize size = DeviceSize();
    Resize(size.width(), size.height());
    const QPoint device = DevicePickPoint(point, devicePixelRatioF());
    SetCut(CurrentCut());
    const std::uint32_t name = PickName(*scene_, camera_.ViewMatrix(), device.x(), device.y());
    doneCurrent();
    return pickNames_->Find(name);
}

void OpenGLWindow::RequestRedraw() {
    // Labels move with the model; the overlay also clears what it drew of labels gone.
    if ((labels_ && !labels_->Empty()) || labelOverlay_->HasDrawn())
        labelOverlay_->update();
    // Requests that keep coming, frame after frame, are a motion whatever makes them.
    if (sinceRequest_.isValid() && framesSinceRequest_ > 0 && sinceRequest_.elapsed() < kBurstMs)
        NoteMotion();
    sinceRequest_.start();
    framesSinceRequest_ = 0;
    update();
}

void OpenGLWindow::RequestMovingRedraw() {
    NoteMotion();
    RequestRedraw();
}

void OpenGLWindow::NoteMotion() {
    moving_ = true;
    settleTimer_.start(kSettleMs);
}

void OpenGLWindow::EndMotion() {
    settleTimer_.stop();
    if (!moving_)
        return;
    moving_ = false;
    // The picture on the screen may be simplified: one full frame.
    if (lastTolerance_ > 0.0f)
        update();
}

void OpenGLWindow::StartDetailLevels() {
    if (!makesDetailLevels_ || !scene_ || detailBuilder_)
        return;
    detailBuilder_ = std::make_unique<DetailLevelBuilder>(AllMeshes(*scene_));
    detailTimer_.start(kDetailSliceEveryMs);
}

void OpenGLWindow::CompileDetailSlice() {
    if (!detailBuilder_ || !contextReady_) {
        detailTimer_.stop();
        return;
    }
    makeCurrent();
    const bool done = detailBuilder_->CompileReady(kDetailSliceSeconds);
    doneCurrent();
    if (done) {
        detailTimer_.stop();
        emit detailLevelsReady();
    }
}

bool OpenGLWindow::DetailLevelsReady() const {
    return detailBuilder_ && detailBuilder_->Done();
}

void OpenGLWindow::SetScene(ISceneNode* root) {
    // The builder reads the old scene's meshes.
    detailBuilder_.reset();
    detailTimer_.stop();
    preparedFrame_ = QImage();
    scene_ = root;
    if (framesShown_)
        StartDetailLevels();
    pickNames_ = root ? std::make_unique<PickNameIndex>(*root) : nullptr;
    pointer_.Forget();
    ResetView();
}

void OpenGLWindow::ResetView() {
    if (!scene_) {
        camera_.ResetView(EmptyBox());
        SetDepthRange(camera_.NearPlane(), camera_.FarPlane());
        return;
    }
    RenderContext query(Identity(), ModeDraw);
    camera_.ResetView(scene_->GetBounds(query));
    // The view volume follows the model's size, as the camera's distances do.
    SetDepthRange(camera_.NearPlane(), camera_.FarPlane());
}

void OpenGLWindow::FocusSelection(ISelectionNode* item) {
    focus_ = item;
    BoundingBox box = EmptyBox();
    if (item) {
        RenderContext query(Identity(), ModeDraw);
        box = item->GetBoundingBox(query);
    }
    camera_.FocusOn(box);
    RequestRedraw();
}

void OpenGLWindow::ViewFront() {
    camera_.ViewFront();
    RequestRedraw();
}

void OpenGLWindow::ViewBack() {
    camera_.ViewBack();
    RequestRedraw();
}

void OpenGLWindow::ViewLeft() {
    camera_.ViewLeft();
    RequestRedraw();
}

void OpenGLWindow::ViewRight() {
    camera_.ViewRight();
    RequestRedraw();
}

void OpenGLWindow::ViewTop() {
    camera_.ViewTop();
    RequestRedraw();
}

void OpenGLWindow::ViewBottom() {
    camera_.ViewBottom();
    RequestRedraw();
}

void OpenGLWindow::FrameBox(const BoundingBox& box) {
    const QSize size = DeviceSize();
    const OrbitCamera::Lens lens{static_cast<float>(kFieldOfView),
                                 static_cast<float>(size.width()) /
                                     static_cast<float>(std::max(size.height(), 1)),
                                 camera_.NearPlane()};
    camera_.Frame(box, lens, kFrameMargin);
    RequestRedraw();
}

void OpenGLWindow::PlaceCamera(Vec3 centre, float distance, float yaw, float pitch) {
    camera_.Place(centre, distance, yaw, pitch);
    RequestRedraw();
}

void OpenGLWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        camera_.TurnBy(kTurnStep, 0.0f);
        break;
    case Qt::Key_Right:
        camera_.TurnBy(-kTurnStep, 0.0f);
        break;
    case Qt::Key_Up:
        camera_.TurnBy(0.0f, kTurnStep);
        break;
    case Qt::Key_Down:
        camera_.TurnBy(0.0f, -kTurnStep);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        camera_.Wheel(kWheelNotch);
        break;
    case Qt::Key_Minus:
        camera_.Wheel(-kWheelNotch);
        break;
    default:
        QOpenGLWidget::keyPressEvent(event);
        return;
    }
    // A key held down turns the picture as a drag does.
    NoteMotion();
    RequestRedraw();
    event->accept();
}

void OpenGLWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        if (camera_.dragMode != OrbitCamera::DragNone)
            return;
        // Shift wins over Ctrl.
        const Qt::KeyboardModifiers keys = event->modifiers();
        const OrbitCamera::DragMode mode = (keys & Qt::ShiftModifier)     ? OrbitCamera::DragPan
                                           : (keys & Qt::ControlModifier) ? OrbitCamera::DragZoom
                                                                          : OrbitCamera::DragRotate;
        camera_.StartDrag(mode, point.x(), point.y(), true);
    } else if (event->button() == Qt::MiddleButton) {
        setFocus(Qt::MouseFocusReason);
        if (camera_.dragMode != OrbitCamera::DragNone)
            return;
        camera_.StartDrag(OrbitCamera::DragPan, point.x(), point.y(), false);
    }
}

void OpenGLWindow::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    switch (event->button()) {
    case Qt::LeftButton: {
        // Ends any drag, also a pan begun with the middle button.
        camera_.EndDrag();
        EndMotion();
        const int dx = point.x() - camera_.dragStartX;
        const int dy = point.y() - camera_.dragStartY;
        if (dx * dx + dy * dy < kClickDistanceSquared && !camera_.moved) {
            pointer_.Click(point, event->modifiers());
        }
        break;
    }
    case Qt::MiddleButton:
        if (camera_.dragMode == OrbitCamera::DragPan) {
            camera_.EndDrag();
            EndMotion();
        }
        break;
    case Qt::RightButton:
        pointer_.ShowMenu(point, menuSwitches_);
        update();
        break;
    default:
        break;
    }
}

void OpenGLWindow::mouseMoveEvent(QMouseEvent* event) {
    // Qt merges queued moves, so a burst of them arrives here once.
    const QPoint point = event->position().toPoint();
    if (camera_.dragMode == OrbitCamera::DragNone) {
        pointer_.Hover(point);
        return;
    }
    camera_.DragTo(point.x(), point.y());
    NoteMotion();
    RequestRedraw();
}

void OpenGLWindow::wheelEvent(QWheelEvent* event) {
    camera_.Wheel(event->angleDelta().y());
    NoteMotion();
    RequestRedraw();
    event->accept();
}

void OpenGLWindow::leaveEvent(QEvent* event) {
    pointer_.Leave();
    QOpenGLWidget::leaveEvent(event);
}

void OpenGLWindow::OnButtonClicked(BitmapButton* button, std::uint32_t) {
    if (button == sectionButton_) {
        sectionButton_->SetChecked(app_.ToggleSectionView());
    } else if (button == resetButton_) {
        ResetView();
        RequestRedraw();
    }
}

void OpenGLWindow::OnSplitChanged(SplitSizeable*, float ratio) {
    // Exact: any share of the width for the section view shows the button on (NaN included).
    sectionButton_->SetChecked(ratio != 1.0f);
}

void OpenGLWindow::resizeEvent(QResizeEvent* event) {
    QOpenGLWidget::resizeEvent(event);
    labelOverlay_->setGeometry(rect());
}

void OpenGLWindow::SetLabels(const StructureLabels* labels) {
    labels_ = labels;
    labelOverlay_->update();
}

std::vector<ViewLabel> OpenGLWindow::ShownLabels() const {
    std::vector<ViewLabel> shown;
    if (!labels_)
        return shown;
    for (const StructureLabel& label : labels_->Labels()) {
        if (IsLabelShown(*label.structure))
            shown.push_back({NameToText(label.structure->GetName()), label.anchor});
    }
    return shown;
}

ViewPerspective OpenGLWindow::Perspective(QSizeF size) const {
    ViewPerspective perspective;
    perspective.view = camera_.ViewMatrix();
    perspective.width = size.width();
    perspective.height = size.height();
    perspective.fieldOfView = kFieldOfView;
    perspective.nearPlane = NearPlane();
    return perspective;
}

bool OpenGLWindow::PaintLabels(QPainter& painter, QSizeF size) const {
    const std::vector<ViewLabel> shown = ShownLabels();
    if (shown.empty() || !scene_ || size.isEmpty())
        return false;
    const ViewPerspective perspective = Perspective(size);
    RenderContext query(Identity(), ModeDraw);
    BoundingBox model = EmptyBox();
    UniteShown(*scene_, query, model);
    return torsanel::PaintLabels(painter, shown, perspective, ScreenExtent(model, perspective), font()) > 0;
}

std::optional<Vec3> OpenGLWindow::SurfacePoint(QPoint point, const RenderSceneNode& node) const {
    const auto* mesh = dynamic_cast<const MeshShapeSceneNode*>(node.GetShape());
    if (!mesh || size().isEmpty())
        return std::nullopt;
    // The ray through the middle of the pixel, into the node's own frame, where its mesh lies.
    const ViewPerspective perspective = Perspective(QSizeF(size()));
    const Ray ray =
        PixelRay(perspective, {static_cast<float>(point.x()) + 0.5f, static_cast<float>(point.y()) + 0.5f});
    RenderContext query(Identity(), ModeDraw);
    const Matrix34 world = const_cast<RenderSceneNode&>(node).GetWorldTransform(query);
    const Matrix34 local = Invert(world);
    const Ray inNode{TransformPoint(local, ray.origin), TransformVector(local, ray.direction)};
    const std::optional<float> hit = NearestRayHit(inNode, mesh->Data().positions, mesh->Data().triangles);
    if (!hit)
        return std::nullopt;
    return TransformPoint(world, inNode.origin + inNode.direction * *hit);
}

QImage OpenGLWindow::Picture(OffscreenGLContext& gl, const ViewPictureRequest& request) const {
    if (!scene_)
        return {};
    // A renderer of its own: the view's keeps its size, detail and graphics calls.
    OpenGLRenderer renderer;
    // The body as the view shows it, cut when the view cuts it.
    renderer.SetCut(CurrentCut());
    renderer.SetDepthRange(NearPlane(), FarPlane());
    QImage picture = RenderPicture(gl, renderer, *scene_, camera_.ViewMatrix(),
                                   {request.size, request.tileSize, request.transparent});
    if (picture.isNull())
        return picture;
    const QSizeF layout = request.layoutSize.isEmpty() ? QSizeF(request.size) : request.layoutSize;
    QPainter painter(&picture);
    painter.scale(request.size.width() / layout.width(), request.size.height() / layout.height());
    PaintLabels(painter, layout);
    painter.end();
    return picture;
}

} // namespace torsanel
