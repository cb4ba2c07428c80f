#pragma once

#include "layout/ICallback.h"
#include "layout/ISplitObserver.h"
#include "view3d/core/MotionDetail.h"
#include "view3d/core/OrbitCamera.h"
#include "view3d/gl/OpenGLRenderer.h"

#include <QElapsedTimer>
#include <QImage>
#include <QOpenGLWidget>
#include <QPoint>
#include <QTimer>

#include <cstdint>
#include <memory>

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
class OffscreenGLContext;
class PickNameIndex;
class RenderSceneNode;
class TranslateToOriginSizer;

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
    ISceneNode* scene() const { return scene_; }
    // The selection tree (not owned) whose entries the context menu and clicks name; null: none.
    void SetStructures(ISelectionNode* root) { structures_ = root; }
    ISelectionNode* focus() const { return focus_; }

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
    const OrbitCamera& camera() const { return camera_; }
    OrbitCamera::DragMode GetDragMode() const { return camera_.dragMode; }

    // One frame (ModeDraw) or pick pass (ModePick) of the scene with the current camera; the
    // context must be current.
    void Render(std::uint32_t mode);
    // The structure under the client point (logical pixels), or null.
    RenderSceneNode* Pick(QPoint point);
    // Names the structure under point in the status line when it differs from the last one.
    void UpdateHover(QPoint point);
    // One repaint soon; requests before it merge.
    void RequestRedraw();

    void OnButtonClicked(BitmapButton* button, std::uint32_t cookie) override;
    void OnSplitChanged(SplitSizeable* split, float ratio) override;

    BitmapButton* sectionButton() const { return sectionButton_; }
    BitmapButton* resetButton() const { return resetButton_; }
    // Keeps the reset button in the bottom left corner; the application puts it in its layout beside
    // the view's own item.
    ISizeable* buttonLayout() const;
    // Whether the context came up usable (a failure was reported).
    bool HasWorkingContext() const { return contextReady_; }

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

  private:
    // The framebuffer's size: the widget's in device pixels.
    QSize DeviceSize() const;
    // Motion: the picture moves from a drag step, a wheel turn or a burst of redraw requests; once it
    // rests for a moment, or the drag ends, one full-detail frame follows.
    void NoteMotion();
    void EndMotion();
    void PaintFrame();
    bool PaintPreparedFrame();
    void StartDetailLevels();
    void CompileDetailSlice();
    void ShowContextMenu(QPoint point);
    // The entry of the structure under point, by the one entry rule; null when there is none.
    ISelectionNode* EntryAt(QPoint point);
    void ReportFailure(const char* text);

    IApplicationFunctions& app_;
    IMessageSink* messages_;
    ISceneNode* scene_ = nullptr;
    ISelectionNode* structures_ = nullptr;
    ISelectionNode* focus_ = nullptr;
    std::unique_ptr<PickNameIndex> pickNames_;
    OrbitCamera camera_;

    // Client point of the last hover pick; none before the first.
    QPoint hoverPoint_{-1, -1};
    bool hoverPicked_ = false;
    RenderSceneNode* hoverNode_ = nullptr;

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
    // Detail while moving.
    MotionDetail motionDetail_;
    bool moving_ = false;
    float lastTolerance_ = 0.0f;
    QTimer settleTimer_;
    QElapsedTimer sinceRequest_;
    int framesSinceRequest_ = 0;
    bool makesDetailLevels_ = true;
    bool framesShown_ = false;
    std::unique_ptr<DetailLevelBuilder> detailBuilder_;
    QTimer detailTimer_;
};

} // namespace torsanel
