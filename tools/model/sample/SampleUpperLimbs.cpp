// Shoulder girdle and arm: clavicle, scapula, humerus, radius, ulna and the bones of the hand.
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

// Each list is the group passed to builder.Pair; the hand's name extends the upper limbs' name by
// one more dotted part.
const std::vector<std::string> kGirdle{"Skeleton.Shoulder girdle"};
const std::vector<std::string> kArm{"Skeleton.Upper limbs"};
const std::vector<std::string> kHand{"Skeleton.Upper limbs.Hands"};

SourceMesh Clavicle() {
    TubeSpec tube;
    // The path runs outward from near the midline (x 22) to the shoulder (x 166), climbing as it
    // goes.
    tube.path = {{22, -60, 1400}, {62, -78, 1408}, {106, -70, 1418}, {140, -36, 1426}, {166, 4, 1433}};
    // The section starts round at 8 by 8 and flattens toward the outer end: at t = 1, round is 5,
    // giving half widths 3.5 and 7.5.
    tube.radius = [](float t) {
        const float round = 8.0f - 3.0f * t;
        return Vec2{round - 1.5f * t, round + 2.5f * t * t};
    };
    tube.around = 14;
    tube.along = 30;
    tube.capDepth = 0.6f;
    return Shapes::Tube(tube);
}

// The scapula is one blended implicit solid, so its blade, borders and processes melt into one
// another before the solid is wrapped into a mesh.
SourceMesh Scapula() {
    ImplicitShape s;
    s.SetBlend(6.0f);
    const Vec3 superior{72, 96, 1405}, inferior{93, 101, 1250}, neck{147, 42, 1386};
    // The thin blade: a fan from the neck to the medial border, with thicker borders.
    BonePlate::Fan(s, neck,
                   {{128, 66, 1404}, superior, Lerp(superior, inferior, 0.5f) + Vec3{-4, 2, 0}, inferior}, 30,
                   4.0f, 2.5f);
    // A thick capsule along the border from the neck down to the inferior angle.
    s.Capsule(neck, inferior, 6.0f, 4.5f);
    // A thinner capsule along the top border, from the superior angle out to the point where the
    // fan starts.
    s.Capsule(superior, {128, 66, 1404}, 3.5f, 3.5f);
    // The spine of the scapula, the acromion over the shoulder joint and the coracoid process.
    s.Capsule({78, 108, 1372}, {150, 62, 1420}, 4.5f, 6.0f);
    s.Capsule({150, 62, 1420}, {176, 26, 1432}, 6.0f, 5.0f);
    s.Ellipsoid({172, 30, 1433}, {14, 16, 5});
    // The coracoid runs toward negative y, ahead of the blade, which sits at y near 100.
    s.Capsule({132, 48, 1400}, {146, -6, 1394}, 5.0f, 4.0f);
    // The glenoid cavity, the shallow socket of the shoulder joint.
    s.Ellipsoid({156, 30, 1390}, {7, 14, 19});
    return s.WrappedMesh(1.8f, 2.0f);
}

// Modelled in a rest position; AddUpperLimbs moves it with the arm pose, so its head here meets
// the glenoid cavity of the unposed scapula.
SourceMesh Humerus() {
    ImplicitShape s;
    s.SetBlend(6.0f);
    // The round head; the smaller ellipsoid beside it stands for the tubercles.
    s.Ellipsoid({176, 28, 1403}, {22, 22, 22});
    s.Ellipsoid({198, 18, 1394}, {9, 10, 13});
    s.Capsule({178, 28, 1398}, {192, 31, 1372}, 16.0f, 12.0f);
    // The shaft narrows from 11 to 9.5 down to just above the lower end.
    s.Capsule({192, 31, 1372}, {226, 38, 1135}, 11.0f, 9.5f);
    // The lower end: epicondyles on both sides, trochlea and capitulum between them.
    s.Capsule({209, 46, 1108}, {255, 40, 1110}, 7.0f, 7.0f);
    s.Ellipsoid({232, 32, 1100}, {22, 12, 11});
    return s.WrappedMesh(2.7f, 2.0f);
}

SourceMesh Ulna() {
    ImplicitShape s;
    s.SetBlend(5.0f);
    // The olecranon behind the elbow, then the short piece that joins it to the shaft.
    s.Ellipsoid({226, 56, 1112}, {10, 9, 15});
    s.Capsule({226, 50, 1110}, {226, 36, 1092}, 8.0f, 8.0f);
    // The shaft tapers from 8 to 5 down to the head at the wrist; the last capsule is the styloid
    // process.
    s.Capsule({226, 38, 1092}, {258, 15, 862}, 8.0f, 5.0f);
    s.Ellipsoid({258, 14, 858}, {7, 7, 7});
    s.Capsule({257, 17, 855}, {255, 20, 843}, 3.0f, 2.0f);
    return s.WrappedMesh(1.6f, 2.0f);
}

