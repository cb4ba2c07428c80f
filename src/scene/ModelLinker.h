#pragma once

namespace torsanel {

class ISceneNode;

// Resolves every id reference of a model (Link on the root with itself) and then cuts each reference
// that drawing would follow for ever, or so deep that it could exhaust the stack: a proxy whose target
// leads back to the proxy, a render node whose shape leads back to the render node.
void LinkModel(ISceneNode& root);

// Only the cutting pass; LinkModel runs it. Answers how many references were cut.
int CutReferenceCycles(ISceneNode& root);

} // namespace torsanel
