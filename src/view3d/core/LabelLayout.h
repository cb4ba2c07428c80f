#pragma once

#include "view3d/core/ScreenProjection.h"

#include <optional>
#include <span>
#include <vector>

namespace torsanel {

// A rectangle on the screen in pixels, y downward.
struct ScreenBox {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// One label to place: the projected point its leader starts from and the size of its name's box.
struct LabelRequest {
    ScreenPoint anchor;
    float width = 0.0f;
    float height = 0.0f;
};

// Where a label goes. The leader runs from anchor to leaderEnd, the middle of the box's side that
// faces the anchor's half of the view.
struct LabelPlacement {
    // False when the view has no room left for it (too many labels for its height).
    bool placed = false;
    // True for the left column.
    bool left = false;
    ScreenBox box;
    ScreenPoint anchor;
    ScreenPoint leaderEnd;
};

struct LabelLayoutOptions {
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    // Kept free along the view's edges.
    float margin = 8.0f;
    // Between two boxes of a column.
    float spacing = 4.0f;
    // Between a column and what it labels: the model's outline when known, else the anchors.
    float clearance = 16.0f;
    // The model's extent on the screen; the columns stand outside it where the view has room.
    std::optional<ScreenBox> model;
};

// Lays labels out as on an atlas plate: each goes to the column on the side of the view nearer its
// anchor, boxes right-aligned beside the model on the left and left-aligned on the right, each as
// close to its anchor's height as the others allow, in the anchors' top-to-bottom order so that the
// leaders of a column do not cross. No two boxes overlap. A column taller than the view hands the
// labels nearest the middle to the other column while it has room; what still does not fit is left
// unplaced, the labels made last first, and so is a box larger than the view. The answer has one
// placement per request, in order.
std::vector<LabelPlacement> LayOutLabels(std::span<const LabelRequest> requests,
                                         const LabelLayoutOptions& options);

// Whether a and b overlap or come closer than half of spacing; boxes that only share an edge do not
// overlap.
bool Overlap(const ScreenBox& a, const ScreenBox& b, float spacing = 0.0f);

} // namespace torsanel
