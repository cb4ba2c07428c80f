/*
 * Passes one rectangle unchanged to each child, in the order they were added.
 */
#include "layout/GroupSizeable.h"

namespace torsanel {

void GroupSizeable::SetRect(const LayoutRect& r) {
    for (ISizeable* child : children_)
        child->SetRect(r);
}

} // namespace torsanel
