#pragma once

#include "scene/math/BoundingBox.h"
#include "scene/math/Matrix34.h"
#include "scene/math/ModelFrame.h"

namespace torsanel {

// The 3D view's camera: a position and two angles, and an orbit centre about which it turns and
// toward which it zooms. Model coordinates have z up; with both angles 0 the camera looks along +y,
// so the reset puts it on the -y side, the model's front.
class OrbitCamera {
  public:
    enum DragMode { DragNone = 0, DragPan = 1, DragRotate = 2, DragZoom = 3 };

    // The distances and depth planes below are those of a body-sized model, the scale 1 (see
    // Scale): a larger or much smaller model scales them all alike, so it is drawn just as whole.
    static constexpr float kResetDistance = 2800.0f;
    static constexpr float kMaxDistance = 8000.0f;
    // The view volume's depth: the depth buffer's precision is their ratio.
    static constexpr float kNearPlane = 10.0f;
    static constexpr float kFarPlane = 10000.0f;
    // Models whose largest side lies between these have the scale 1; one larger or smaller scales by
    // its size over the nearer of them. Up to the largest, a model zoomed out as far as it goes still
    // lies wholly before the far plane.
    static constexpr float kLargestUnscaled = 2000.0f;
    static constexpr float kSmallestUnscaled = 10.0f;
    static constexpr float kTurnPerPixel = 0.010471975f;
    static constexpr float kPitchLimit = 1.570795f;
    // A pan never takes the camera farther than this from the orbit centre (nor farther than it was):
    // the far end of the view volume, beyond which nothing near the centre is drawn. Without a bound,
    // pans whose step grows with the distance would grow the distance without end.
    static constexpr float kMaxPanDistance = 10000.0f;

    // Frames the whole scene: 2800 units (times the scale) in front of the centre of its bounds,
    // looking along +y. Empty bounds count as the box at the origin.
    void ResetView(const BoundingBox& sceneBounds);
    // Moves the orbit centre to the centre of box (the scene's bounds when box is empty) without
    // moving the camera.
    void FocusOn(const BoundingBox& box);
    void ViewFront();
    void ViewBack();
    void ViewLeft();
    void ViewRight();
    // From above (the front at the bottom of the picture) and from below (the front at the top), as
    // far as the pitch limit allows; the distance kept.
    void ViewTop();
    void ViewBottom();

    // The lens the view draws with: framing fits a box to it.
    struct Lens {
        float fieldOfViewDegrees = 45.0f; // vertical
        float aspect = 1.0f;              // width / height
        float nearPlane = 10.0f;
    };
    // Keeps the direction of view, puts the orbit centre at box's centre and the camera as near as
    // lets the whole box, grown by margin (a share of its size) on each side, show through lens;
    // within the least and greatest distances. Nothing for an empty box.
    void Frame(const BoundingBox& box, const Lens& lens, float margin);
    // Turns the camera about the orbit centre as a rotate drag does: yawStep about the vertical,
    // pitchStep up (within the pitch limit).
    void TurnBy(float yawStep, float pitchStep);
    // Looks at centre from distance (within the greatest distance) with the given angles; the pitch
    // is kept within its limit. Nothing when a number is not finite or the distance not above 0.
    void Place(Vec3 centre, float distance, float newYaw, float newPitch);

    // Right, up and back axes of the camera, and its position; the view matrix is its inverse.
    Matrix34 CameraTransform() const;
    Matrix34 ViewMatrix() const { return Invert(CameraTransform()); }

    // Drags: every step starts again from the camera as it was when the drag began, so only the
    // pointer's offset from the start counts and going back to the start point restores the camera.
    // A left-button start clears moved; a middle-button start keeps it.
    void StartDrag(DragMode mode, int x, int y, bool clearMoved);
    void DragTo(int x, int y);
    void EndDrag() { dragMode = DragNone; }
    // Wheel amount as the window system gives it: 120 per notch, positive away from the user.
    void Wheel(int amount);

    float Distance() const;
    // How the scene's size compares with a body's: 1 for a model of body size (and for an empty
    // scene), its largest side over kLargestUnscaled for a larger one, over kSmallestUnscaled for a
    // smaller one.
    float Scale() const;
    float NearPlane() const { return kNearPlane * Scale(); }
    float FarPlane() const { return kFarPlane * Scale(); }
    float ResetDistance() const { return kResetDistance * Scale(); }
    // The farthest a zoom takes the camera from the orbit centre.
    float MaxDistance() const { return kMaxDistance * Scale(); }
    float MaxPanDistance() const { return kMaxPanDistance * Scale(); }
    // The closest a zoom brings the camera to the orbit centre: a small fraction of the scene's size
    // and of its distance from the origin, so far above the rounding of the camera's coordinates that
    // zooming in and out again retrace each other.
    float MinDistance() const;

    BoundingBox sceneBounds = EmptyBox();
    Vec3 orbitCentre{};
    Vec3 position = model_frame::kFront * kResetDistance;
    float yaw = 0.0f;
    float pitch = 0.0f;
    DragMode dragMode = DragNone;
    int dragStartX = 0;
    int dragStartY = 0;
    Vec3 startPosition{};
    float startYaw = 0.0f;
    float startPitch = 0.0f;
    // Distance from the orbit centre when the drag began; sets the pan's step per pixel.
    double startDistance = 0.0;
    bool moved = false;

  private:
    void PresetView(float newYaw, Vec3 direction);
    // Puts the camera at distance d from the orbit centre on the line through from, which lies d0 from
    // it. False when that cannot be stored (the camera is left as it was).
    bool PlaceOnLine(Vec3 from, double d0, double d);
    // Stores the new camera only when every number is finite; false otherwise.
    bool Store(Vec3 newPosition, float newYaw, float newPitch);

    // Where the wheel aims, as log2 of the distance, as long as the camera stays where the last turn
    // put it: notches turned in against the least distance are given back first on the way out.
    struct WheelAim {
        Vec3 position;
        Vec3 centre;
        double level = 0.0;
        bool valid = false;
    };
    WheelAim wheelAim_;
};

} // namespace torsanel
