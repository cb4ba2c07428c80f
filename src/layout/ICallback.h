#pragma once

#include <cstdint>

namespace torsanel {

class BitmapButton;

// The owner of bitmap buttons: told when a click completes inside one of them. Owners tell their
// buttons apart by the button pointer.
class ICallback {
  public:
    virtual void OnButtonClicked(BitmapButton* button, std::uint32_t cookie) = 0;

  protected:
    ~ICallback() = default;
};

} // namespace torsanel
