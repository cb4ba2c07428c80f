#pragma once

#include <cstdint>

namespace torsanel {

class ISceneNode;

// A fingerprint of what a frame of root shows besides the camera: every structure's visible and
// see-through flags and highlight, and the section marker's state. Equal keys, equal pictures from the same
// view.
std::uint64_t PictureKey(ISceneNode& root);

} // namespace torsanel
