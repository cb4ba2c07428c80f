// A few muscle groups over the skeleton. They start hidden, so the first view shows the bones and
// organs through the skin.
#include "BodyPlan.h"
#include "Curve.h"
#include "ImplicitShape.h"
#include "SampleBuilder.h"
#include "SampleParts.h"
#include "Shapes.h"
#include "Transforms.h"

#include <algorithm>
#include <cmath>

namespace torsanel::sample {

namespace {

const std::vector<std::string> kNeck{"Muscles.Head and neck"};
const std::vector<std::string> kTrunk{"Muscles.Trunk"};
const std::vector<std::string> kArm{"Muscles.Upper limbs"};
const std::vector<std::string> kLeg{"Muscles.Lower limbs"};

// Thick in the middle, thin at both ends, as a muscle belly between its tendons.
Vec2 Belly(float t, Vec2 widest, float where, float ends) {
    const float s = t < where ? t / where : (1.0f - t) / (1.0f - where);
    const float f = ends + (1.0f - ends) * std::sin(s * 1.5707964f);
    return {widest.u * f, widest.v * f};
}

// Rays from one insertion to origins spread along a curve, each bent through a point that lifts it
// clear of what lies beneath; close rays melt into one sheet of muscle.
void Fan(ImplicitShape& s, Vec3 insertion, const std::vector<Vec3>& origins, const std::vector<Vec3>& bends,
         int rays, float insertionRadius, float bendRadius, float originRadius) {
    std::vector<Vec3> from, to, tangents;
    Curve(origins).Sample(rays - 1, from, tangents);
    Curve(bends).Sample(rays - 1, to, tangents);
    for (int i = 0; i < rays; ++i) {
        s.Capsule(insertion, to[i], insertionRadius, bendRadius);
        s.Capsule(to[i], from[i], bendRadius, originRadius);
    }
}

SourceMesh PectoralisMajor() {
    ImplicitShape s;
    s.SetBlend(12.0f);
    // A fan from the humerus to the clavicle, the sternum and the upper costal cartilages, bent
    // round the front of the chest.
    Fan(s, {186, 6, 1362},
        {{96, -76, 1410}, {40, -80, 1404}, {20, -102, 1360}, {22, -114, 1290}, {46, -120, 1228}},
        {{140, -62, 1392}, {110, -88, 1380}, {100, -104, 1340}, {100, -112, 1300}, {110, -110, 1262}}, 18,
        8.0f, 7.0f, 5.0f);
    return s.WrappedMesh(3.0f, 3.0f);
}

SourceMesh Deltoid() {
    ImplicitShape s;
    s.SetBlend(12.0f);
    // From the clavicle, the acromion and the spine of the scapula over the shoulder joint down to
    // the middle of the humerus.
    Fan(s, {214, 32, 1292}, {{130, -44, 1426}, {178, 24, 1444}, {130, 84, 1426}},
        {{196, -18, 1396}, {216, 26, 1404}, {192, 72, 1396}}, 12, 6.0f, 11.0f, 8.0f);
    return s.WrappedMesh(3.0f, 3.0f);
}

SourceMesh Biceps() {
    TubeSpec tube;
    tube.path = {{176, 6, 1384}, {198, -4, 1300}, {216, -2, 1200}, {232, 10, 1110}, {244, 24, 1076}};
    tube.radius = [](float t) { return Belly(t, {19, 17}, 0.55f, 0.25f); };
    tube.up = {0, -1, 0};
    tube.around = 20;
    tube.along = 40;
    return Shapes::Tube(tube);
}

SourceMesh RectusAbdominis() {
    SourceMesh both;
    for (float side : {-1.0f, 1.0f}) {
        TubeSpec strap;
        strap.path = {{side * 16, -72, 878},
                      {side * 28, -86, 960},
                      {side * 36, -88, 1060},
                      {side * 44, -94, 1160},
                      {side * 54, -104, 1232}};
        // A flat strap, pinched by its tendinous bands.
        strap.radius = [](float t) {
            float pinch = 1.0f;
            for (float band : {0.5f, 0.68f, 0.86f})
                pinch -= 0.35f * std::exp(-((t - band) * (t - band)) / 0.0006f);
            return Vec2{14.0f + 18.0f * t, 6.0f * pinch};
        };
        strap.up = {1, 0, 0};
        strap.around = 16;
        strap.along = 70;
        strap.capDepth = 0.5f;
        AppendMesh(both, Shapes::Tube(strap));
    }
    return both;
}

SourceMesh Quadriceps() {
    TubeSpec tube;
    tube.path = {{120, -18, 872}, {118, -28, 760}, {110, -32, 630}, {103, -38, 540}};
    tube.radius = [](float t) { return Belly(t, {32, 22}, 0.42f, 0.3f); };
    tube.up = {1, 0, 0};
    tube.around = 24;
    tube.along = 50;
    return Shapes::Tube(tube);
}

SourceMesh Gastrocnemius() {
    TubeSpec tube;
    tube.path = {{102, 40, 486}, {103, 56, 390}, {101, 56, 250}, {100, 52, 120}};
    tube.radius = [](float t) { return Belly(t, {32, 22}, 0.3f, 0.18f); };
    tube.up = {1, 0, 0};
    tube.around = 24;
    tube.along = 50;
    return Shapes::Tube(tube);
}

SourceMesh GluteusMaximus() {
    ImplicitShape s;
    s.SetBlend(14.0f);
    const Vec3 insertion{146, 48, 842};
    const Vec3 origins[4] = {{52, 92, 1000}, {38, 98, 950}, {34, 100, 900}, {40, 96, 860}};
    for (const Vec3& o : origins) {
        const Vec3 bend{0.5f * (o.x + insertion.x), 0.5f * (o.y + insertion.y) + 28.0f,
                        0.5f * (o.z + insertion.z)};
        s.Capsule(o, bend, 12.0f, 16.0f);
        s.Capsule(bend, insertion, 16.0f, 10.0f);
    }
    return s.WrappedMesh(3.5f, 3.0f);
}

SourceMesh Sternocleidomastoid() {
    TubeSpec tube;
    tube.path = {{58, 30, 1552}, {42, -8, 1490}, {22, -62, 1406}};
    tube.radius = [](float t) { return Belly(t, {11, 9}, 0.45f, 0.5f); };
    tube.around = 16;
    tube.along = 30;
    return Shapes::Tube(tube);
}

} // namespace

void AddMuscles(SampleBuilder& builder) {
    const bool hidden = true;
    builder.Pair("sternocleidomastoid", Sternocleidomastoid(), Tissue::Muscle, kNeck, "sternocleidomastoid",
                 hidden);
    builder.Pair("pectoralis major", PectoralisMajor(), Tissue::Muscle, kTrunk, "pectoralis-major", hidden);
    builder.Single("Rectus abdominis", RectusAbdominis(), Tissue::Muscle, kTrunk, "rectus-abdominis", hidden);
    builder.Pair("gluteus maximus", GluteusMaximus(), Tissue::Muscle, kTrunk, "gluteus-maximus", hidden);
    SourceMesh deltoid = Deltoid(), biceps = Biceps();
    TransformMesh(deltoid, plan::ArmPose());
    TransformMesh(biceps, plan::ArmPose());
    builder.Pair("deltoid", deltoid, Tissue::Muscle, kArm, "deltoid", hidden);
    builder.Pair("biceps brachii", biceps, Tissue::Muscle, kArm, "biceps-brachii", hidden);
    builder.Pair("quadriceps femoris", Quadriceps(), Tissue::Muscle, kLeg, "quadriceps-femoris", hidden);
    builder.Pair("gastrocnemius", Gastrocnemius(), Tissue::Muscle, kLeg, "gastrocnemius", hidden);
}

} // namespace torsanel::sample
