#pragma once

#include "section/SectionFrames.h"

class QPainter;
class QRect;
class QString;

namespace torsanel {

// Draws over the section: the side letters at the middle of each edge of area and the readout (lines
// separated by newlines) in its top right corner, each on a pale plate so it reads over any fill.
void DrawSectionOverlay(QPainter& painter, const QRect& area, const SideLetters& letters,
                        const QString& readout);

} // namespace torsanel
