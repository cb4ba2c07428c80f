/*
 * Reads and writes an RGB texture material whose record holds the node fields, the colour, the
 * width, the height, and then width x height x 3 pixel bytes. Drawing is empty here.
 */
#include "scene/RGBBitmapMaterialSceneNode.h"

#include "scene/InputStream.h"
#include "scene/OutputStream.h"

namespace torsanel {

RGBBitmapMaterialSceneNode::RGBBitmapMaterialSceneNode(InputStream& in, ISceneNode* parent)
    : IMaterialSceneNode(in, parent) {
    const std::uint64_t sizeAt = in.Offset();
    width_ = in.ReadU32();
    height_ = in.ReadU32();
    std::uint64_t bytes = 0;
    // The size is worked out in 64 bits with overflow checks and must fit in the input that is
    // left. For example, 4096 x 4096 needs 50331648 bytes. On failure, the error points at the
    // width and the texture stays empty.
    if (__builtin_mul_overflow(std::uint64_t{width_}, std::uint64_t{height_}, &bytes) ||
        __builtin_mul_overflow(bytes, std::uint64_t{3}, &bytes) || bytes > in.BytesLeft()) {
        in.FailAt(sizeAt, "texture of " + std::to_string(width_) + " x " + std::to_string(height_) +
                              " pixels does not fit in the " + std::to_string(in.BytesLeft()) +
                              " bytes left");
        width_ = height_ = 0;
        return;
    }
    pixels_.resize(bytes);
    in.ReadBytes(pixels_.data(), pixels_.size());
}

RGBBitmapMaterialSceneNode::RGBBitmapMaterialSceneNode(ISceneNode* parent, Color color, std::uint32_t width,
                                                       std::uint32_t height, std::vector<std::uint8_t> pixels)
    : IMaterialSceneNode(parent, color), width_(width), height_(height), pixels_(std::move(pixels)) {
    // Pads the given pixels with zeros or cuts them to exactly width x height x 3 bytes.
    pixels_.resize(std::size_t{width_} * height_ * 3);
}

void RGBBitmapMaterialSceneNode::Write(OutputStream& out) {
    ISceneNode::Write(out);
    WriteColor(out);
    out.WriteU32(width_);
    out.WriteU32(height_);
    out.WriteBytes(pixels_.data(), pixels_.size());
}

} // namespace torsanel
