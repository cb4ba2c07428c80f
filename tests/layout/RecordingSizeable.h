#pragma once

#include "layout/ISizeable.h"

#include <ostream>
#include <vector>

namespace torsanel {

// A leaf that only remembers what it was given, and in which order among its siblings.
class RecordingSizeable : public ISizeable {
  public:
    explicit RecordingSizeable(std::vector<const RecordingSizeable*>* order = nullptr) : order_(order) {}

    void SetRect(const LayoutRect& r) override {
        rect = r;
        ++calls;
        if (order_)
            order_->push_back(this);
    }

    int calls = 0;

  private:
    std::vector<const RecordingSizeable*>* order_;
};

inline std::ostream& operator<<(std::ostream& out, const LayoutRect& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

} // namespace torsanel
