// The skull, hollow round the brain with open orbits and nose, and the mandible.
#include "ImplicitShape.h"
#include "SampleBuilder.h"
#include "SampleParts.h"

namespace torsanel::sample {

namespace {

const std::vector<std::string> kSkull{"Skeleton.Skull"};

SourceMesh Skull() {
    ImplicitShape s;
    s.SetBlend(8.0f);
    s.Ellipsoid({0, 18, 1608}, {70, 92, 76});
    // The face: upper jaw, brow, cheekbones with their arches to the ears, the mastoids.
    s.Ellipsoid({0, -46, 1548}, {50, 36, 52});
    s.SetBlend(10.0f);
    s.Capsule({-34, -71, 1592}, {34, -71, 1592}, 5.0f, 5.0f);
    for (float side : {-1.0f, 1.0f}) {
        s.Ellipsoid({side * 47, -56, 1552}, {10, 9, 12});
        s.Capsule({side * 56, -50, 1550}, {side * 66, -4, 1550}, 5.0f, 4.0f);
        s.Ellipsoid({side * 56, 32, 1544}, {8, 9, 12});
    }
    s.Ellipsoid({0, -66, 1508}, {30, 18, 12});
    // Cut away the cranial cavity, the orbits, the nasal opening and the opening for the spinal cord.
    s.SetOp(ImplicitShape::Op::Cut);
    s.SetBlend(3.0f);
    s.Ellipsoid({0, 18, 1610}, {63, 85, 69});
    for (float side : {-1.0f, 1.0f})
        s.Ellipsoid({side * 32, -74, 1572}, {17, 16, 16});
    s.Ellipsoid({0, -84, 1538}, {10, 16, 16});
    s.Capsule({0, 38, 1545}, {0, 38, 1515}, 13.0f, 13.0f);
    return s.WrappedMesh(2.6f, 3.0f);
}

SourceMesh Mandible() {
    ImplicitShape s;
    s.SetBlend(5.0f);
    const Vec3 body[4] = {{48, 6, 1494}, {42, -30, 1480}, {25, -60, 1472}, {0, -72, 1468}};
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            const Vec3 a{side * body[i].x, body[i].y, body[i].z},
                b{side * body[i + 1].x, body[i + 1].y, body[i + 1].z};
            s.Capsule(a, b, 6.5f, 6.5f);
            s.Capsule(a + Vec3{0, 0, 9}, b + Vec3{0, 0, 9}, 5.0f, 5.0f);
        }
        // The ramus rises to the joint in front of the ear; the coronoid process in front of it.
        s.Capsule({side * 48, 6, 1494}, {side * 52, 22, 1546}, 7.0f, 5.0f);
        s.Ellipsoid({side * 52, 22, 1550}, {9, 5, 5});
        s.Capsule({side * 46, -4, 1502}, {side * 45, -18, 1538}, 5.0f, 3.0f);
    }
    s.Ellipsoid({0, -74, 1464}, {13, 6, 8});
    return s.WrappedMesh(2.0f, 2.0f);
}

} // namespace

void AddSkull(SampleBuilder& builder) {
    builder.Single("Skull", Skull(), Tissue::Bone, kSkull, "skull");
    builder.Single("Mandible", Mandible(), Tissue::Bone, kSkull, "mandible");
}

} // namespace torsanel::sample
