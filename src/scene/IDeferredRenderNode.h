#pragma once

namespace torsanel {

class RenderContext;

// Something drawn after all opaque geometry of a traversal, when the root runs the deferred pass.
class IDeferredRenderNode {
  public:
    virtual void RenderDeferred(RenderContext& context) = 0;

  protected:
    ~IDeferredRenderNode() = default;
};

} // namespace torsanel
