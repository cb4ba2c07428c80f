#include "panes/section/SectionWindow.h"

#include "commands/EntryRule.h"
#include "layout/BitmapButton.h"
#include "layout/GenericSizeable.h"
#include "layout/HWndSizeable.h"
#include "layout/TranslateToOriginSizer.h"
#include "panes/IApplicationFunctions.h"
#include "panes/StructureMenu.h"
#include "panes/section/SectionOverlay.h"
#include "panes/section/WinDrawTarget.h"
#include "scene/ISceneNode.h"
#include "scene/RenderContext.h"
#include "scene/math/ModelFrame.h"
#include "section/HitTestDrawTarget.h"
#include "selection/SceneSelectionNode.h"
#include "view3d/gl/SectionViewShapeNode.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace torsanel {

namespace {

// A zoom drag of 160 pixels up doubles the zoom, down halves it (the 3D view's direction); a wheel
// notch (120) scales it by 2^(1/8).
constexpr float kZoomStepsPerPixel = -1.0f / 160.0f;
constexpr float kZoomStepsPerWheelUnit = 1.0f / 960.0f;
// How near a line the pointer must be to name its structure.
constexpr int kPickTolerance = 2;

} // namespace

SectionWindow::SectionWindow(IApplicationFunctions& app, QWidget* parent)
    : QWidget(parent), app_(app),
      transverseButton_(new BitmapButton(this, {4, 8, 28, 32}, kTransverseButtonPictures, this, 0)),
      coronalButton_(new BitmapButton(this, {4, 36, 28, 60}, kCoronalButtonPictures, this, 0)),
      sagittalButton_(new BitmapButton(this, {4, 64, 28, 88}, kSagittalButtonPictures, this, 0)),
      pointer_(*this, app, [this](QPoint point) { return Pick(point); }) {
    setObjectName(QStringLiteral("SectionWindow"));
    transverseButton_->setToolTip(QStringLiteral("Transverse section: across the body"));
    coronalButton_->setToolTip(
        QStringLiteral("Coronal section: through the body from side to side, front from back"));
    sagittalButton_->setToolTip(
        QStringLiteral("Sagittal section: through the body from front to back, left from right"));
    // A click gives it the keys that move the plane.
    setFocusPolicy(Qt::ClickFocus);
    // Hover names the structure under the pointer, so moves matter without a button too.
    setMouseTracking(true);
    // Every paint covers the whole window.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

SectionWindow::~SectionWindow() = default;

void SectionWindow::Create(ISceneNode* root) {
    root_ = root;
    if (root_) {
        RenderContext context(Identity(), ModeDraw);
        marker_ = new SectionViewShapeNode(root_, root_->GetBounds(context), state_);
    }
    resetButton_ = new BitmapButton(this, {}, kResetButtonPictures, this, 0);
    resetButton_->setToolTip(QStringLiteral("Reset the section: transverse through the middle of the body"));
    resetButtonItem_ = std::make_unique<HWndSizeable>(resetButton_);
    // 24 x 24 pixels, 8 pixels in from the left and bottom edges.
    resetButtonRule_ =
        std::make_unique<GenericSizeable>(resetButtonItem_.get(), Placement{.positionFractionY = 1.0f,
                                                                            .positionShiftX = 8.0f,
                                                                            .positionShiftY = -8.0f,
                                                                            .alignmentFractionY = 1.0f,
                                                                            .sizePixelsX = 24.0f,
                                                                            .sizePixelsY = 24.0f});
    resetButtonLayout_ = std::make_unique<TranslateToOriginSizer>(resetButtonRule_.get());
    // Hidden, the window has no size of its own yet: the marker waits for it to be shown.
    FitMarker(isVisible());
    ResetView();
}

void SectionWindow::SetOrientation(SectionOrientation orientation) {
    orientation_ = orientation;
    const SectionFrame frame = FrameFor(orientation, radiological_);
    state_.plane.u = frame.u;
    state_.plane.v = frame.v;
    state_.plane.normal = frame.normal;
    sectionsValid_ = false;
    update();
    app_.RedrawView3D();
    const BitmapButton* on = orientation == SectionOrientation::Coronal    ? coronalButton_
                             : orientation == SectionOrientation::Sagittal ? sagittalButton_
                                                                           : transverseButton_;
    for (BitmapButton* button : {transverseButton_, coronalButton_, sagittalButton_})
        button->SetChecked(button == on);
}

void SectionWindow::ShowTransverse() {
    SetOrientation(SectionOrientation::Transverse);
}

void SectionWindow::ShowCoronal() {
    SetOrientation(SectionOrientation::Coronal);
}

void SectionWindow::ShowSagittal() {
    SetOrientation(SectionOrientation::Sagittal);
}

void SectionWindow::SetRadiological(bool on) {
    if (on == radiological_)
        return;
    radiological_ = on;
    // Only the picture turns over: the normal stays, so the stored cut stays valid.
    const SectionFrame frame = FrameFor(orientation_, radiological_);
    state_.plane.u = frame.u;
    state_.plane.v = frame.v;
    update();
    app_.RedrawView3D();
    emit RadiologicalChanged(on);
}

QString SectionWindow::Readout() const {
    return QString::fromStdString(SectionReadout(orientation_, state_.plane, sections_.VisibleCount()));
}

void SectionWindow::StepPlane(float millimetres) {
    const Vec3 step = state_.plane.normal * (millimetres / model_frame::kMillimetresPerUnit);
    state_.plane.origin += step;
    // A drag going on at the same time keeps the step.
    dragOrigin_ += step;
    sectionsValid_ = false;
    update();
    // Steps come one after another while a key is held: the 3D view draws them as motion.
    app_.MoveView3D();
}

void SectionWindow::AcceptPlaneKeysFrom(QWidget* widget) {
    const struct {
        QKeyCombination key;
        float millimetres;
    } keys[] = {{Qt::Key_PageUp, kPlaneStep},
                {Qt::Key_PageDown, -kPlaneStep},
                {QKeyCombination(Qt::ShiftModifier, Qt::Key_PageUp), kLargePlaneStep},
                {QKeyCombination(Qt::ShiftModifier, Qt::Key_PageDown), -kLargePlaneStep}};
    for (const auto& k : keys) {
        auto* shortcut = new QShortcut(QKeySequence(k.key), widget);
        shortcut->setContext(Qt::WidgetShortcut);
        const float millimetres = k.millimetres;
        connect(shortcut, &QShortcut::activated, this, [this, millimetres] {
            // A plane nobody sees is not moved.
            if (isVisible())
                StepPlane(millimetres);
        });
    }
}

void SectionWindow::ResetView() {
    BoundingBox box{};
    if (root_) {
        RenderContext context(Identity(), ModeDraw);
        box = root_->GetBounds(context);
        if (IsEmpty(box))
            box = {};
    }
    state_.plane.origin = (box.min + box.max) * 0.5f;
    state_.zoom = 1.0f;
    ShowTransverse();
}

float SectionWindow::PlanePosition() const {
    return Dot(state_.plane.origin, state_.plane.normal);
}

void SectionWindow::MovePlaneTo(std::optional<float> position) {
    float target = 0.0f;
    if (position) {
        target = *position;
    } else if (root_) {
        RenderContext context(Identity(), ModeDraw);
        const BoundingBox box = root_->GetBounds(context);
        if (!IsEmpty(box))
            target = Dot((box.min + box.max) * 0.5f, state_.plane.normal);
    }
    state_.plane.origin += state_.plane.normal * (target - PlanePosition());
    sectionsValid_ = false;
    update();
    app_.RedrawView3D();
}

void SectionWindow::SetZoom(float zoom) {
    if (!std::isfinite(zoom))
        return;
    state_.zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    update();
    app_.RedrawView3D();
}

const ISceneNode* SectionWindow::Pick(QPoint point) {
    HitTestDrawTarget target(width(), height(), {point.x(), point.y()}, kPickTolerance);
    target.SetScale(state_.zoom);
    sections_.DrawAll(target, state_.plane);
    return target.Picked();
}

void SectionWindow::UpdateMarkerVisibility() {
    FitMarker(isVisible());
    app_.RedrawAll();
}

void SectionWindow::FitMarkerToLayout() {
    FitMarker(isVisibleTo(window()));
}

void SectionWindow::FitMarker(bool shown) {
    if (!marker_)
        return;
    marker_->shown = shown;
    marker_->halfWidth = width() / 2;
    marker_->halfHeight = height() / 2;
}

void SectionWindow::OnButtonClicked(BitmapButton* button, std::uint32_t) {
    if (button == transverseButton_)
        ShowTransverse();
    else if (button == coronalButton_)
        ShowCoronal();
    else if (button == sagittalButton_)
        ShowSagittal();
    else if (button == resetButton_)
        ResetView();
}

void SectionWindow::paintEvent(QPaintEvent*) {
    if (!sectionsValid_) {
        sections_.Rebuild(root_, state_.plane);
        sectionsValid_ = true;
    }
    QPainter painter(this);
    WinDrawTarget target(painter, width(), height());
    target.Clear();
    target.SetScale(state_.zoom);
    sections_.DrawAll(target, state_.plane);
    DrawSectionOverlay(painter, rect(), SideLettersFor(state_.plane), Readout());
    target.Present();
}

void SectionWindow::resizeEvent(QResizeEvent*) {
    FitMarker(isVisible());
    app_.RedrawView3D();
}

// Every way of opening or closing the section view (its button, the menu, the splitter, the layout
// giving it no room) ends here, and a hidden window's size is out of date until it is shown again.
void SectionWindow::showEvent(QShowEvent*) {
    FitMarker(true);
    app_.RedrawView3D();
}

void SectionWindow::hideEvent(QHideEvent*) {
    FitMarker(false);
    app_.RedrawView3D();
}

void SectionWindow::StartDrag(DragMode mode, QPoint point) {
    dragMode_ = mode;
    dragStart_ = point;
    dragOrigin_ = state_.plane.origin;
}

void SectionWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        setFocus();
        moved_ = false;
        if (dragMode_ == DragNone) {
            if (event->modifiers() & Qt::ShiftModifier)
                StartDrag(DragPan, point);
            else if (event->modifiers() & Qt::ControlModifier)
                StartDrag(DragZoom, point);
            else
                StartDrag(DragPlane, point);
        }
    } else if (event->button() == Qt::MiddleButton) {
        setFocus();
        if (dragMode_ == DragNone)
            StartDrag(DragPan, point);
    }
}

