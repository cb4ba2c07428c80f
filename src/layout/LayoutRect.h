#pragma once

namespace torsanel {

// A rectangle as the layout hands it around. Right and bottom lie just outside it, and nothing keeps
// right >= left or bottom >= top: an empty or inverted rectangle hides its window.
struct LayoutRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const LayoutRect&) const = default;
};

} // namespace torsanel
