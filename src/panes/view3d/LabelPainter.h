#pragma once

#include "scene/math/BoundingBox.h"
#include "view3d/core/LabelLayout.h"
#include "view3d/core/ScreenProjection.h"

#include <QString>

#include <optional>
#include <span>

class QFont;
class QPainter;

namespace torsanel {

// A name pinned to the model, as the 3D view draws it.
struct ViewLabel {
    QString text;
    // In model coordinates.
    Vec3 anchor;
};

// Paints labels over a picture of the 3D view: for each label whose anchor lies in front of the eye
// and within the picture, a dot on the anchor, a leader and the name in a box, laid out as
// LayOutLabels places them (clear of the model's extent on the screen when given). perspective is in
// the painter's logical pixels; a painter scaled up, as for a picture larger than the view, draws
// the same labels larger, and text stays sharp at any device pixel ratio. Answers how many were
// drawn.
int PaintLabels(QPainter& painter, std::span<const ViewLabel> labels, const ViewPerspective& perspective,
                std::optional<ScreenBox> model, const QFont& font);

// The model's extent on the screen: the projection of the box's corners; none for an empty box or one
// that reaches behind the eye.
std::optional<ScreenBox> ScreenExtent(const BoundingBox& box, const ViewPerspective& perspective);

} // namespace torsanel
