#pragma once

#include <cstdint>
#include <memory>

namespace torsanel {

class InputStream;
class ISceneNode;

// Reads the records of one node type. One stateless instance per type lives for the whole process.
class ISceneNodeType {
  public:
    // Reads the rest of a record (id, children, body) after its type id; parent becomes the node's parent.
    virtual std::unique_ptr<ISceneNode> CreateNode(InputStream& in, ISceneNode* parent) const = 0;
    virtual std::uint32_t GetTypeId() const = 0;

  protected:
    ~ISceneNodeType() = default;
};

// Declares the stateless type class that reads records of NodeClass under type id Id.
#define TORSANEL_SCENE_NODE_TYPE(TypeClass, NodeClass, Id)                                                   \
    class TypeClass final : public ISceneNodeType {                                                          \
      public:                                                                                                \
        std::unique_ptr<ISceneNode> CreateNode(InputStream& in, ISceneNode* parent) const override {         \
            return std::make_unique<NodeClass>(in, parent);                                                  \
        }                                                                                                    \
        std::uint32_t GetTypeId() const override { return Id; }                                              \
    };

} // namespace torsanel
