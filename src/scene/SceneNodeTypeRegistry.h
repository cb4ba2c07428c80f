#pragma once

#include <cstdint>
#include <memory>

namespace torsanel {

class InputStream;
class ISceneNode;
class ISceneNodeType;

// Stores type under the id its GetTypeId answers; a later registration of an id replaces the earlier.
void RegisterSceneNodeType(const ISceneNodeType& type);
// The type registered under id, or null.
const ISceneNodeType* FindSceneNodeType(std::uint32_t id);
// Registers the nine node types that need no graphics (every type but 8, the mesh).
void RegisterBaseSceneNodeTypes();
// Registers a mesh reader under type 8 that keeps the mesh data only, for tools and tests that read
// models without OpenGL.
void RegisterPlainMeshSceneNodeType();

// Reads one node record: its type id, then whatever the registered type reads. Answers null with the
// stream failed when the type is unknown or the record is nested too deep.
std::unique_ptr<ISceneNode> ReadSceneNode(InputStream& in, ISceneNode* parent);

} // namespace torsanel
