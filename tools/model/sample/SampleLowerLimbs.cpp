// Pelvic girdle and leg: hip bone, femur, patella, tibia, fibula and the bones of the foot.
#include "BodyPlan.h"
#include "BonePlate.h"
#include "ImplicitShape.h"
#include "LimbBones.h"
#include "SampleBuilder.h"
#include "SampleParts.h"
#include "Shapes.h"
#include "Transforms.h"

namespace torsanel::sample {

namespace {

const std::vector<std::string> kPelvis{"Skeleton.Pelvis"};
const std::vector<std::string> kLeg{"Skeleton.Lower limbs"};
const std::vector<std::string> kFoot{"Skeleton.Lower limbs.Feet"};

SourceMesh HipBone() {
    ImplicitShape s;
    s.SetBlend(8.0f);
    // The ilium: a curved blade fanning up from above the hip joint to the iliac crest.
    BonePlate::Fan(
        s, {84, 6, 925},
        {{122, -58, 978}, {138, -30, 1010}, {141, 5, 1025}, {119, 40, 1026}, {86, 62, 1010}, {46, 78, 986}},
        40, 7.0f, 4.0f);
    // The thick back of the ilium, which meets the sacrum.
    s.Capsule({82, 28, 930}, {46, 72, 976}, 11.0f, 9.0f);
    // Around the socket of the hip joint.
    s.Ellipsoid({72, 0, 900}, {26, 30, 30});
    // Pubis: the superior ramus to the symphysis, the body, the inferior ramus.
    s.SetBlend(5.0f);
    s.Capsule({76, -26, 886}, {14, -68, 868}, 8.0f, 7.0f);
    s.Ellipsoid({11, -66, 858}, {8, 9, 17});
    s.Capsule({12, -62, 846}, {42, -15, 818}, 5.5f, 5.5f);
    // Ischium and its tuberosity, which one sits on.
    s.Capsule({80, 14, 880}, {62, 25, 824}, 11.0f, 8.0f);
    s.Ellipsoid({58, 28, 816}, {10, 12, 14});
    s.Capsule({58, 20, 812}, {42, -15, 818}, 6.0f, 5.5f);
    // The socket (acetabulum) and the obturator foramen.
    s.SetOp(ImplicitShape::Op::Cut);
    s.SetBlend(2.0f);
    s.Ellipsoid(plan::kHip, {25, 25, 25});
    s.Ellipsoid({58, -22, 846}, {9, 13, 13});
    return s.WrappedMesh(2.8f, 3.0f);
}

SourceMesh Femur() {
    ImplicitShape s;
    s.SetBlend(7.0f);
    s.Ellipsoid(plan::kHip, {23.5f, 23.5f, 23.5f});
    s.Capsule(plan::kHip, {122, 5, 868}, 15.0f, 14.0f);
    s.Ellipsoid({138, 12, 882}, {14, 18, 24});
    s.Ellipsoid({108, 18, 838}, {7, 8, 9});
    // The shaft bows slightly forward.
    s.Capsule({128, 6, 868}, {115, -8, 690}, 14.0f, 13.0f);
    s.Capsule({115, -8, 690}, {104, 2, 522}, 13.0f, 15.0f);
    // The two condyles of the knee and the notch between them.
    s.Ellipsoid({84, 8, 493}, {17, 28, 22});
    s.Ellipsoid({120, 8, 495}, {16, 28, 22});
    s.Ellipsoid({102, 0, 508}, {30, 22, 18});
    s.SetOp(ImplicitShape::Op::Cut);
    s.SetBlend(3.0f);
    s.Capsule({102, 22, 476}, {102, 44, 480}, 8.0f, 8.0f);
    return s.WrappedMesh(3.0f, 3.0f);
}

SourceMesh Patella() {
    SphereSpec sphere;
    sphere.centre = {102, -40, 500};
    sphere.radii = {21, 9, 23};
    // Pointed below, where the patellar ligament leaves it.
    sphere.deform = [](Vec3 d) { return d.z < 0.0f ? 1.0f + 0.25f * d.z * d.z : 1.0f; };
    sphere.around = 24;
    sphere.rings = 14;
    sphere.tiles = 1.0f;
    return Shapes::Sphere(sphere);
}

SourceMesh Tibia() {
    ImplicitShape s;
    s.SetBlend(7.0f);
    s.Cylinder({102, 8, 456}, 36.0f, 26.0f, 8.0f, 5.0f);
    s.Ellipsoid({102, 10, 440}, {33, 25, 18});
    s.Ellipsoid({102, -15, 421}, {9, 6, 12});
    s.Capsule({102, 6, 430}, {98, 12, 100}, 15.0f, 11.0f);
    s.Ellipsoid({98, 14, 86}, {19, 17, 14});
    s.Capsule({85, 16, 92}, {82, 16, 62}, 7.0f, 6.0f);
    return s.WrappedMesh(3.0f, 3.0f);
}

SourceMesh Fibula() {
    ImplicitShape s;
    s.SetBlend(5.0f);
    s.Ellipsoid({132, 28, 423}, {9, 9, 10});
    s.Capsule({132, 28, 420}, {124, 25, 92}, 6.5f, 5.5f);
    s.Ellipsoid({125, 25, 68}, {8, 10, 18});
    return s.WrappedMesh(2.2f, 3.0f);
}

SourceMesh Tarsals() {
    SourceMesh all;
    // Talus, calcaneus (with the heel), navicular, cuboid and the three cuneiforms.
    AppendMesh(all, LimbBones::Nugget({100, 15, 55}, {18, 26, 14}));
    ImplicitShape heel;
    heel.SetBlend(8.0f);
    heel.Ellipsoid({100, 36, 33}, {18, 32, 19});
    heel.Ellipsoid({100, 58, 28}, {15, 15, 16});
    AppendMesh(all, heel.WrappedMesh(2.0f, 2.0f));
    const Vec3 centres[5] = {{90, -18, 45}, {119, -10, 29}, {82, -41, 35}, {95, -39, 38}, {107, -37, 35}};
    const Vec3 radii[5] = {{14, 8, 12}, {12, 14, 11}, {8, 12, 13}, {7, 10, 10}, {7, 10, 10}};
    for (int i = 0; i < 5; ++i)
        AppendMesh(all, LimbBones::Nugget(centres[i], radii[i]));
    return all;
}

struct Toe {
    Vec3 base, head;
    std::vector<float> phalanges;
    float radius;
};

const Toe kToes[5] = {
    {{82, -54, 33}, {80, -118, 16}, {24, 17}, 7.5f},     {{95, -52, 34}, {97, -122, 15}, {15, 8, 6}, 5.0f},
    {{106, -50, 32}, {110, -118, 14}, {14, 7, 6}, 4.8f}, {{117, -46, 29}, {122, -111, 14}, {12, 7, 5}, 4.6f},
    {{126, -40, 26}, {133, -100, 13}, {11, 6, 5}, 4.5f},
};

SourceMesh Metatarsals() {
    SourceMesh all;
    for (const Toe& t : kToes)
        AppendMesh(all, LimbBones::Knobbed(t.base, t.head, t.radius, t.radius * 0.6f));
    return all;
}

SourceMesh FootPhalanges() {
    SourceMesh all;
    for (const Toe& t : kToes) {
        const Vec3 direction{0.02f, -1.0f, -0.08f};
        const Vec3 start = t.head + Normalize(direction) * (t.radius * 1.8f);
        AppendMesh(all,
                   LimbBones::Digit(start, direction, t.phalanges, t.radius * 0.9f, t.radius * 0.55f, 1.0f));
    }
    return all;
}

} // namespace

void AddLowerLimbs(SampleBuilder& builder) {
    builder.Pair("hip bone", HipBone(), Tissue::Bone, kPelvis, "hip-bone");
    builder.Pair("femur", Femur(), Tissue::Bone, kLeg, "femur");
    builder.Pair("patella", Patella(), Tissue::Bone, kLeg, "patella");
    builder.Pair("tibia", Tibia(), Tissue::Bone, kLeg, "tibia");
    builder.Pair("fibula", Fibula(), Tissue::Bone, kLeg, "fibula");
    builder.Pair("tarsal bones", Tarsals(), Tissue::Bone, kFoot, "tarsal-bones");
    builder.Pair("metatarsal bones", Metatarsals(), Tissue::Bone, kFoot, "metatarsal-bones");
    builder.Pair("phalanges of the foot", FootPhalanges(), Tissue::Bone, kFoot, "foot-phalanges");
}

} // namespace torsanel::sample