void SectionWindow::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // Ends any drag, also a pan begun with the middle button.
        const bool dragged = dragMode_ != DragNone && moved_;
        dragMode_ = DragNone;
        if (dragged)
            app_.EndView3DMotion();
        if (!moved_)
            pointer_.Click(point, event->modifiers());
    } else if (event->button() == Qt::MiddleButton) {
        if (dragMode_ == DragPan) {
            dragMode_ = DragNone;
            if (moved_)
                app_.EndView3DMotion();
        }
    } else if (event->button() == Qt::RightButton) {
        pointer_.ShowMenu(point);
    }
}

void SectionWindow::leaveEvent(QEvent* event) {
    pointer_.Leave();
    QWidget::leaveEvent(event);
}

void SectionWindow::ZoomBy(float steps) {
    state_.zoom = std::clamp(std::exp2(std::log2(state_.zoom) + steps), kMinZoom, kMaxZoom);
}

void SectionWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (dragMode_ == DragNone) {
        pointer_.Hover(point);
        return;
    }
    const int dx = point.x() - dragStart_.x();
    const int dy = point.y() - dragStart_.y();
    SectionPlane& plane = state_.plane;
    switch (dragMode_) {
    case DragPan: {
        // The picture follows the pointer; the cut stays valid, the origin moves within the plane.
        const float s = 1.0f / state_.zoom;
        plane.origin =
            dragOrigin_ - plane.u * (static_cast<float>(dx) * s) + plane.v * (static_cast<float>(dy) * s);
        break;
    }
    case DragPlane:
        // One model unit per pixel whatever the zoom; dragging down moves the plane back along its normal.
        plane.origin = dragOrigin_ - plane.normal * static_cast<float>(dy);
        sectionsValid_ = false;
        break;
    case DragZoom:
        ZoomBy(static_cast<float>(dy) * kZoomStepsPerPixel);
        dragStart_ = point;
        break;
    case DragNone:
        break;
    }
    if (dx != 0 || dy != 0)
        moved_ = true;
    app_.MoveView3D();
    repaint();
}

void SectionWindow::wheelEvent(QWheelEvent* event) {
    ZoomBy(static_cast<float>(event->angleDelta().y()) * kZoomStepsPerWheelUnit);
    update();
    // The marker's size follows the zoom; notches come in runs, as in the 3D view.
    app_.MoveView3D();
    event->accept();
}

void SectionWindow::keyPressEvent(QKeyEvent* event) {
    const float step = (event->modifiers() & Qt::ShiftModifier) ? kLargePlaneStep : kPlaneStep;
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_Up:
        StepPlane(step);
        break;
    case Qt::Key_PageDown:
    case Qt::Key_Down:
        StepPlane(-step);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace torsanel
