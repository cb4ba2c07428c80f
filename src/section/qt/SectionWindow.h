#pragma once

#include "layout/ICallback.h"
#include "scene/math/SectionViewState.h"
#include "section/SectionSet.h"

#include <QPoint>
#include <QWidget>

#include <memory>

namespace torsanel {

class BitmapButton;
class IApplicationFunctions;
class ISceneNode;
class ISizeable;
class SectionViewShapeNode;

// The cross-section view: every visible structure cut by an axis-aligned plane. The left button
// moves the plane (with Shift it pans, with Ctrl it zooms), the middle button pans, the wheel zooms;
// pointing names the structure in the status line, a click selects it, a right click offers Hide,
// Hide Others and Show All. Its plane and zoom are also shown in the 3D view by a marker that it adds
// to the scene.
class SectionWindow : public QWidget, public ICallback {
    Q_OBJECT
  public:
    enum DragMode { DragNone = 0, DragPan = 1, DragPlane = 2, DragZoom = 3 };

    // Starts hidden; the layout shows it.
    SectionWindow(IApplicationFunctions& app, QWidget* parent = nullptr);
    ~SectionWindow() override;

    // Takes the scene (not owned), adds the marker to it as the root's last child and resets the
    // view. Called once, after the model is read.
    void Create(ISceneNode* root);

    void ShowTransverse();
    void ShowCoronal();
    void ShowSagittal();
    // Transverse through the centre of the scene's box, at zoom 1.
    void ResetView();
    // The structure with a line within two pixels of the client point, or null.
    const ISceneNode* Pick(QPoint point);
    // Repaints from the stored cut (after visibility or highlight changes).
    void Invalidate() { update(); }
    // Shows the marker exactly while this window is visible.
    void UpdateMarkerVisibility();

    void OnButtonClicked(BitmapButton* button, std::uint32_t cookie) override;

    // The layout item placing the reset button; the application puts it in the main layout tree.
    ISizeable* ResetButtonLayout() const { return resetButtonLayout_.get(); }

    const SectionViewState& State() const { return state_; }
    SectionViewShapeNode* Marker() const { return marker_; }
    DragMode GetDragMode() const { return dragMode_; }
    BitmapButton* TransverseButton() const { return transverseButton_; }
    BitmapButton* CoronalButton() const { return coronalButton_; }
    BitmapButton* SagittalButton() const { return sagittalButton_; }
    BitmapButton* ResetButton() const { return resetButton_; }
    const SectionSet& Sections() const { return sections_; }
    bool SectionsValid() const { return sectionsValid_; }

    // The zoom is kept within these, so that pixel coordinates stay in range.
    static constexpr float kMinZoom = 1.0f / 4096.0f;
    static constexpr float kMaxZoom = 4096.0f;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void SetFrame(Vec3 u, Vec3 v, Vec3 normal, BitmapButton* on);
    void StartDrag(DragMode mode, QPoint point);
    void Hover(QPoint point);
    // Changes the zoom by a factor of 2^steps, within the bounds.
    void ZoomBy(float steps);
    void ShowContextMenu(QPoint point);

    IApplicationFunctions& app_;
    DragMode dragMode_ = DragNone;
    QPoint dragStart_;
    Vec3 dragOrigin_;
    // A drag moved the pointer; a left release without it is a click.
    bool moved_ = false;
    BitmapButton* transverseButton_;
    BitmapButton* coronalButton_;
    BitmapButton* sagittalButton_;
    BitmapButton* resetButton_ = nullptr;
    // Outermost first: the translation to the window's origin, the placing rule, the button.
    std::unique_ptr<ISizeable> resetButtonLayout_;
    std::unique_ptr<ISizeable> resetButtonRule_;
    std::unique_ptr<ISizeable> resetButtonItem_;
    // False when the stored cut no longer matches the plane; the next paint cuts again.
    bool sectionsValid_ = false;
    SectionSet sections_;
    // The plane and zoom; the marker reads them at each 3D frame.
    SectionViewState state_;
    QPoint lastHoverPoint_{-1, -1};
    const ISceneNode* lastHoverNode_ = nullptr;
    SectionViewShapeNode* marker_ = nullptr; // owned by the scene
    ISceneNode* root_ = nullptr;
};

} // namespace torsanel
