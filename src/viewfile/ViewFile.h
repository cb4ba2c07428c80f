#pragma once

#include "scene/math/Quaternion.h"
#include "scene/math/SectionOrientation.h"
#include "scene/math/Vec3.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torsanel {

// The value of the "format" key, and the one version this program reads and writes.
inline constexpr std::string_view kViewFileFormat = "torsanel-view";
inline constexpr int kViewFileVersion = 1;

// The camera of the 3D view; each part absent leaves that part of the camera as it is.
struct ViewCamera {
    // The orbit centre, in model units.
    std::optional<Vec3> centre;
    // From the orbit centre to the camera, above 0.
    std::optional<float> distance;
    // Unit length. It turns the front view's camera (right along +x, up along +z, looking along +y
    // from centre - distance * y) into this camera; with OrbitCamera's angles it is the turn by yaw
    // about z after the turn by pitch about x.
    std::optional<Quaternion> rotation;

    friend bool operator==(const ViewCamera& a, const ViewCamera& b);
};

// The section view.
struct ViewSection {
    using Orientation = SectionOrientation;

    // False keeps the section view closed while the rest still applies to it.
    bool shown = true;
    std::optional<Orientation> orientation;
    // The plane's coordinate along its normal, in model units; absent: the model's centre.
    std::optional<float> position;
    // Pixels per model unit.
    std::optional<float> zoom;
    // Cut the 3D body at the plane.
    std::optional<bool> cut3d;
    std::optional<bool> radiological;

    friend bool operator==(const ViewSection&, const ViewSection&) = default;
};

// Everything a view file may hold. Names are the structures' names as the file gives them (UTF-8);
// resolving them against the model is the caller's.
struct ViewFile {
    // The model folder's name, for people reading the file; never acted on.
    std::string model;
    // Absent: the start state; present: exactly these structures shown.
    std::optional<std::vector<std::string>> visible;
    std::optional<std::vector<std::string>> seeThrough;
    std::optional<std::vector<std::string>> selected;
    std::optional<std::vector<std::string>> labels;
    // Frame the selection (or, with none, the visible structures) after loading.
    bool frame = false;
    std::optional<ViewCamera> camera;
    // Present: the section view opens, unless it says "shown": false.
    std::optional<ViewSection> section;

    friend bool operator==(const ViewFile&, const ViewFile&) = default;
};

} // namespace torsanel
