/*
 * Computes the sample figure's fixed layout: the arm's turn at the shoulder, the front-to-back
 * position of the spine at each height, and the list of vertebrae from C1 to L5. Vertebrae calls
 * SpineY at each vertebra's height, so the vertebral centres follow the same curve that other
 * callers read from SpineY. The list is built once, on first use, and kept.
 */
#include "BodyPlan.h"

#include "Transforms.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace torsanel::sample::plan {

Matrix34 ArmPose() {
    constexpr float kAbduction = -0.09f; // radians about +y, which swings a hanging arm outward
    const Matrix34 turn = Rotation({0, 1, 0}, kAbduction);
    // The turn sits between moves to and from kShoulder. The shoulder goes to the origin, the arm
    // turns about +y, and the shoulder goes back, so the shoulder stays put while the hand swings
    // out.
    return Compose(Translation(kShoulder), Compose(turn, Translation(-kShoulder)));
}

float SpineY(float z) {
    // The curves of the spine: neck forward, chest back, lower back forward, sacrum back.
    static constexpr std::array<std::array<float, 2>, 11> kCurve{{{1545, 24},
                                                                  {1489, 16},
                                                                  {1441, 28},
                                                                  {1380, 48},
                                                                  {1300, 62},
                                                                  {1220, 58},
                                                                  {1152, 46},
                                                                  {1085, 30},
                                                                  {1050, 25},
                                                                  {980, 32},
                                                                  {950, 42}}};
    // Heights above the top point or below the bottom one keep the end values, so the curve is
    // flat above 1545 and below 950.
    if (z >= kCurve.front()[0])
        return kCurve.front()[1];
    if (z <= kCurve.back()[0])
        return kCurve.back()[1];
    for (std::size_t i = 0; i + 1 < kCurve.size(); ++i) {
        if (z <= kCurve[i][0] && z >= kCurve[i + 1][0]) {
            // t runs from 0 at the upper table point to 1 at the lower one. The smoothstep s eases
            // in and out, so the curve has no kink at the table points. For z = 1340, which lies
            // between 1380 and 1300: t = 0.5, s = 0.5, y = 48 + 14 × 0.5 = 55.
            const float t = (kCurve[i][0] - z) / (kCurve[i][0] - kCurve[i + 1][0]);
            const float s = t * t * (3.0f - 2.0f * t);
            return kCurve[i][1] + (kCurve[i + 1][1] - kCurve[i][1]) * s;
        }
    }
    return kCurve.back()[1];
}

namespace {

std::string Label(char region, int number) {
    std::string label(1, region);
    label += std::to_string(number);
    return label;
}

} // namespace

const std::vector<Vertebra>& Vertebrae() {
    // Built on the first call and kept: 7 cervical, 12 thoracic and 5 lumbar entries, 24 in all,
    // from the top.
    static const std::vector<Vertebra> vertebrae = [] {
        std::vector<Vertebra> list;
        const float cervical[7] = {1545, 1525, 1505, 1489, 1473, 1457, 1441};
        for (int i = 0; i < 7; ++i) {
            const float z = cervical[i];
            list.push_back({Label('C', i + 1),
                            Region::Cervical,
                            i + 1,
                            {0, SpineY(z), z},
                            12.0f + 0.4f * static_cast<float>(i),
                            8.5f + 0.2f * static_cast<float>(i),
                            12.0f});
        }
        const float thoracic[12] = {1421, 1399, 1377, 1354, 1331, 1307, 1283, 1258, 1233, 1207, 1180, 1152};
        for (int i = 0; i < 12; ++i) {
            const float z = thoracic[i];
            // f goes from 0 at T1 to 1 at T12, so the sizes grow linearly; T1 has half width 15
            // and T12 has 21.
            const float f = static_cast<float>(i) / 11.0f;
            list.push_back({Label('T', i + 1),
                            Region::Thoracic,
                            i + 1,
                            {0, SpineY(z), z},
                            15.0f + 6.0f * f,
                            11.5f + 5.0f * f,
                            16.0f + 7.0f * f});
        }
        const float lumbar[5] = {1120, 1085, 1050, 1015, 980};
        for (int i = 0; i < 5; ++i) {
            const float z = lumbar[i];
            const float f = static_cast<float>(i) / 4.0f;
            list.push_back({Label('L', i + 1),
                            Region::Lumbar,
                            i + 1,
                            {0, SpineY(z), z},
                            22.0f + 3.0f * f,
                            16.5f + 2.0f * f,
                            25.0f + 3.0f * f});
        }
        return list;
    }();
    return vertebrae;
}

} // namespace torsanel::sample::plan
