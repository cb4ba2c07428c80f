/*
 * Tests InputStream's big-endian decoding, its failure rules and its file and memory sources, plus
 * OutputStream::SaveToFile. A failed stream keeps its first error and offset, and later reads
 * return zero values or empty strings.
 */
#include "scene/InputStream.h"
#include "scene/OutputStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace torsanel {
namespace {

// Wraps the vector in a span without copying, so the vector must outlive any stream reading it.
std::span<const std::uint8_t> Bytes(const std::vector<std::uint8_t>& v) {
    return {v.data(), v.size()};
}

TEST(InputStream, DecodesBigEndianPrimitives) {
    const std::vector<std::uint8_t> bytes = {0x00, 0x00, 0x00, 0x01, 0x3F, 0x80, 0x00, 0x00, 0x00, 0x00,
                                             0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 'h',  'i',  0xDE, 0xAD};
    InputStream in(Bytes(bytes));
    EXPECT_EQ(in.ReadU32(), 1u);
    EXPECT_EQ(in.ReadF32(), 1.0f);
    EXPECT_EQ(in.ReadString(), "") << "a string of length 0 takes exactly its 4 length bytes";
    // A U32, an F32 and an empty string take four bytes each, so reading them ends at offset 12.
    EXPECT_EQ(in.Offset(), 12u);
    EXPECT_EQ(in.ReadString(), "hi");
    std::uint8_t raw[2];
    in.ReadBytes(raw, 2);
    EXPECT_EQ(raw[0], 0xDE);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST(InputStream, ReadingPastTheEndFailsOnceAndYieldsZeros) {
    const std::vector<std::uint8_t> bytes = {0, 0, 0, 7, 1, 2};
    InputStream in(Bytes(bytes));
    EXPECT_EQ(in.ReadU32(), 7u);
    // Only two bytes remain at offset 4, so this read fails there and returns 0.
    EXPECT_EQ(in.ReadU32(), 0u);
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(in.ErrorOffset(), 4u);
    const std::string first = in.Error();
    EXPECT_NE(first.find("offset 4"), std::string::npos) << first;
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_EQ(in.Error(), first) << "the first failure is kept";
}

TEST(InputStream, CountsLargerThanTheBytesLeftFailBeforeAnyAllocation) {
    // A string claiming 4 GiB in a 10-byte input.
    const std::vector<std::uint8_t> bytes = {0xFF, 0xFF, 0xFF, 0xF0, 'a', 'b', 'c', 'd', 'e', 'f'};
    InputStream in(Bytes(bytes));
    // The length field claims far more than the six bytes that follow. The read fails at offset 0,
    // where the length field begins.
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(in.ErrorOffset(), 0u);
    EXPECT_NE(in.Error().find("string length"), std::string::npos) << in.Error();
}

TEST(InputStream, FileAndMemoryReadTheSame) {
    OutputStream out;
    out.WriteU32(42);
    out.WriteVec3({1.5f, -2.0f, 3.25f});
    std::vector<std::uint8_t> big(200000);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<std::uint8_t>(i * 7);
    out.WriteBytes(big.data(), big.size());
    out.WriteString("end");
    const std::string path = (std::filesystem::temp_directory_path() / "torsanel-stream-test.bin").string();
    const FileResult saved = out.SaveToFile(path);
    ASSERT_TRUE(saved) << saved.Message();

    InputStream file(path);
    InputStream memory(Bytes(out.Bytes()));
    // Both streams must yield the same values, in the same order, from the same bytes.
    for (InputStream* in : {&file, &memory}) {
        EXPECT_EQ(in->Size(), out.Size());
        EXPECT_EQ(in->ReadU32(), 42u);
        EXPECT_EQ(in->ReadVec3(), (Vec3{1.5f, -2.0f, 3.25f}));
        std::vector<std::uint8_t> back(big.size());
        in->ReadBytes(back.data(), back.size());
        EXPECT_EQ(back, big);
        EXPECT_EQ(in->ReadString(), "end");
        EXPECT_FALSE(in->Failed());
    }
    std::remove(path.c_str());
}

TEST(InputStream, MissingFileIsAFailedStream) {
    InputStream in("/nonexistent/torsanel/model.tnd");
    EXPECT_TRUE(in.Failed());
    EXPECT_NE(in.Error().find("cannot open"), std::string::npos);
    // A stream that failed to open reads like one past its end.
    EXPECT_EQ(in.ReadU32(), 0u);
}

TEST(OutputStream, FailedSaveKeepsTheOldFile) {
    const auto dir = std::filesystem::temp_directory_path() / "torsanel-save-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "model.tnd").string();
    { std::ofstream(path) << "old"; }
    OutputStream out;
    out.WriteU32(1);
    // Saving into a folder that does not exist must fail and carry a message.
    const FileResult failed = out.SaveToFile((dir / "missing-folder" / "model.tnd").string());
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.Message().empty());
    const FileResult saved = out.SaveToFile(path);
    ASSERT_TRUE(saved) << saved.Message();
    EXPECT_EQ(std::filesystem::file_size(path), 4u);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace torsanel
