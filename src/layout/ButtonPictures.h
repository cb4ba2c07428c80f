#pragma once

namespace torsanel {

// The picture ids of a bitmap button, one for each look it has.
struct ButtonPictures {
    int hover;
    int on;
    int normal;
};

// Every button of the panes, in one place.
// The 3D view: the section view toggle and the reset of the view, which the section view shares.
constexpr ButtonPictures kSectionViewButtonPictures{137, 138, 136};
constexpr ButtonPictures kResetButtonPictures{149, 150, 148};
// The section view's orientations.
constexpr ButtonPictures kTransverseButtonPictures{131, 132, 133};
constexpr ButtonPictures kCoronalButtonPictures{134, 135, 130};
constexpr ButtonPictures kSagittalButtonPictures{128, 129, 127};
// The structure list's header.
constexpr ButtonPictures kSearchButtonPictures{145, 122, 147};
constexpr ButtonPictures kListButtonPictures{140, 141, 142};
constexpr ButtonPictures kTreeButtonPictures{143, 144, 139};

} // namespace torsanel
