#pragma once

#include "layout/ICallback.h"
#include "layout/ISplitObserver.h"
#include "panes/StructurePointer.h"
#include "view3d/core/MotionDetail.h"
#include "view3d/core/OrbitCamera.h"
#include "view3d/core/ScreenProjection.h"
#include "view3d/gl/OpenGLRenderer.h"

#include <QElapsedTimer>
#include <QImage>
#include <QOpenGLWidget>
#include <QPoint>
#include <QSizeF>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

class QAction;

namespace torsanel {

class BitmapButton;
class DetailLevelBuilder;
class GenericSizeable;
class HWndSizeable;
class IApplicationFunctions;
class IMessageSink;
class ISceneNode;
class ISelectionNode;
class ISizeable;
class LabelOverlay;
class OffscreenGLContext;
class PickNameIndex;
class RenderSceneNode;
class StructureLabels;
class TranslateToOriginSizer;
struct ViewLabel;

// A picture of the 3D view for a file.
struct ViewPictureRequest {
    // The picture, in pixels.
    QSize size;
    // The view size the picture stands for, in logical pixels: labels are laid out at it and scaled
    // with the picture, so a picture twice the view's size shows the same labels twice as large.
    // Empty: the picture's own size.
    QSizeF layoutSize;
    // The most drawn at once; larger pictures are drawn in tiles (PictureRenderer.h).
    QSize tileSize;
    bool transparent = false;
};

// The 3D view pane: draws the model, turns, pans and zooms the camera with the mouse, names the
// structure under the pointer in the status line, selects the clicked one, and offers hiding and
// showing in a context menu. Two buttons in its left edge toggle the section view and reset the
// camera. It reaches the rest of the program only through the application functions.
//
// Its context shares objects with the global share context, so the model must be read on a sharing
// context (OffscreenGLContext) after RegisterNodeTypes, before the view is first shown.
class OpenGLWindow : public QOpenGLWidget, public ICallback, public ISplitObserver, public OpenGLRenderer {
    Q_OBJECT

  public:
    // messages receives the context failure messages; null shows them in message boxes.
    OpenGLWindow(QWidget* parent, IApplicationFunctions& app, IMessageSink* messages = nullptr);
    ~OpenGLWindow() override;

    // Registers the OpenGL node types with a context current (the loader's); once per process.
    static void RegisterNodeTypes();

    // Stored until the context exists; the frame's background covers every pixel anyway.
    void SetClearColor(float red, float green, float blue);

    // Keeps root (not owned) and frames it. Null removes the scene.
    void SetScene(ISceneNode* root);
    ISceneNode* Scene() const { return scene_; }
    // The selection tree (not owned) whose entries the context menu and clicks name; null: none.
    void SetStructures(ISelectionNode* root) { pointer_.SetStructures(root); }
    ISelectionNode* Focus() const { return focus_; }

    // Camera operations; each but ResetView ends in RequestRedraw.
    void ResetView();
    void FocusSelection(ISelectionNode* item);
    void ViewFront();
    void ViewBack();
    void ViewLeft();
    void ViewRight();
    void ViewTop();
    void ViewBottom();
    // Keeps the direction of view and fits box (model coordinates) to the view with a margin.
    void FrameBox(const BoundingBox& box);
    // Looks at centre from distance with the given angles (OrbitCamera::Place).
    void PlaceCamera(Vec3 centre, float distance, float yaw, float pitch);
    Matrix34 CameraTransform() const { return camera_.CameraTransform(); }
    const OrbitCamera& Camera() const { return camera_; }
    OrbitCamera::DragMode Drag() const { return camera_.dragMode; }

    // One frame (ModeDraw) or pick pass (ModePick) of the scene with the current camera; the
    // context must be current.
    void Render(std::uint32_t mode);
    // The structure under the client point (logical pixels), or null.
    RenderSceneNode* Pick(QPoint point);
    // One repaint soon; requests before it merge.
    void RequestRedraw();
    // One repaint soon as a frame of a motion made outside the view (the section plane moving): it may
    // be drawn simplified, and full detail follows once the motion rests.
    void RequestMovingRedraw();
    // That motion has ended: the next frame, at once, is drawn in full detail.
    void EndMovingRedraw() { EndMotion(); }

    // Cut the body in 3D (off at start): while the section view is shown, that is while its marker is
    // in the scene and shown, frames and picks remove the part of the body on the side the section view
    // is seen from and close every cut structure with a flat face in its colour, following the plane
    // as it moves (BodyCut, CutPlaneFor). Redraws when it changes and tells cut3DChanged.
    void SetCut3D(bool on);
    bool IsCut3D() const { return cut3D_; }
    // The cut the next frame makes: none while the switch is off or the section view is not shown.
    std::optional<CutPlane> CurrentCut() const;

    // While a command chosen in this view's context menu runs: the point (logical pixels) the menu was
    // opened at; none at any other time.
    std::optional<QPoint> MenuPoint() const { return pointer_.MenuPoint(); }
    // The window's switches this view's context menu offers after its commands (the main menu's own
    // actions, so that both show one check mark and run one path).
    void SetMenuSwitches(std::vector<QAction*> switches) { menuSwitches_ = std::move(switches); }

    void OnButtonClicked(BitmapButton* button, std::uint32_t cookie) override;
    void OnSplitChanged(SplitSizeable* split, float ratio) override;

