// The skin: one closed, translucent surface over the whole figure, blended from simple solids.
#include "BodyPlan.h"
#include "ImplicitShape.h"
#include "SampleBuilder.h"
#include "SampleParts.h"

namespace torsanel::sample {

namespace {

constexpr float kCell = 6.0f;

// The trunk's cross-section from the shoulders to the crotch: half width, half depth and centre.
struct Slice {
    float z, halfWidth, halfDepth, y;
};
constexpr Slice kTrunk[] = {{1420, 138, 78, 26}, {1380, 152, 96, 16}, {1320, 150, 112, 6},
                            {1260, 148, 120, 4}, {1200, 146, 118, 4}, {1140, 138, 108, 6},
                            {1080, 132, 102, 6}, {1020, 150, 106, 6}, {960, 166, 110, 12},
                            {905, 170, 108, 20}, {865, 160, 98, 26}};

Slice TrunkAt(float z) {
    for (std::size_t i = 0; i + 1 < std::size(kTrunk); ++i) {
        const Slice& a = kTrunk[i];
        const Slice& b = kTrunk[i + 1];
        if (z <= a.z && z >= b.z) {
            const float t = (a.z - z) / (a.z - b.z);
            return {z, a.halfWidth + (b.halfWidth - a.halfWidth) * t,
                    a.halfDepth + (b.halfDepth - a.halfDepth) * t, a.y + (b.y - a.y) * t};
        }
    }
    return kTrunk[0];
}

void AddTrunk(ImplicitShape& s) {
    // Tall ellipsoids stacked close together follow the profile smoothly.
    s.SetBlend(20.0f);
    for (float z = kTrunk[0].z; z >= std::end(kTrunk)[-1].z; z -= 20.0f) {
        const Slice slice = TrunkAt(z);
        s.Ellipsoid({0, slice.y, z}, {slice.halfWidth, slice.halfDepth, 45.0f});
    }
}

void AddSide(ImplicitShape& s, float side) {
    auto at = [side](float px, float py, float pz) { return Vec3{side * px, py, pz}; };
    // The arm hangs in the same pose as its bones.
    const Matrix34 pose = plan::ArmPose();
    auto arm = [&](float px, float py, float pz) {
        return at(TransformPoint(pose, {px, py, pz}).x, py, TransformPoint(pose, {px, py, pz}).z);
    };
    s.SetBlend(24.0f);
    s.Ellipsoid(at(170, 24, 1404), {52, 56, 54});
    s.SetBlend(10.0f);
    s.Capsule(arm(184, 27, 1380), arm(232, 38, 1100), 40.0f, 33.0f);
    s.Capsule(arm(232, 38, 1100), arm(272, 6, 852), 33.0f, 24.0f);
    s.Ellipsoid(arm(242, 32, 1032), {34, 32, 58});
    // Hand: the palm, the fingers and the thumb.
    s.SetBlend(8.0f);
    s.Ellipsoid(arm(275, 0, 794), {33, 13, 46});
    s.SetBlend(5.0f);
    s.Capsule(arm(294, -3, 756), arm(302, -14, 666), 8.5f, 7.0f);
    s.Capsule(arm(278, -3, 750), arm(278, -15, 654), 8.5f, 7.0f);
    s.Capsule(arm(262, -1, 754), arm(256, -12, 662), 8.5f, 7.0f);
    s.Capsule(arm(249, 1, 762), arm(240, -9, 686), 8.0f, 6.5f);
    s.Capsule(arm(300, -10, 812), arm(330, -46, 752), 10.0f, 8.0f);
    // Thigh, knee, calf and foot.
    s.SetBlend(24.0f);
    s.Capsule(at(92, 12, 890), at(102, 4, 480), 84.0f, 52.0f);
    s.SetBlend(20.0f);
    s.Capsule(at(102, 6, 480), at(100, 18, 94), 47.0f, 30.0f);
    s.Ellipsoid(at(104, 38, 372), {44, 42, 100});
    s.SetBlend(14.0f);
    s.Ellipsoid(at(104, -58, 32), {42, 124, 31});
    s.Ellipsoid(at(100, 50, 34), {34, 38, 34});
    // Buttock and ear.
    s.SetBlend(24.0f);
    s.Ellipsoid(at(72, 62, 888), {78, 58, 74});
    s.SetBlend(6.0f);
    s.Ellipsoid(at(80, 18, 1582), {8, 14, 27});
}

SourceMesh Skin() {
    ImplicitShape s;
    // Head, face, nose and neck.
    s.SetBlend(20.0f);
    s.Ellipsoid({0, 12, 1596}, {80, 104, 104});
    s.Ellipsoid({0, -40, 1556}, {56, 56, 56});
    s.Ellipsoid({0, -46, 1490}, {48, 50, 44});
    s.SetBlend(12.0f);
    s.Capsule({0, -100, 1580}, {0, -110, 1550}, 7.0f, 11.0f);
    s.SetBlend(24.0f);
    s.Capsule({0, 24, 1420}, {0, 14, 1535}, 58.0f, 52.0f);
    AddTrunk(s);
    for (float side : {-1.0f, 1.0f})
        AddSide(s, side);
    return s.WrappedMesh(kCell, 8.0f);
}

} // namespace

void AddSkin(SampleBuilder& builder) {
    builder.Single("Skin", Skin(), Tissue::Skin, {"Skin"}, "skin");
}

} // namespace torsanel::sample
