/*
 * Compares two view cameras part by part: an absent part matches only an absent one, and rotations
 * compare exactly, component by component.
 */
#include "viewfile/ViewFile.h"

namespace torsanel {

bool operator==(const ViewCamera& a, const ViewCamera& b) {
    const auto same = [](const Quaternion& p, const Quaternion& q) {
        return p.w == q.w && p.x == q.x && p.y == q.y && p.z == q.z;
    };
    const bool rotations =
        a.rotation.has_value() == b.rotation.has_value() && (!a.rotation || same(*a.rotation, *b.rotation));
    return a.centre == b.centre && a.distance == b.distance && rotations;
}

} // namespace torsanel
