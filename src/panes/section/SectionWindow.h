#pragma once

#include "layout/ICallback.h"
#include "panes/StructurePointer.h"
#include "scene/math/SectionViewState.h"
#include "section/SectionFrames.h"
#include "section/SectionSet.h"

#include <QPoint>
#include <QWidget>

#include <memory>
#include <optional>

namespace torsanel {

class BitmapButton;
class IApplicationFunctions;
class ISceneNode;
class ISelectionNode;
class ISizeable;
class SectionViewShapeNode;

// The cross-section view: every visible structure cut by an axis-aligned plane, its regions filled,
// letters at the edges naming the body's sides and a corner saying where the plane is. The left
// button moves the plane (with Shift it pans, with Ctrl it zooms: upward in, as in the 3D view), the
// middle button pans, the wheel zooms; Page Up and Page Down, and the up and down arrows, move the
// plane by a millimetre (with Shift by ten). Pointing names the structure in the status line, a click
// selects it, a right click offers the structure commands. Its plane and zoom are also shown
// in the 3D view by a marker that it adds to the scene.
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
    // The selection tree (not owned) whose entries the context menu and clicks name; null: none.
    void SetStructures(ISelectionNode* root) { pointer_.SetStructures(root); }

    void ShowTransverse();
    void ShowCoronal();
    void ShowSagittal();
    void ShowOrientation(SectionOrientation orientation) { SetOrientation(orientation); }
    SectionOrientation Orientation() const { return orientation_; }
    // The radiological switch (off at start): the coronal cut seen from the front, the transverse cut
    // from the feet. This is where it is kept; the menu's check mark follows RadiologicalChanged.
    void SetRadiological(bool on);
    bool IsRadiological() const { return radiological_; }
    // What the corner says: orientation, the plane's position in millimetres, structures cut and shown.
    QString Readout() const;
    // Moves the plane along its normal by millimetres (Page Up: +1); the next paint cuts again.
    void StepPlane(float millimetres);
    // Page Up and Page Down (with Shift: ten times) move the plane also while widget has the focus.
    void AcceptPlaneKeysFrom(QWidget* widget);
    // Transverse through the centre of the scene's box, at zoom 1.
    void ResetView();
    // Where the plane lies: its origin's coordinate along its normal, in model units.
    float PlanePosition() const;
    // Puts the plane at position along its normal, or with none through the centre of the scene's box;
    // the rest of the origin stays. The next paint cuts again.
    void MovePlaneTo(std::optional<float> position);
    // Within kMinZoom .. kMaxZoom.
    void SetZoom(float zoom);
    // The structure at the client point: the first with a line within two pixels, else the innermost
    // filled region there, else null.
    const ISceneNode* Pick(QPoint point);
    // Repaints from the stored cut (after visibility or highlight changes).
    void Invalidate() { update(); }
    // Shows the marker exactly while this window is visible, then redraws every view. The window's own
    // show and hide keep the marker so too, however the window was opened or closed.
    void UpdateMarkerVisibility();
    // For pictures drawn while the main window is never shown: the marker (and the 3D cut that follows
    // it) as they would be once it is, that is while the layout gives this window room.
    void FitMarkerToLayout();

    void OnButtonClicked(BitmapButton* button, std::uint32_t cookie) override;

    // The layout item placing the reset button; the application puts it in the main layout tree.
    ISizeable* ResetButtonLayout() const { return resetButtonLayout_.get(); }

    const SectionViewState& State() const { return state_; }
    SectionViewShapeNode* Marker() const { return marker_; }
    DragMode Drag() const { return dragMode_; }
    BitmapButton* TransverseButton() const { return transverseButton_; }
    BitmapButton* CoronalButton() const { return coronalButton_; }
    BitmapButton* SagittalButton() const { return sagittalButton_; }
    BitmapButton* ResetButton() const { return resetButton_; }
    const SectionSet& Sections() const { return sections_; }
    bool SectionsValid() const { return sectionsValid_; }

    // The zoom is kept within these, so that pixel coordinates stay in range.
    static constexpr float kMinZoom = kMinSectionZoom;
    static constexpr float kMaxZoom = kMaxSectionZoom;
    // How far one key press moves the plane, in millimetres, and with Shift.
    static constexpr float kPlaneStep = 1.0f;
    static constexpr float kLargePlaneStep = 10.0f;

  signals:
    void RadiologicalChanged(bool on);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void SetOrientation(SectionOrientation orientation);
    // The marker shows the plane at this window's size, and only while the window is shown.
    void FitMarker(bool shown);
    void StartDrag(DragMode mode, QPoint point);
    // Changes the zoom by a factor of 2^steps, within the bounds.
    void ZoomBy(float steps);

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
    SectionOrientation orientation_ = SectionOrientation::Transverse;
    bool radiological_ = false;
    SectionViewShapeNode* marker_ = nullptr; // owned by the scene
    ISceneNode* root_ = nullptr;
    // Clicks, Ctrl+clicks, the structure menu and the name under the pointer, as every view pane has them.
    StructurePointer pointer_;
};

} // namespace torsanel
