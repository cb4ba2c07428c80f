// The rib cage: twelve pairs of ribs, their costal cartilages and the sternum.
#include "BodyPlan.h"
#include "ImplicitShape.h"
#include "SampleBuilder.h"
#include "SampleParts.h"
#include "Shapes.h"
#include "Transforms.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace torsanel::sample {

namespace {

const std::vector<std::string> kRibs{"Skeleton.Thorax.Ribs"};
const std::vector<std::string> kThorax{"Skeleton.Thorax"};

// The front of the sternum at height z: it leans forward as it goes down.
float SternumY(float z) {
    return -62.0f - (1395.0f - z) * 0.26f;
}

struct RibPlan {
    float lateral;   // greatest distance from the midline
    Vec3 end;        // the front end of the bony rib
    Vec3 attachment; // where its cartilage meets the sternum or the cartilage above; unused for 11 and 12
};

RibPlan PlanOf(int k) {
    static const float lateral[12] = {62, 84, 98, 110, 121, 129, 134, 136, 135, 131, 124, 114};
    // True ribs reach the sternum through their own cartilage.
    static const float attachZ[7] = {1382, 1358, 1333, 1307, 1283, 1258, 1236};
    static const float endDrop[7] = {0, 6, 12, 20, 30, 42, 56};
    static const float endX[7] = {34, 46, 56, 64, 72, 82, 92};
    if (k <= 7) {
        const float z = attachZ[k - 1];
        const float ze = z - endDrop[k - 1];
        return {lateral[k - 1],
                {endX[k - 1], SternumY(ze) - 4.0f + 0.12f * endX[k - 1], ze},
                {16, SternumY(z) + 6.0f, z}};
    }
    // False ribs join the cartilage above; the last two float free.
    static const Vec3 ends[5] = {
        {100, -88, 1150}, {113, -66, 1126}, {120, -44, 1112}, {118, -8, 1108}, {96, 32, 1102}};
    static const Vec3 joins[3] = {{86, -104, 1196}, {101, -86, 1158}, {113, -64, 1136}};
    return {lateral[k - 1], ends[k - 8], k <= 10 ? joins[k - 8] : Vec3{}};
}

SourceMesh Rib(int k) {
    const plan::Vertebra& v = plan::Vertebrae()[6 + k];
    const RibPlan p = PlanOf(k);
    const float cy = v.centre.y, zk = v.centre.z;
    const float back = cy + 30.0f;
    const float depth = back - p.end.y;
    const float drop = zk - p.end.z;
    std::vector<Vec3> path{{v.halfWidth + 1.0f, cy + 6.0f, zk},
                           {v.halfWidth + 16.0f, cy + 22.0f, zk - 1.0f},
                           {0.55f * p.lateral, back, zk - 0.08f * drop - 10.0f},
                           {0.9f * p.lateral, back - 0.3f * depth, zk - 0.3f * drop - 10.0f},
                           {p.lateral, back - 0.55f * depth, zk - 0.5f * drop}};
    if (k <= 10)
        path.push_back({0.5f * (p.lateral + p.end.x) + 8.0f, back - 0.85f * depth, zk - 0.78f * drop});
    path.push_back(p.end);
    TubeSpec tube;
    tube.path = path;
    // The first rib lies flat; the others stand on edge. Floating ribs taper to a point.
    const Vec2 section = k == 1 ? Vec2{3.0f, 7.0f} : k >= 11 ? Vec2{5.0f, 2.6f} : Vec2{6.5f, 2.8f};
    const bool floating = k >= 11;
    tube.radius = [section, floating](float t) {
        const float head = t < 0.05f ? 1.2f : 1.0f;
        const float taper = floating ? 1.0f - 0.5f * t : 1.0f;
        return Vec2{section.u * head * taper, section.v * head * taper};
    };
    tube.around = 12;
    tube.along = k <= 2 ? 36 : 56;
    tube.capRings = 3;
    tube.capDepth = 0.6f;
    tube.tiles = 1.0f;
    return Shapes::Tube(tube);
}

SourceMesh Cartilages() {
    SourceMesh all;
    for (int k = 1; k <= 10; ++k) {
        const RibPlan p = PlanOf(k);
        TubeSpec tube;
        const Vec3 mid = Lerp(p.end, p.attachment, 0.5f) + Vec3{0, -4.0f, k >= 6 ? -6.0f : 0.0f};
        tube.path = {p.end, mid, p.attachment};
        tube.radius = [k](float) { return k >= 8 ? Vec2{4.0f, 3.0f} : Vec2{5.5f, 3.5f}; };
        tube.around = 10;
        tube.along = 14;
        tube.capRings = 2;
        tube.capDepth = 0.7f;
        AppendMesh(all, Shapes::Tube(tube));
    }
    return all;
}

SourceMesh Sternum() {
    ImplicitShape s;
    s.SetBlend(4.0f);
    const Matrix34 lean = FrameAlong({0, 0.26f, 1}, {1, 0, 0});
    s.Box({0, SternumY(1378) + 5.0f, 1378}, {27, 7, 19}, 5.0f, lean);
    s.Box({0, SternumY(1295) + 5.0f, 1295}, {17, 6, 66}, 5.0f, lean);
    s.Capsule({0, SternumY(1226) + 4.0f, 1226}, {0, SternumY(1196) + 6.0f, 1196}, 5.0f, 2.0f);
    // The jugular notch at the top of the manubrium.
    s.SetOp(ImplicitShape::Op::Cut);
    s.Ellipsoid({0, SternumY(1398), 1400}, {9, 12, 7});
    return s.WrappedMesh(1.6f, 2.0f);
}

} // namespace

void AddThorax(SampleBuilder& builder) {
    for (int k = 1; k <= 12; ++k) {
        builder.Pair("rib " + std::to_string(k), Rib(k), Tissue::Bone, kRibs, "rib-" + std::to_string(k));
    }
    builder.Pair("costal cartilages", Cartilages(), Tissue::Cartilage, kThorax, "costal-cartilages");
    builder.Single("Sternum", Sternum(), Tissue::Bone, kThorax, "sternum");
}

} // namespace torsanel::sample
