#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace torsanel {

class ISceneNode;

// The root of a whole, linked model, or an error naming the file, the byte offset and the reason.
struct ModelReadResult {
    std::unique_ptr<ISceneNode> root;
    std::string error;

    explicit operator bool() const { return root != nullptr; }
};

// Reads a model file through the registered node types and links it. On any fault nothing of the
// graph is handed on.
ModelReadResult ReadModelFile(const std::string& path);
// The same over bytes in memory; name stands for the file in messages.
ModelReadResult ReadModelBytes(std::span<const std::uint8_t> bytes, const std::string& name);

} // namespace torsanel