    BitmapButton* sectionButton() const { return sectionButton_; }
    BitmapButton* resetButton() const { return resetButton_; }
    // Keeps the reset button in the bottom left corner; the application puts it in its layout beside
    // the view's own item.
    ISizeable* buttonLayout() const;
    // Whether the context came up usable (a failure was reported).
    bool HasWorkingContext() const { return contextReady_; }

    // The names pinned to the model (not owned; null for none), drawn over the picture and in
    // pictures written to files. Each shows while its structure has a shown part, and follows the
    // model as the camera moves. Call RequestRedraw after they change.
    void SetLabels(const StructureLabels* labels);
    // The labels that show now, with their texts.
    std::vector<ViewLabel> ShownLabels() const;
    // Paints the shown labels as the view at the logical size shows them; false when none showed.
    bool PaintLabels(QPainter& painter, QSizeF size) const;
    // The perspective of the current camera for a picture of the logical size.
    ViewPerspective Perspective(QSizeF size) const;
    // The point of node's surface under the client point (logical pixels), in model coordinates: where
    // a label of a structure clicked in the view is pinned. None when node's meshes are not there.
    std::optional<Vec3> SurfacePoint(QPoint point, const RenderSceneNode& node) const;
    // A picture of the model as the view shows it now (full detail, labels included, no buttons),
    // drawn on gl, which shares the model's objects; null when it cannot be drawn.
    QImage Picture(OffscreenGLContext& gl, const ViewPictureRequest& request) const;

    // Draws the first frame now, on the loader's context, at the view's present size, so that the
    // view's first paint shows a finished picture at once instead of a black one while it draws.
    void PrepareFirstFrame(OffscreenGLContext& loader);
    // Whether simplified meshes are made (after the first frame) for drawing while the picture moves;
    // on by default. A run that only writes a picture needs none.
    void SetMakesDetailLevels(bool on) { makesDetailLevels_ = on; }
    // Every mesh's detail levels are made and recorded.
    bool DetailLevelsReady() const;
    // The time a moving frame may take (seconds).
    void SetFrameBudget(double seconds) { motionDetail_.SetBudget(seconds); }
    // Whether the picture counts as moving: the next frame may be drawn simplified.
    bool IsMoving() const { return moving_; }
    // The tolerance the last frame was drawn with (0: full detail).
    float LastFrameTolerance() const { return lastTolerance_; }

  signals:
    // Every mesh's detail levels are recorded.
    void detailLevelsReady();
    // The cut switch changed (SetCut3D).
    void cut3DChanged(bool on);

  protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The arrows turn the model by a step, as a drag in their direction would; + and - zoom by a
    // wheel notch.
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The framebuffer's size: the widget's in device pixels.
    QSize DeviceSize() const;
    // Motion: the picture moves from a drag step, a wheel turn or a burst of redraw requests; once it
    // rests for a moment, or the drag ends, one full-detail frame follows.
    void NoteMotion();
    void EndMotion();
    void PaintFrame();
    // Tells the detail budget how long the last frame took to reach the screen.
    void FrameOnScreen(double seconds);
    bool PaintPreparedFrame();
    void StartDetailLevels();
    void CompileDetailSlice();
    void ReportFailure(const char* text);

    IApplicationFunctions& app_;
    IMessageSink* messages_;
    ISceneNode* scene_ = nullptr;
    ISelectionNode* focus_ = nullptr;
    std::unique_ptr<PickNameIndex> pickNames_;
    OrbitCamera camera_;

    // Clicks, Ctrl+clicks, the structure menu and the name under the pointer, as every view pane has them.
    StructurePointer pointer_;

    const StructureLabels* labels_ = nullptr;
    LabelOverlay* labelOverlay_ = nullptr;
    BitmapButton* sectionButton_ = nullptr;
    BitmapButton* resetButton_ = nullptr;
    std::unique_ptr<HWndSizeable> resetItem_;
    std::unique_ptr<GenericSizeable> resetPlacement_;
    std::unique_ptr<TranslateToOriginSizer> buttonLayout_;

    float clearColor_[3] = {0.0f, 0.0f, 0.0f};
    bool contextReady_ = false;
    // The framebuffer is new after a resize and starts with alpha 0; the next paint makes it opaque.
    bool alphaUnset_ = true;

    // The first frame drawn ahead (PrepareFirstFrame; RGBA, rows bottom up), with the view and the
    // picture key (PictureKey) it shows; shown until a frame would show something else.
    QImage preparedFrame_;
    Matrix34 preparedView_;
    std::uint64_t preparedKey_ = 0;
    std::optional<CutPlane> preparedCut_;
    std::vector<QAction*> menuSwitches_;
    bool cut3D_ = false;
    // Detail while moving.
    MotionDetail motionDetail_;
    bool moving_ = false;
    float lastTolerance_ = 0.0f;
    // The frame drawn last, timed until it is on the screen: Qt composes the window after the paint.
    QElapsedTimer frameClock_;
    double frameDrawSeconds_ = 0.0;
    QTimer settleTimer_;
    QElapsedTimer sinceRequest_;
    int framesSinceRequest_ = 0;
    bool makesDetailLevels_ = true;
    bool framesShown_ = false;
    std::unique_ptr<DetailLevelBuilder> detailBuilder_;
    QTimer detailTimer_;
};

} // namespace torsanel
