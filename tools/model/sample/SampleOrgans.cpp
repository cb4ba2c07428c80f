// The organs: brain and spinal cord, heart and aorta, airways and lungs, the digestive tract with
// liver and spleen, kidneys and bladder.
#include "BodyPlan.h"
#include "SampleBuilder.h"
#include "SampleParts.h"
#include "Shapes.h"
#include "Transforms.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torsanel::sample {

namespace {

// Builds the organ meshes from two primitives: ellipsoids reshaped by a deform function
// (Shapes::Sphere) and tubes swept along a control path (Shapes::Tube). AddOrgans then registers
// each mesh with the SampleBuilder under a display name, tissue, folder and page key. Organs made
// of several pieces, such as the brain or the airways, append the pieces into one SourceMesh. The
// heart's axis comment fixes the frame: +x is the body's left, -y the front and +z up. The spinal
// cord and aorta take their z values and spine depth from plan::Vertebrae() and plan::SpineY. Each
// deform lambda returns a factor: 1 leaves the surface where the radii put it, and smaller values
// pull it in.
constexpr float kPi = std::numbers::pi_v<float>;
const std::vector<std::string> kNervous{"Organs.Nervous system"};
const std::vector<std::string> kCirculatory{"Organs.Circulatory system"};
const std::vector<std::string> kRespiratory{"Organs.Respiratory system"};
const std::vector<std::string> kDigestive{"Organs.Digestive system"};
const std::vector<std::string> kLymphatic{"Organs.Lymphatic system"};
const std::vector<std::string> kUrinary{"Organs.Urinary system"};

// Clamps negatives to zero, so a deform term acts on one side of a plane only. For example,
// Positive(d.z + 0.2f) is 0 wherever d.z is below -0.2 and grows above it.
float Positive(float v) {
    return std::max(v, 0.0f);
}

SourceMesh Brain() {
    SphereSpec cerebrum;
    cerebrum.centre = {0, 12, 1612};
    cerebrum.radii = {62, 80, 56};
    // The three factors multiply. The cleft is a narrow Gaussian in d.x that has fallen to about
    // 37% at d.x = 0.063, and it only deepens above d.z = -0.2. At d.x = 0, d.z = 0.8 it gives 1 -
    // 0.12 × 1.0 = 0.88.
    cerebrum.deform = [](Vec3 d) {
        // The cleft between the hemispheres, a flatter underside, and the folds (gyri).
        const float cleft = 1.0f - 0.12f * std::exp(-(d.x * d.x) / 0.004f) * Positive(d.z + 0.2f);
        // Below d.z = -0.3 the underside flattens linearly, reaching 1 - 0.25 × 0.7 = 0.825 at d.z
        // = -1.
        const float base = d.z < -0.3f ? 1.0f - 0.25f * (-d.z - 0.3f) : 1.0f;
        // Nested sines make the folds wander instead of lying in straight rows. Together the two
        // terms move the surface by at most 0.02 + 0.012, about 3.2%, either way.
        const float folds = 1.0f +
                            0.02f * std::sin(d.x * 23.0f + 3.0f * std::sin(d.y * 9.0f)) *
                                std::sin(d.y * 19.0f + 2.0f * std::sin(d.z * 11.0f)) +
                            0.012f * std::sin(d.z * 31.0f + d.x * 7.0f);
        return cleft * base * folds;
    };
    // A grid this dense lets the surface follow ripples of up to 31 radians per unit of d.z in the
    // fold term.
    cerebrum.around = 144;
    cerebrum.rings = 96;
    cerebrum.tiles = 4.0f;
    SourceMesh brain = Shapes::Sphere(cerebrum);

    SphereSpec cerebellum;
    // Sits behind (+y) and below the cerebrum. Its ripples are horizontal bands along d.z, 3%
    // deep.
    cerebellum.centre = {0, 55, 1562};
    cerebellum.radii = {44, 27, 19};
    cerebellum.deform = [](Vec3 d) { return 1.0f + 0.03f * std::sin(d.z * 40.0f); };
    cerebellum.around = 64;
    cerebellum.rings = 40;
    AppendMesh(brain, Shapes::Sphere(cerebellum));

    TubeSpec stem;
    // The stem ends at {0, 38, 1532}, the same point where SpinalCord starts its path, so the two
    // tubes meet.
    stem.path = {{0, 26, 1588}, {0, 34, 1556}, {0, 38, 1532}};
    // Narrows from 13 at the top to 9 where the cord begins.
    stem.radius = [](float t) { return Shapes::Round(13.0f - 4.0f * t); };
    stem.up = {0, -1, 0};
    stem.along = 12;
    AppendMesh(brain, Shapes::Tube(stem));
    return brain;
}

SourceMesh SpinalCord() {
    std::vector<Vec3> path{{0, 38, 1532}};
    // Points keep the order in which plan::Vertebrae() lists the vertebrae, so the path runs
    // smoothly down the canal only if that list goes from top to bottom.
    for (const plan::Vertebra& v : plan::Vertebrae()) {
        // Skips C1, and also every vertebra centred below z = 1110. The cord therefore stops above
        // the lowest vertebrae.
        if (v.label == "C1" || v.centre.z < 1110.0f)
            continue;
        // The gap behind the vertebral body is 7 for thoracic labels and 7.5 for any other label.
        // label.front() needs a non-empty label.
        const float canal = v.label.front() == 'T' ? 7.0f : 7.5f;
        // Each point lies on the midline, halfDepth plus that gap behind the vertebra's centre.
        path.push_back({0, v.centre.y + v.halfDepth + canal, v.centre.z});
    }
    TubeSpec cord;
    cord.path = path;
    // Full radius 5.5 over the first 90% of t, then a linear taper to 5.5 - 25 × 0.1 = 3 at the
    // end.
    cord.radius = [](float t) { return Shapes::Round(t < 0.9f ? 5.5f : 5.5f - 25.0f * (t - 0.9f)); };
    cord.up = {0, -1, 0};
    cord.around = 12;
    cord.along = 120;
    cord.tiles = 1.0f;
    return Shapes::Tube(cord);
}

SourceMesh Heart() {
    SphereSpec heart;
    heart.centre = {14, -40, 1248};
    heart.radii = {48, 44, 62};
    // Its axis runs from the base, up and to the right, to the apex, down, forward and left.
    heart.rotation = FrameAlong({0.5f, -0.4f, -0.75f}, {1, 0, 0});
    // Both factors work in the rotated frame. apex narrows the +z half, reaching 1 - 0.38 = 0.62
    // at d.z = 1. groove is a narrow dent near d.x = 0, at most 5% deep, on the front (-y) side
    // only.
    heart.deform = [](Vec3 d) {
        const float apex = 1.0f - 0.38f * std::pow(Positive(d.z), 1.5f);
        const float groove = 1.0f - 0.05f * std::exp(-(d.x * d.x) / 0.01f) * Positive(-d.y);
        return apex * groove;
    };
    heart.around = 64;
    heart.rings = 44;
    return Shapes::Sphere(heart);
}

SourceMesh Aorta() {
    // These five points draw the ascending aorta and the arch, which peaks at z = 1362 and turns
    // backward. The loop below appends the descending part along the spine.
    std::vector<Vec3> path{{8, -32, 1282}, {5, -28, 1330}, {8, -8, 1362}, {20, 22, 1356}, {24, 40, 1322}};
    for (float z : {1280.0f, 1200.0f, 1120.0f, 1060.0f, 1012.0f}) {
        // f runs from 0 at z = 1280 to 1 at z = 1012, which is 268 lower. Over that range x moves
        // from 22 to 4, toward the midline, and the vessel goes from 26 to 22 in front of
        // plan::SpineY(z).
        const float f = (1280.0f - z) / 268.0f;
        path.push_back({22.0f - 18.0f * f, plan::SpineY(z) - 26.0f + 4.0f * f, z});
    }
    TubeSpec tube;
    tube.path = path;
    // Radius 14 at the root and 11.6 at t = 0.3, then from about 10.95 down to 8.5 at the end.
    tube.radius = [](float t) { return Shapes::Round(t < 0.3f ? 14.0f - 8.0f * t : 12.0f - 3.5f * t); };
    tube.up = {0, -1, 0};
    tube.around = 20;
    tube.along = 90;
    return Shapes::Tube(tube);
}

SourceMesh Airways() {
    TubeSpec trachea;
    trachea.path = {{0, -30, 1478}, {0, -20, 1420}, {0, -4, 1360}, {0, 12, 1316}};
    // Cartilage rings show as ridges.
    trachea.radius = [](float t) { return Shapes::Round(9.0f + 0.8f * std::sin(t * 2.0f * kPi * 14.0f)); };
    trachea.up = {0, -1, 0};
    trachea.around = 20;
    trachea.along = 90;
    SourceMesh airways = Shapes::Tube(trachea);
    // The two main bronchi are mirrored in x from the lower end of the trachea at {0, 12, 1316}.
    // Each is 7 wide there and 5.5 at its tip.
    for (float side : {-1.0f, 1.0f}) {
        TubeSpec bronchus;
        bronchus.path = {{0, 12, 1316}, {side * 25, 18, 1300}, {side * 48, 24, 1284}};
        bronchus.radius = [](float t) { return Shapes::Round(7.0f - 1.5f * t); };
        bronchus.around = 16;
        bronchus.along = 20;
        AppendMesh(airways, Shapes::Tube(bronchus));
    }
    return airways;
}

// Lungs: round at the back, flat toward the heart, narrow at the apex, hollowed below over the
// diaphragm. side is +1 for the left lung, -1 for the right.
float LungShape(Vec3 d, float side) {
    // medial is positive on the side facing the midline, which for the left lung (side 1) means
    // d.x < 0. At medial = 1 the flattening factor is 1 - 0.32 = 0.68.
    const float medial = -side * d.x;
    float f = 1.0f - 0.32f * Positive(medial) * Positive(medial);
    // Only the upper half narrows, cubically, so the apex ends at 1 - 0.28 = 0.72 while the middle
    // barely changes.
    f *= d.z > 0.0f ? 1.0f - 0.28f * d.z * d.z * d.z : 1.0f;
    // Hollows the base below d.z = -0.6, linearly to 0.5 at d.z = -1. The next line trims the
    // front (-y) by up to 12% and leaves the back round.
    f *= 1.0f - 0.5f * Positive(-d.z - 0.6f) / 0.4f;
    f *= 1.0f - 0.12f * Positive(-d.y);
    return f;
}

SourceMesh Lung(float side) {
    SphereSpec lung;
    lung.centre = side > 0 ? Vec3{80, 20, 1272} : Vec3{-80, 20, 1276};
    lung.radii = side > 0 ? Vec3{56, 80, 148} : Vec3{61, 83, 150};
    // side is captured by value, so the lambda keeps its own copy after Lung returns.
    lung.deform = [side](Vec3 d) {
        float f = LungShape(d, side);
        if (side > 0) {
            // The cardiac notch, where the heart pushes into the left lung.
            const Vec3 notch = Normalize(Vec3{-0.6f, -0.7f, -0.35f});
            // The notch direction points toward the midline, the front and down. The notch starts
            // once the dot product passes 0.3 and deepens quadratically, to 1 - 0.8 × 0.7² ≈ 0.61
            // straight along that direction.
            const float n = Positive(Dot(d, notch) - 0.3f);
            f *= 1.0f - 0.8f * n * n;
        }
        return f;
    };
    lung.around = 72;
    lung.rings = 56;
    lung.tiles = 3.0f;
    return Shapes::Sphere(lung);
}

SourceMesh Oesophagus() {
    TubeSpec tube;
    tube.path = {{0, -6, 1472}, {0, 8, 1400}, {3, 24, 1320}, {8, 30, 1250}, {16, 22, 1192}, {30, 12, 1166}};
    tube.radius = [](float) { return Shapes::Round(7.5f); };
    tube.up = {0, -1, 0};
    tube.around = 14;
    tube.along = 60;
    return Shapes::Tube(tube);
}

SourceMesh Stomach() {
    TubeSpec tube;
    tube.path = {{60, 18, 1172},  {72, -4, 1138},  {71, -30, 1094}, {52, -52, 1066},
                 {18, -58, 1072}, {-8, -50, 1088}, {-24, -38, 1098}};
    tube.radius = [](float t) {
        // Wide over the first 35% of t (38 to about 40), then shrinking: at t = 0.7 the formula
        // gives about 25.5.
        const float r = t < 0.35f ? 38.0f + 6.0f * t : 40.0f - 30.0f * (t - 0.35f) / 0.65f * (t + 0.2f);
        // The formula crosses 11 near t = 0.91 and would reach 4 at t = 1. The floor holds the
        // last stretch at 11.
        return Shapes::Round(std::max(r, 11.0f));
    };
    tube.around = 32;
    tube.along = 60;
    tube.capRings = 6;
    tube.tiles = 2.0f;
    return Shapes::Tube(tube);
}

SourceMesh Liver() {
    SphereSpec liver;
    liver.centre = {-36, -18, 1160};
    liver.radii = {106, 76, 60};
    liver.rotation = Rotation({0, 1, 0}, Radians(-8.0f));
    // Because +x is the body's left, Positive(d.x) thins the left lobe to 0.55 at d.x = 1. The
    // underside flattens to 0.65 at d.z = -1, and the back (+y) loses up to 10%.
    liver.deform = [](Vec3 d) {
        // A thick right lobe tapering into the thin left lobe; flat below, domed above.
        float f = 1.0f - 0.45f * std::pow(Positive(d.x), 1.5f);
        f *= d.z < 0.0f ? 1.0f - 0.35f * d.z * d.z : 1.0f;
        f *= 1.0f - 0.1f * Positive(d.y);
        return f;
    };
    liver.around = 72;
    liver.rings = 44;
    liver.tiles = 3.0f;
    return Shapes::Sphere(liver);
}

SourceMesh Spleen() {
    SphereSpec spleen;
    spleen.centre = {98, 52, 1142};
    spleen.radii = {20, 48, 34};
    spleen.rotation = Compose(Rotation({0, 0, 1}, Radians(-30.0f)), Rotation({1, 0, 0}, Radians(25.0f)));
    // Flattens the -x side, the one facing the midline, to 0.7 at d.x = -1.
    spleen.deform = [](Vec3 d) { return 1.0f - 0.3f * Positive(-d.x) * Positive(-d.x); };
    spleen.around = 40;
    spleen.rings = 28;
    return Shapes::Sphere(spleen);
}

// The left kidney; the right one is its mirror image, set a little lower.
SourceMesh Kidney() {
    SphereSpec kidney;
    kidney.centre = {70, 58, 1064};
    kidney.radii = {28, 22, 55};
    kidney.rotation = Rotation({0, 1, 0}, Radians(-12.0f));
    // The dent is on the -x side, centred at mid-height. It gives 0.65 at d.x = -1, d.z = 0, and
    // its depth falls to exp(-1) of that at d.z = ±0.35.
    kidney.deform = [](Vec3 d) {
        // The hilum: the notch on the inner side where vessels and ureter enter.
        const float inner = Positive(-d.x);
        return 1.0f - 0.35f * std::exp(-(d.z * d.z) / 0.12f) * inner * inner;
    };
    kidney.around = 48;
    kidney.rings = 32;
    return Shapes::Sphere(kidney);
}

SourceMesh Bladder() {
    SphereSpec bladder;
    bladder.centre = {0, -32, 890};
    bladder.radii = {38, 32, 30};
    // Flattens only the lower half, to 0.8 at d.z = -1.
    bladder.deform = [](Vec3 d) { return d.z < 0.0f ? 1.0f - 0.2f * d.z * d.z : 1.0f; };
    bladder.around = 40;
    bladder.rings = 28;
    return Shapes::Sphere(bladder);
}

SourceMesh SmallIntestine() {
    // Coils in two layers, each of four rows, filling the lower belly.
    std::vector<Vec3> path;
    const float rows[4] = {1002, 976, 950, 924};
    for (int layer = 0; layer < 2; ++layer) {
        // The front layer (y = -58) runs rows 0 to 3 downward, and the back layer (y = -28) runs
        // rows 3 to 0 upward. The path therefore steps back at the bottom row instead of jumping
        // to the top.
        const float y = layer == 0 ? -58.0f : -28.0f;
        for (int r = 0; r < 4; ++r) {
            const int row = layer == 0 ? r : 3 - r;
            // Direction alternates with the running row index 0 to 7: even rows go from x = -70 to
            // 66, odd rows go back. Index 3 ends at x = -70 and index 4 starts there, so every row
            // begins at the x where the previous one ended.
            const bool leftward = (layer * 4 + r) % 2 == 1;
            for (int s = 0; s <= 14; ++s) {
                const float f = static_cast<float>(s) / 14.0f;
                const float x = leftward ? 66.0f - 136.0f * f : -70.0f + 136.0f * f;
                // Adding the row number to the phase keeps neighbouring rows from wiggling in
                // step. y moves by up to 7 and z by up to 5.
                const float phase = static_cast<float>(s) * 1.3f + static_cast<float>(row);
                path.push_back({x, y + 7.0f * std::sin(phase), rows[row] + 5.0f * std::cos(phase * 0.8f)});
            }
        }
    }
    TubeSpec tube;
    tube.path = path;
    tube.radius = [](float) { return Shapes::Round(10.5f); };
    tube.up = {0, -1, 0};
    tube.around = 12;
    // 8 rows of 15 points give 120 path points, so 560 segments put about 4.7 along each gap.
    tube.along = 560;
    tube.tiles = 1.0f;
    return Shapes::Tube(tube);
}

SourceMesh LargeIntestine() {
    TubeSpec tube;
    // Starts at the caecum low on the right (x = -78) and goes up the ascending colon, across the
    // front, down the left side and through the sigmoid loop. It ends at the rectum, back at y =
    // 34 to 52.
    tube.path = {{-78, -34, 946}, {-84, -30, 1000}, {-88, -24, 1076}, {-58, -66, 1046}, {0, -80, 1030},
                 {58, -66, 1048}, {92, -16, 1106},  {96, -4, 1040},   {92, 0, 975},     {78, -20, 940},
                 {45, -44, 924},  {15, -24, 910},   {0, 34, 902},     {0, 52, 874},     {0, 44, 846}};
    // Wide at the caecum, narrowing toward the rectum, with pouches (haustra) along the colon.
    const float length = 1100.0f;
    // length is a fixed figure, not measured from the path. One pouch per 26 of it gives about 42
    // sine periods over t. Stopping them at t = 0.82 leaves about 35 on the colon and a smooth
    // rectum. Width falls from 27 to 24 over the first 10%, then from 23.1 to 15. With 260
    // segments there are about six per pouch.
    tube.radius = [length](float t) {
        const float r = t < 0.1f ? 27.0f - 30.0f * t : 24.0f - 9.0f * t;
        const float pouch = t < 0.82f ? 1.0f + 0.12f * std::sin(t * length / 26.0f * 2.0f * kPi) : 1.0f;
        return Shapes::Round(r * pouch);
    };
    tube.up = {0, -1, 0};
    tube.around = 20;
    tube.along = 260;
    tube.capRings = 5;
    tube.tiles = 2.0f;
    return Shapes::Tube(tube);
}

} // namespace

