#pragma once

#include <QImage>

namespace torsanel {

// How far apart the outlines of what two pictures show over the same background lie: the largest
// distance, in pixels, from a point on either outline to the nearest point on the other (their
// Hausdorff distance). A pixel shows something where it differs from background.
double SilhouetteDistance(const QImage& a, const QImage& b, const QImage& background);

} // namespace torsanel
