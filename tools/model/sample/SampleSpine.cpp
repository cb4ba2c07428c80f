// The vertebral column: 24 vertebrae, each one blended solid, then the sacrum and coccyx.
#include "BodyPlan.h"
#include "ImplicitShape.h"
#include "SampleBuilder.h"
#include "SampleParts.h"
#include "Transforms.h"

#include <cmath>
#include <string>

namespace torsanel::sample {

namespace {

constexpr float kCell = 2.5f;
const std::vector<std::string> kColumn{"Skeleton.Vertebral column"};

std::string RegionFolder(plan::Region region) {
    switch (region) {
    case plan::Region::Cervical:
        return "Skeleton.Vertebral column.Cervical vertebrae";
    case plan::Region::Thoracic:
        return "Skeleton.Vertebral column.Thoracic vertebrae";
    case plan::Region::Lumbar:
        return "Skeleton.Vertebral column.Lumbar vertebrae";
    }
    return "Skeleton.Vertebral column";
}

std::string NameOf(const plan::Vertebra& v) {
    if (v.label == "C1")
        return "Atlas (C1)";
    if (v.label == "C2")
        return "Axis (C2)";
    switch (v.region) {
    case plan::Region::Cervical:
        return "Cervical vertebra " + v.label;
    case plan::Region::Thoracic:
        return "Thoracic vertebra " + v.label;
    case plan::Region::Lumbar:
        return "Lumbar vertebra " + v.label;
    }
    return v.label;
}

// The arch behind the body: pedicles, laminae meeting at the back, the spinous process and the
// transverse processes, round the canal that holds the spinal cord.
void AddArch(ImplicitShape& s, const plan::Vertebra& v, float canal, float spineLength, float spineDrop,
             float transverseReach, float transverseBack) {
    const Vec3 c = v.centre;
    const float back = c.y + v.halfDepth;
    const float arch = back + 2.0f * canal;
    const float thick = v.region == plan::Region::Lumbar ? 4.5f : 3.5f;
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 pedicle{side * (canal + 1.5f), back - 2.0f, c.z};
        const Vec3 joint{side * (canal + 2.5f), back + canal, c.z};
        s.Capsule(pedicle, joint, thick, thick);
        s.Capsule(joint, {0, arch, c.z - 1.0f}, thick, thick);
        s.Capsule(joint, {side * transverseReach, back + canal + transverseBack, c.z + 1.0f}, thick,
                  thick * 0.8f);
        // The joints with the vertebrae above and below.
        s.Capsule({side * (canal + 3.0f), back + canal, c.z + v.height * 0.5f},
                  {side * (canal + 3.0f), back + canal, c.z - v.height * 0.5f}, thick * 0.8f, thick * 0.8f);
    }
    s.Capsule({0, arch, c.z - 1.0f}, {0, arch + spineLength, c.z - spineDrop}, thick, thick * 0.75f);
}

SourceMesh Vertebra(const plan::Vertebra& v) {
    ImplicitShape s;
    s.SetBlend(2.5f);
    const Vec3 c = v.centre;
    if (v.label == "C1") {
        // The atlas has no body: a ring with thick sides that carries the skull.
        s.Torus({0, c.y + 9.0f, c.z}, 17.0f, 3.5f);
        s.Ellipsoid({-15, c.y + 2.0f, c.z}, {7, 9, 6});
        s.Ellipsoid({15, c.y + 2.0f, c.z}, {7, 9, 6});
        s.Capsule({-17, c.y + 4.0f, c.z}, {-36, c.y + 6.0f, c.z}, 4.0f, 3.0f);
        s.Capsule({17, c.y + 4.0f, c.z}, {36, c.y + 6.0f, c.z}, 4.0f, 3.0f);
        s.Ellipsoid({0, c.y + 26.0f, c.z}, {5, 4, 4});
    } else {
        s.Cylinder(c, v.halfWidth, v.halfDepth, v.height * 0.5f, 2.5f);
        switch (v.region) {
        case plan::Region::Cervical:
            AddArch(s, v, 7.5f, 14.0f + static_cast<float>(v.number), 5.0f, v.halfWidth + 12.0f, -3.0f);
            // The axis carries the dens, the peg that the atlas turns round.
            if (v.label == "C2")
                s.Capsule({0, c.y, c.z}, {0, c.y - 1.0f, c.z + 22.0f}, 5.0f, 4.0f);
            break;
        case plan::Region::Thoracic:
            AddArch(s, v, 7.0f, 30.0f, 14.0f + static_cast<float>(v.number), v.halfWidth + 16.0f, 8.0f);
            break;
        case plan::Region::Lumbar:
            AddArch(s, v, 8.5f, 26.0f, 4.0f, v.halfWidth + 22.0f, 2.0f);
            break;
        }
    }
    return s.WrappedMesh(kCell, 2.0f);
}

SourceMesh Sacrum() {
    ImplicitShape s;
    s.SetBlend(9.0f);
    // Five fused vertebrae in a curved wedge, wide at the top, with wings (alae) to the hip bones.
    const Vec3 levels[5] = {{0, 45, 945}, {0, 55, 922}, {0, 66, 901}, {0, 76, 882}, {0, 84, 866}};
    const float halfWidth[5] = {48, 40, 30, 21, 13};
    for (int i = 0; i < 5; ++i) {
        const float tilt = Radians(35.0f + 10.0f * static_cast<float>(i));
        s.Ellipsoid(levels[i], {halfWidth[i], 12.0f - static_cast<float>(i), 17.0f},
                    Rotation({1, 0, 0}, tilt));
    }
    for (float side : {-1.0f, 1.0f})
        s.Ellipsoid({side * 34.0f, 58.0f, 938.0f}, {20, 16, 22});
    // The sacral canal and the hollow front of the wedge.
    s.SetOp(ImplicitShape::Op::Cut);
    s.SetBlend(2.0f);
    s.Capsule({0, 58, 955}, {0, 88, 880}, 6.0f, 3.0f);
    return s.WrappedMesh(kCell, 2.0f);
}

SourceMesh Coccyx() {
    ImplicitShape s;
    s.SetBlend(2.5f);
    const Vec3 pieces[4] = {{0, 88, 854}, {0, 89, 843}, {0, 87, 834}, {0, 83, 827}};
    for (int i = 0; i < 4; ++i) {
        const float r = 9.0f - 1.8f * static_cast<float>(i);
        s.Ellipsoid(pieces[i], {r, r * 0.6f, 5.0f});
    }
    return s.WrappedMesh(1.2f, 1.0f);
}

} // namespace

void AddSpine(SampleBuilder& builder) {
    for (const plan::Vertebra& v : plan::Vertebrae()) {
        builder.Single(NameOf(v), Vertebra(v), Tissue::Bone, {RegionFolder(v.region)}, "vertebra-" + v.label);
    }
    // The sacrum and coccyx belong to the vertebral column and to the pelvis alike.
    builder.Single("Sacrum", Sacrum(), Tissue::Bone, {"Skeleton.Vertebral column", "Skeleton.Pelvis"},
                   "sacrum");
    builder.Single("Coccyx", Coccyx(), Tissue::Bone, {"Skeleton.Vertebral column", "Skeleton.Pelvis"},
                   "coccyx");
}

} // namespace torsanel::sample
