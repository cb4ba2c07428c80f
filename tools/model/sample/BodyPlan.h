#pragma once

#include "scene/math/Matrix34.h"
#include "scene/math/Vec3.h"

#include <string>
#include <vector>

namespace torsanel::sample {

// Where the parts of the sample body lie, shared by the generators so that skin, bones, organs and
// muscles fit together. Millimetres; +z up with the soles at z = 0, -y the front, +x the body's left.
// The figure is about 1,700 mm tall, in the anatomical position: arms at the sides, palms forward.
namespace plan {

inline constexpr float kHeight = 1700.0f;

// Joints of the left side; the right side is their mirror image.
inline constexpr Vec3 kShoulder{180, 25, 1402};
inline constexpr Vec3 kHip{88, -5, 895};

// The arm is drawn hanging close to the side and then turned out a little at the shoulder, so that
// it stands clear of the trunk as in the anatomical position.
Matrix34 ArmPose();

enum class Region { Cervical, Thoracic, Lumbar };

// One vertebra: the centre of its body and the body's size.
struct Vertebra {
    std::string label; // "C1" ... "L5"
    Region region;
    int number; // within its region, from 1
    Vec3 centre;
    float halfWidth; // of the body, across
    float halfDepth; // of the body, front to back
    float height;    // of the body
};

// C1 to L5, from the top.
const std::vector<Vertebra>& Vertebrae();
// The y of the front of the spine's curve at height z (the centre of the vertebral bodies).
float SpineY(float z);

} // namespace plan

} // namespace torsanel::sample
