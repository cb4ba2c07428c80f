#pragma once

#include "TexturePainter.h"

#include <cstdint>

namespace torsanel::sample {

// The kinds of tissue of the sample body. Structures of one tissue share one material: a colour and
// a texture made by code.
enum class Tissue {
    Skin,
    Bone,
    Cartilage,
    Brain,
    Nerve,
    HeartMuscle,
    Artery,
    Airway,
    Lung,
    Gut,
    Liver,
    Spleen,
    Kidney,
    SmallIntestine,
    LargeIntestine,
    Bladder,
    Muscle,
};

struct TissueLook {
    Rgb color;
    TexturePattern pattern;
    // Some widths make rows that are not a multiple of 4 bytes, which the viewer must upload right.
    std::uint32_t width;
    std::uint32_t height;
    // Opacity toward the eye for the translucent skin; 1 for opaque tissue.
    float opacity;
};

TissueLook LookOf(Tissue tissue);

} // namespace torsanel::sample
