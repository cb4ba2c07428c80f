#pragma once

namespace torsanel {

class HorizontalSplitSizeable;

// Told of every ratio a horizontal split is given, by a drag or by the program.
class ISplitObserver {
  public:
    virtual void OnSplitChanged(HorizontalSplitSizeable* split, float ratio) = 0;

  protected:
    ~ISplitObserver() = default;
};

} // namespace torsanel
