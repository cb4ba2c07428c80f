#pragma once

namespace torsanel {

class SplitSizeable;

// Told of every ratio a split is given, by a drag or by the program.
class ISplitObserver {
  public:
    virtual void OnSplitChanged(SplitSizeable* split, float ratio) = 0;

  protected:
    ~ISplitObserver() = default;
};

} // namespace torsanel