SourceMesh Radius() {
    ImplicitShape s;
    s.SetBlend(5.0f);
    const Vec3 top{250, 35, 1090}, bottom{285, 5, 864};
    // The short cylinder, turned so its axis runs along the shaft from top to bottom, forms the
    // head of the radius at the elbow.
    s.Cylinder(top, 10.0f, 10.0f, 5.0f, 2.0f, FrameAlong(bottom - top, {1, 0, 0}));
    // Unlike the ulna, this capsule widens toward the wrist, from 6 to 9.
    s.Capsule(top, bottom, 6.0f, 9.0f);
    s.Ellipsoid({284, 5, 860}, {14, 10, 8});
    s.Capsule({292, 3, 858}, {298, 2, 846}, 4.0f, 2.5f);
    return s.WrappedMesh(1.6f, 2.0f);
}

// All eight carpal bones go into one mesh, so the builder sees them as a single structure per
// side.
SourceMesh Carpals() {
    SourceMesh all;
    // Proximal row (scaphoid, lunate, triquetrum, pisiform), then distal row (trapezium,
    // trapezoid, capitate, hamate).
    const Vec3 centres[8] = {{290, 2, 840},  {278, 4, 842}, {266, 6, 840}, {262, -7, 837},
                             {297, -2, 824}, {287, 0, 822}, {276, 2, 820}, {264, 4, 822}};
    const Vec3 radii[8] = {{7, 7, 6}, {6, 7, 6}, {6, 6, 6}, {4, 4, 4},
                           {6, 6, 6}, {5, 6, 6}, {6, 8, 8}, {6, 7, 7}};
    for (int i = 0; i < 8; ++i)
        AppendMesh(all, LimbBones::Nugget(centres[i], radii[i]));
    return all;
}

// base and head are the two ends of the metacarpal; direction is the line the phalanges follow;
// phalanges holds one length per phalanx, two for the thumb and three for each other finger.
struct Finger {
    Vec3 base, head;
    Vec3 direction;
    std::vector<float> phalanges;
};

const Finger kFingers[5] = {
    {{298, -6, 814}, {313, -22, 784}, {0.4f, -0.5f, -0.8f}, {22, 16}},     // thumb
    {{289, 0, 811}, {292, -2, 758}, {0.08f, -0.12f, -1.0f}, {34, 19, 13}}, // index
    {{277, 1, 810}, {277, -2, 752}, {0.0f, -0.12f, -1.0f}, {38, 22, 14}},  // middle
    {{266, 3, 812}, {263, 0, 756}, {-0.07f, -0.12f, -1.0f}, {35, 21, 14}}, // ring
    {{256, 5, 814}, {250, 2, 763}, {-0.12f, -0.12f, -1.0f}, {27, 15, 12}}, // little
};

SourceMesh Metacarpals() {
    SourceMesh all;
    for (const Finger& f : kFingers)
        AppendMesh(all, LimbBones::Knobbed(f.base, f.head, 5.5f, 3.5f));
    return all;
}

SourceMesh HandPhalanges() {
    SourceMesh all;
    for (const Finger& f : kFingers) {
        // The first phalanx starts 9 units past the metacarpal head along the unit direction,
        // leaving a joint gap.
        const Vec3 start = f.head + Normalize(f.direction) * 9.0f;
        AppendMesh(all, LimbBones::Digit(start, f.direction, f.phalanges, 5.0f, 3.2f, 1.0f));
    }
    return all;
}

// Takes the mesh by value, moves it with the arm pose and returns it.
SourceMesh Posed(SourceMesh mesh) {
    TransformMesh(mesh, plan::ArmPose());
    return mesh;
}

} // namespace

// The clavicle and scapula stay where they are modelled; every other bone passes through Posed, so
// all of them share the same arm pose and their joints keep meeting.
void AddUpperLimbs(SampleBuilder& builder) {
    builder.Pair("clavicle", Clavicle(), Tissue::Bone, kGirdle, "clavicle");
    builder.Pair("scapula", Scapula(), Tissue::Bone, kGirdle, "scapula");
    builder.Pair("humerus", Posed(Humerus()), Tissue::Bone, kArm, "humerus");
    builder.Pair("radius", Posed(Radius()), Tissue::Bone, kArm, "radius");
    builder.Pair("ulna", Posed(Ulna()), Tissue::Bone, kArm, "ulna");
    builder.Pair("carpal bones", Posed(Carpals()), Tissue::Bone, kHand, "carpal-bones");
    builder.Pair("metacarpal bones", Posed(Metacarpals()), Tissue::Bone, kHand, "metacarpal-bones");
    builder.Pair("phalanges of the hand", Posed(HandPhalanges()), Tissue::Bone, kHand, "hand-phalanges");
}

} // namespace torsanel::sample
