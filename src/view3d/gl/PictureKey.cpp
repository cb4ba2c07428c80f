/*
 * Folds the state of every render node and section marker into one 64-bit key, in walk order. The
 * bytes of each value are mixed in with an xor followed by a multiply, so the key changes with the
 * values and with the order of the nodes. Nodes of other kinds add nothing.
 */
#include "view3d/gl/PictureKey.h"

#include "scene/RenderSceneNode.h"
#include "scene/SceneWalk.h"
#include "view3d/gl/SectionViewShapeNode.h"

#include <cstring>

namespace torsanel {

namespace {

// Each byte is xored into the key, which is then multiplied by a fixed constant, wrapping modulo
// 2^64.
void Mix(std::uint64_t& key, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        key = (key ^ bytes[i]) * 0x100000001B3ull;
}

} // namespace

std::uint64_t PictureKey(ISceneNode& root) {
    std::uint64_t key = 0xCBF29CE484222325ull;
    for (ISceneNode* node : AllNodes(root)) {
        if (auto* render = dynamic_cast<RenderSceneNode*>(node)) {
            // Booleans become 0 or 1 so that only their truth enters the key, while flags enters
            // as it is.
            const std::uint32_t state[3] = {render->visible ? 1u : 0u, render->seeThrough ? 1u : 0u,
                                            render->flags};
            Mix(key, state, sizeof state);
        } else if (auto* marker = dynamic_cast<SectionViewShapeNode*>(node)) {
            // A hidden marker's size draws nothing: the section view gets its size while the window is
            // shown, and a picture drawn ahead must still stand then.
            const int shape[3] = {marker->shown ? 1 : 0, marker->shown ? marker->halfWidth : 0,
                                  marker->shown ? marker->halfHeight : 0};
            Mix(key, shape, sizeof shape);
            const SectionViewState& state = marker->State();
            // The plane's three axes, its origin and the zoom are mixed even while the marker is
            // hidden, so moving the plane then still changes the key.
            const float plane[13] = {state.plane.u.x,
                                     state.plane.u.y,
                                     state.plane.u.z,
                                     state.plane.v.x,
                                     state.plane.v.y,
                                     state.plane.v.z,
                                     state.plane.normal.x,
                                     state.plane.normal.y,
                                     state.plane.normal.z,
                                     state.plane.origin.x,
                                     state.plane.origin.y,
                                     state.plane.origin.z,
                                     state.zoom};
            Mix(key, plane, sizeof plane);
        }
    }
    return key;
}

} // namespace torsanel
