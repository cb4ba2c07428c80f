/*
 * Gives each kind of tissue its material: a colour, the pattern of its painted texture, the
 * texture's width and height, and an opacity. Skin alone is partly transparent, at 0.18; every
 * other tissue is opaque. Any value outside the listed tissues falls through to a plain grey 4 by
 * 4 texture.
 */
#include "Tissue.h"

namespace torsanel::sample {

TissueLook LookOf(Tissue tissue) {
    using P = TexturePattern;
    switch (tissue) {
    case Tissue::Skin:
        return {{226, 184, 156}, P::Speckle, 13, 13, 0.18f};
    case Tissue::Bone:
        return {{233, 223, 196}, P::Pores, 13, 13, 1.0f};
    case Tissue::Cartilage:
        return {{196, 218, 222}, P::Speckle, 5, 5, 1.0f};
    case Tissue::Brain:
        return {{230, 186, 176}, P::Folds, 32, 32, 1.0f};
    case Tissue::Nerve:
        // Nerve and muscle textures are narrow and tall, 5 by 16 and 5 by 32, unlike the square
        // textures of most tissues.
        return {{240, 226, 166}, P::Fibres, 5, 16, 1.0f};
    case Tissue::HeartMuscle:
        return {{168, 38, 42}, P::Fibres, 16, 16, 1.0f};
    case Tissue::Artery:
        return {{204, 48, 46}, P::Speckle, 8, 8, 1.0f};
    case Tissue::Airway:
        return {{214, 178, 166}, P::Fibres, 13, 5, 1.0f};
    case Tissue::Lung:
        return {{226, 146, 154}, P::Pores, 16, 16, 1.0f};
    case Tissue::Gut:
        return {{214, 132, 112}, P::Folds, 13, 13, 1.0f};
    case Tissue::Liver:
        return {{128, 48, 38}, P::Mottle, 16, 16, 1.0f};
    case Tissue::Spleen:
        return {{124, 42, 72}, P::Mottle, 13, 13, 1.0f};
    case Tissue::Kidney:
        return {{152, 62, 48}, P::Mottle, 13, 13, 1.0f};
    case Tissue::SmallIntestine:
        return {{228, 154, 134}, P::Folds, 16, 16, 1.0f};
    case Tissue::LargeIntestine:
        return {{206, 162, 118}, P::Folds, 16, 16, 1.0f};
    case Tissue::Bladder:
        return {{222, 192, 126}, P::Speckle, 5, 5, 1.0f};
    case Tissue::Muscle:
        return {{178, 58, 52}, P::Fibres, 5, 32, 1.0f};
    }
    // Reached only for a value outside the listed enumerators.
    return {{128, 128, 128}, P::Plain, 4, 4, 1.0f};
}

} // namespace torsanel::sample
