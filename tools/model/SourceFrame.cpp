#include "SourceFrame.h"

#include "scene/math/ModelFrame.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace torsanel {

namespace {

bool AxisVector(const std::string& axis, Vec3& v) {
    std::string name = axis;
    float sign = 1.0f;
    if (!name.empty() && (name.front() == '-' || name.front() == '+')) {
        sign = name.front() == '-' ? -1.0f : 1.0f;
        name.erase(0, 1);
    }
    if (name == "x") {
        v = {sign, 0.0f, 0.0f};
    } else if (name == "y") {
        v = {0.0f, sign, 0.0f};
    } else if (name == "z") {
        v = {0.0f, 0.0f, sign};
    } else {
        return false;
    }
    return true;
}

// The front that goes with an up when the manifest names none: the one that turns the file about
// the x axis where that is possible, so its x (the body's left) is kept.
std::string UsualFront(const std::string& up) {
    if (up == "y" || up == "+y")
        return "z";
    if (up == "-y")
        return "-z";
    if (up == "-z")
        return "y";
    return "-y";
}

} // namespace

std::string SourceFrame::CheckAxis(const std::string& axis) {
    Vec3 v;
    return AxisVector(axis, v) ? std::string() : "must be one of x, y, z, -x, -y, -z";
}

float SourceFrame::UnitLength(const std::string& unit) {
    if (unit == "m")
        return 1000.0f;
    if (unit == "cm")
        return 10.0f;
    if (unit == "mm")
        return 1.0f;
    if (unit == "in")
        return 25.4f;
    return 0.0f;
}

bool SourceFrame::IsGltf(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".gltf" || extension == ".glb";
}

SourceFrame SourceFrame::FormatDefault(const std::string& path) {
    if (IsGltf(path))
        return {"y", "z", 1000.0f};
    return {"z", "-y", 1.0f};
}

SourceFrame SourceFrame::Or(const SourceFrame& fallback) const {
    SourceFrame result = *this;
    if (result.up.empty()) {
        result.up = fallback.up;
        // A front belongs to its up: a fallback's front is taken only with its up.
        if (result.front.empty())
            result.front = fallback.front;
    }
    if (result.millimetres == 0.0f)
        result.millimetres = fallback.millimetres;
    return result;
}

std::string SourceFrame::Check() const {
    Vec3 u, f;
    if (!AxisVector(up, u))
        return "up " + CheckAxis(up);
    if (!AxisVector(front.empty() ? UsualFront(up) : front, f))
        return "front " + CheckAxis(front);
    if (Dot(u, f) != 0.0f)
        return "up and front must be different axes";
    if (!(millimetres > 0.0f))
        return "units must be greater than 0";
    return {};
}

Matrix34 SourceFrame::ToModel() const {
    Vec3 u = model_frame::kUp, f = model_frame::kFront;
    AxisVector(up, u);
    AxisVector(front.empty() ? UsualFront(up) : front, f);
    // The file's up goes to the model's up, its front to the model's front, and the third axis
    // (front x up) to the model's, so the rotation is right-handed and nothing is mirrored.
    const Vec3 side = Cross(f, u);
    const Vec3 modelSide = Cross(model_frame::kFront, model_frame::kUp);
    const auto image = [&](float alongUp, float alongFront, float alongSide) {
        return (model_frame::kUp * alongUp + model_frame::kFront * alongFront + modelSide * alongSide) *
               millimetres;
    };
    Matrix34 m;
    m.xAxis = image(u.x, f.x, side.x);
    m.yAxis = image(u.y, f.y, side.y);
    m.zAxis = image(u.z, f.z, side.z);
    return m;
}

} // namespace torsanel