// Every page key passed here has an entry in the page texts of SamplePages.cpp. The kidney is the
// only Pair: it is passed as not hidden, with an offset of {0, 0, -18} for the lower right kidney
// that Kidney's comment describes.
void AddOrgans(SampleBuilder& builder) {
    builder.Single("Brain", Brain(), Tissue::Brain, kNervous, "brain");
    builder.Single("Spinal cord", SpinalCord(), Tissue::Nerve, kNervous, "spinal-cord");
    builder.Single("Heart", Heart(), Tissue::HeartMuscle, kCirculatory, "heart");
    builder.Single("Aorta", Aorta(), Tissue::Artery, kCirculatory, "aorta");
    builder.Single("Trachea and main bronchi", Airways(), Tissue::Airway, kRespiratory, "trachea");
    builder.Single("Left lung", Lung(1.0f), Tissue::Lung, kRespiratory, "left-lung");
    builder.Single("Right lung", Lung(-1.0f), Tissue::Lung, kRespiratory, "right-lung");
    builder.Single("Oesophagus", Oesophagus(), Tissue::Gut, kDigestive, "oesophagus");
    builder.Single("Stomach", Stomach(), Tissue::Gut, kDigestive, "stomach");
    builder.Single("Liver", Liver(), Tissue::Liver, kDigestive, "liver");
    builder.Single("Small intestine", SmallIntestine(), Tissue::SmallIntestine, kDigestive,
                   "small-intestine");
    builder.Single("Large intestine", LargeIntestine(), Tissue::LargeIntestine, kDigestive,
                   "large-intestine");
    builder.Single("Spleen", Spleen(), Tissue::Spleen, kLymphatic, "spleen");
    builder.Pair("kidney", Kidney(), Tissue::Kidney, kUrinary, "kidney", false, {0, 0, -18});
    builder.Single("Urinary bladder", Bladder(), Tissue::Bladder, kUrinary, "bladder");
}

} // namespace torsanel::sample
