#pragma once

namespace torsanel {

class ISceneNode;

// Resolves every id reference of a model (Link on the root with itself) and then cuts each reference
// that drawing would follow for ever, or so deep that it could exhaust the stack: one reference of
// every cycle of proxies' targets, render nodes' shapes, children and collection members, wherever
// a walk would enter it.
void LinkModel(ISceneNode& root);

// Only the cutting pass; LinkModel runs it. Answers how many references were cut.
int CutReferenceCycles(ISceneNode& root);

} // namespace torsanel
