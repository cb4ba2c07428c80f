/*
 * Feeds the model reader malformed and looping byte streams built with OutputStream and the
 * fixture writers. Each read must either fail with an error naming the file, the byte offset and a
 * reason, or load with the bad references dropped. Records are 12-byte headers of type, id and
 * child count; children follow their header, and a node's body follows its children, which is what
 * the expected offsets add up. The cycle tests then draw, bound and describe what loaded, so each
 * of those walks must return for the checks to run.
 */
#include "ModelFixtures.h"

#include "scene/MeshShapeSceneNode.h"
#include "scene/ModelReader.h"
#include "scene/OutputStream.h"
#include "scene/ProxySceneNode.h"
#include "scene/RenderContext.h"
#include "scene/SceneNodeTypeRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace torsanel {
namespace {

class BadInput : public ::testing::Test {
  protected:
    void SetUp() override { test::RegisterPlainTypes(); }
    static ModelReadResult Read(const std::vector<std::uint8_t>& bytes) {
        return ReadModelBytes({bytes.data(), bytes.size()}, "bad.tnd");
    }
};

TEST_F(BadInput, EveryTruncatedLengthFailsCleanly) {
    const std::vector<std::uint8_t> bytes = test::FullModelBytes();
    // Every prefix shorter than the full file, from zero bytes up, must fail with an error that
    // begins with the file name and an offset. The full file must still read.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const ModelReadResult model = ReadModelBytes({bytes.data(), length}, "cut.tnd");
        ASSERT_FALSE(model) << "length " << length;
        ASSERT_EQ(model.error.rfind("cut.tnd: offset ", 0), 0u) << model.error;
    }
    EXPECT_TRUE(Read(bytes));
}

// One malformed file: a label for messages, the writer that builds it, the byte offset the error
// must name, and a substring its reason must contain.
struct Corruption {
    const char* what;
    std::function<void(OutputStream&)> write;
    std::uint64_t offset;
    const char* reason;
};

// A root holding one mesh with the given body.
void RootWithMesh(OutputStream& out, const std::function<void(OutputStream&)>& body) {
    // The root has id 1 and one child, and the mesh header has id 0 and no children, so the mesh
    // body starts at offset 24.
    test::WriteHeader(out, 1, 1, 1);
    test::WriteHeader(out, 8, 0, 0);
    body(out);
}

// There are three positions, so any triangle index of 3 or more is out of range.
const std::vector<Vec3> kTriangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

TEST_F(BadInput, CorruptRecordsNameTheOffsetAndReason) {
    // The expected offsets count bytes after the 24 header bytes. A mesh body holds a 4-byte
    // triangle count, 2 bytes per index, a 4-byte position count and 12 bytes per position. The
    // second position of a one-triangle mesh therefore starts at 24 + 10 + 4 + 12.
    const std::vector<Corruption> cases = {
        {"unknown type",
         [](OutputStream& o) { test::WriteHeader(o, 1, 1, 1), test::WriteHeader(o, 99, 0, 0); }, 12,
         "unknown node type 99"},
        {"child count beyond the file", [](OutputStream& o) { test::WriteHeader(o, 1, 0, 0x7FFFFFFF); }, 8,
         "child count"},
        {"triangle count beyond the file",
         [](OutputStream& o) { RootWithMesh(o, [](OutputStream& m) { m.WriteU32(1000000); }); }, 24,
         "triangle count"},
        {"position index out of range",
         [](OutputStream& o) {
             // Index 3 is the third index of triangle 0. It sits two 2-byte indices past the
             // triangle count, hence 24 + 4 + 4.
             RootWithMesh(o, [](OutputStream& m) { test::WriteMeshBody(m, {0, 1, 3}, kTriangle); });
         },
         24 + 4 + 4, "position index 3 of triangle 0 is not below 3"},
        {"texture triangle count neither 0 nor the triangle count",
         [](OutputStream& o) {
             RootWithMesh(o, [](OutputStream& m) {
                 // There are two triangles but one texture triangle. The error points at the
                 // texture triangle count, after 12 index bytes, the 4-byte position count and 36
                 // bytes of positions.
                 test::WriteMeshBody(m, {0, 1, 2, 0, 2, 1}, kTriangle, 1);
             });
         },
         24 + 4 + 12 + 4 + 36, "texture triangle count 1 is neither 0 nor the triangle count 2"},
        {"position not finite",
         [](OutputStream& o) {
             RootWithMesh(o, [](OutputStream& m) {
                 test::WriteMeshBody(m, {0, 1, 2}, {{0, 0, 0}, {1, std::nanf(""), 0}, {0, 1, 0}});
             });
         },
         24 + 10 + 4 + 12, "position 1 is not a finite number"},
        {"position not finite within a long list",
         [](OutputStream& o) {
             RootWithMesh(o, [](OutputStream& m) {
                 std::vector<Vec3> positions(40, Vec3{1, 2, 3});
                 // Position 29 of 40 starts 29 * 12 bytes into the position list.
                 positions[29].y = -std::numeric_limits<float>::infinity();
                 test::WriteMeshBody(m, {0, 1, 2}, positions);
             });
         },
         24 + 10 + 4 + 12 * 29, "position 29 is not a finite number"},
        {"position index out of range within a long list",
         [](OutputStream& o) {
             RootWithMesh(o, [](OutputStream& m) {
                 std::vector<std::uint16_t> indices(60, 1);
                 // Sixty indices make 20 triangles. Index 47 is the last index of triangle 15,
                 // since 47 = 15 * 3 + 2, and it sits 2 * 47 bytes into the index list.
                 indices[47] = 3;
                 test::WriteMeshBody(m, indices, kTriangle);
             });
         },
         24 + 4 + 2 * 47, "position index 3 of triangle 15 is not below 3"},
        {"texture coordinate not finite",
         [](OutputStream& o) {
             RootWithMesh(o, [](OutputStream& m) {
                 // The body is written by hand to reach the texture coordinates: 10 bytes of
                 // triangles, 40 of positions, 10 of texture triangles and a 4-byte coordinate
                 // count. The 8 bytes of coordinate 0 then put the bad coordinate at the expected
                 // offset.
                 m.WriteU32(1);
                 m.WriteBytes("\0\0\0\1\0\2", 6);
                 m.WriteU32(3);
                 for (const Vec3& p : kTriangle)
                     m.WriteVec3(p);
                 m.WriteU32(1);
                 m.WriteBytes("\0\0\0\1\0\2", 6);
                 m.WriteU32(3);
                 m.WriteVec2({0, 0});
                 m.WriteVec2({0.5f, std::numeric_limits<float>::infinity()});
                 m.WriteVec2({1, 0});
                 m.WriteVec3({0, 0, 0});
                 m.WriteVec3({1, 1, 1});
             });
         },
         24 + 10 + 40 + 10 + 4 + 8, "texture coordinate 1 is not a finite number"},
        {"texture size overflows",
         [](OutputStream& o) {
             // A type 9 header is followed by 3 bytes, so the first dimension field starts at 12 +
             // 3 = 15. The message must show both written dimensions.
             test::WriteHeader(o, 9, 0, 0);
             o.WriteBytes("\1\2\3", 3);
             o.WriteU32(0xFFFFFFFF);
             o.WriteU32(0xFFFFFFFF);
         },
         15, "texture of 4294967295 x 4294967295 pixels"},
        {"string length beyond the file",
         [](OutputStream& o) {
             // A type 6 record begins with its name, so the oversized length sits right after the
             // header, at offset 12.
             test::WriteHeader(o, 6, 0, 0);
             o.WriteU32(0xFFFFFFF0);
         },
         12, "string length"},
        {"member count beyond the file",
         [](OutputStream& o) {
             // Five members are claimed, and none follow.
             test::WriteHeader(o, 4, 0, 0);
             o.WriteU32(5);
         },
         12, "member count"},
        {"nesting too deep",
         [](OutputStream& o) {
             // Each of the 300 nested nodes has a falling id and holds one child. The header at
             // index 256 starts at 256 * 12, which is where the depth limit must stop the read.
             for (int i = 0; i < 300; ++i)
                 test::WriteHeader(o, 2, 300 - i, 1);
             test::WriteHeader(o, 2, 0, 0);
         },
         256 * 12, "nested deeper than 256"},
        {"empty file", [](OutputStream&) {}, 0, "empty"},
    };
    for (const Corruption& c : cases) {
        OutputStream out;
        c.write(out);
        const ModelReadResult model = Read(out.Bytes());
        EXPECT_FALSE(model) << c.what;
        // Each error must start with the file name and offset, and the reason may appear anywhere
        // after them.
        const std::string expected = "bad.tnd: offset " + std::to_string(c.offset) + ": ";
        EXPECT_EQ(model.error.rfind(expected, 0), 0u) << c.what << ": " << model.error;
        EXPECT_NE(model.error.find(c.reason), std::string::npos) << c.what << ": " << model.error;
    }
}

// Reads a hand-made file that must load, and checks that drawing it and asking its bounds end.
ModelReadResult ReadAndTraverse(const OutputStream& out) {
    ModelReadResult model = ReadModelBytes({out.Bytes().data(), out.Size()}, "cycle.tnd");
    // A failed read is returned before any walk, for the caller to report.
    if (!model)
        return model;
    test::RecordingCalls calls;
    RenderContext frame(Identity(), ModeDraw, &calls);
    model.root->Traverse(frame);
    RenderContext query(Identity(), ModeDraw);
    model.root->GetBounds(query);
    model.root->Describe();
    return model;
}

TEST_F(BadInput, ProxyCyclesAreCut) {
    {
        // A proxy whose target is itself.
        OutputStream out;
        // The root has id 1 and holds one proxy, id 0, whose target names id 0, the proxy itself.
        test::WriteHeader(out, 1, 1, 1);
        test::WriteHeader(out, 3, 0, 0);
        out.WriteU32(0);
        ModelReadResult model = ReadAndTraverse(out);
        ASSERT_TRUE(model) << model.error;
        EXPECT_EQ(dynamic_cast<ProxySceneNode&>(*model.root->GetChild(0)).GetTarget(), nullptr);
    }
    {
        // A proxy whose target is its own grandparent.
        OutputStream out;
        // The chain is root 3, then transform 2, proxy 1 and plain node 0. Because bodies follow
        // children, the proxy's target comes after its child and the transform's four vectors come
        // last.
        test::WriteHeader(out, 1, 3, 1);
        test::WriteHeader(out, 7, 2, 1); // transform, id 2
        test::WriteHeader(out, 3, 1, 1); // proxy, id 1, with one child
        test::WriteHeader(out, 2, 0, 0); // its child
        out.WriteU32(2);                 // proxy target: the transform above it
        for (int i = 0; i < 4; ++i)
            out.WriteVec3({i == 0 ? 1.0f : 0, i == 1 ? 1.0f : 0, i == 2 ? 1.0f : 0});
        ModelReadResult model = ReadAndTraverse(out);
        ASSERT_TRUE(model) << model.error;
        EXPECT_EQ(dynamic_cast<ProxySceneNode&>(*model.root->GetChild(0)->GetChild(0)).GetTarget(), nullptr);
    }
    {
        // Two proxies in each other's targets: A -> transform holding B, B -> transform holding A.
        OutputStream out;
        const auto identityBody = [&out] {
            for (int i = 0; i < 4; ++i)
                out.WriteVec3({i == 0 ? 1.0f : 0, i == 1 ? 1.0f : 0, i == 2 ? 1.0f : 0});
        };
        // Root id 4 holds transform 1, which holds proxy A (id 0) targeting 3, and transform 3,
        // which holds proxy B (id 2) targeting 1. Each proxy's target therefore holds the other
        // proxy.
        test::WriteHeader(out, 1, 4, 2);
        test::WriteHeader(out, 7, 1, 1); // transform 1 holds proxy A
        test::WriteHeader(out, 3, 0, 0);
        out.WriteU32(3);
        identityBody();
        test::WriteHeader(out, 7, 3, 1); // transform 3 holds proxy B
        test::WriteHeader(out, 3, 2, 0);
        out.WriteU32(1);
        identityBody();
        ModelReadResult model = ReadAndTraverse(out);
        ASSERT_TRUE(model) << model.error;
        auto& a = dynamic_cast<ProxySceneNode&>(*model.root->GetChild(0)->GetChild(0));
        auto& b = dynamic_cast<ProxySceneNode&>(*model.root->GetChild(1)->GetChild(0));
        // Either proxy may be the one cut, so the test asks for at least one cut reference and at
        // least one kept reference.
        EXPECT_TRUE(a.GetTarget() == nullptr || b.GetTarget() == nullptr) << "the cycle is cut";
        EXPECT_TRUE(a.GetTarget() != nullptr || b.GetTarget() != nullptr) << "only one reference is cut";
    }
}

TEST_F(BadInput, ChoiceCyclesAndWrongKindsCountAsAbsent) {
    // Choices 0 and 1 name each other, choice 2 names itself; render nodes name them, and one names
    // a mesh as its material and a choice as its shape.
    OutputStream out;
    // Root id 7 has seven children: choices 0, 1 and 2, mesh 3, and render nodes 4 to 6. Each
    // choice body is a member count of 1 followed by the member id.
    test::WriteHeader(out, 1, 7, 7);
    test::WriteHeader(out, 5, 0, 0);
    out.WriteU32(1);
    out.WriteU32(1);
    test::WriteHeader(out, 5, 1, 0);
    out.WriteU32(1);
    out.WriteU32(0);
    test::WriteHeader(out, 5, 2, 0);
    out.WriteU32(1);
    out.WriteU32(2);
    test::WriteHeader(out, 8, 3, 0);
    test::WriteMeshBody(out, {0, 1, 2}, kTriangle);
    const auto render = [&out](std::uint32_t id, const char* name, std::uint32_t material,
                               std::uint32_t shape) {
        test::WriteHeader(out, 6, id, 0);
        out.WriteString(name);
        out.WriteU32(material);
        out.WriteU32(shape);
    };
    // A's material is choice 0, caught in the 0 to 1 loop, and B's is the self-naming choice 2. C
    // names mesh 3 as its material and choice 0 as its shape.
    render(4, "A", 0, 3);
    render(5, "B", 2, 3);
    render(6, "C", 3, 0);
    ModelReadResult model = ReadAndTraverse(out);
    ASSERT_TRUE(model) << model.error;
    for (const char* name : {"A", "B", "C"}) {
        EXPECT_EQ(test::FindRender(*model.root, name)->GetMaterial(), nullptr) << name;
    }
    // A's shape is the mesh, a valid reference, and it must survive.
    EXPECT_NE(test::FindRender(*model.root, "A")->GetShape(), nullptr);
    EXPECT_EQ(test::FindRender(*model.root, "C")->GetShape(), nullptr);
}

TEST_F(BadInput, ShapeLeadingBackToItsRenderNodeIsCut) {
    // A mesh whose child is a render node drawing that same mesh.
    OutputStream out;
    // The chain is root 2, then mesh 1, then render node "Loop" with id 0. Loop's material 7 names
    // no node, and its shape 1 is its own parent mesh.
    test::WriteHeader(out, 1, 2, 1);
    test::WriteHeader(out, 8, 1, 1);
    test::WriteHeader(out, 6, 0, 0);
    out.WriteString("Loop");
    out.WriteU32(7);
    out.WriteU32(1);
    test::WriteMeshBody(out, {0, 1, 2}, kTriangle);
    ModelReadResult model = ReadAndTraverse(out);
    ASSERT_TRUE(model) << model.error;
    EXPECT_EQ(test::FindRender(*model.root, "Loop")->GetShape(), nullptr);
}

TEST_F(BadInput, LongProxyChainsAreCutBeforeTheyExhaustTheStack) {
    // 5,000 proxies each naming the next: drawing the first would recurse 5,000 deep.
    constexpr std::uint32_t kCount = 5000;
    OutputStream out;
    // Each proxy i is a direct child of the root and targets i + 1. The last one targets kCount +
    // 10, an id no node has.
    test::WriteHeader(out, 1, kCount, kCount);
    for (std::uint32_t i = 0; i < kCount; ++i) {
        test::WriteHeader(out, 3, i, 0);
        out.WriteU32(i + 1 < kCount ? i + 1 : kCount + 10);
    }
    ModelReadResult model = ReadAndTraverse(out);
    ASSERT_TRUE(model) << model.error;
    int cut = 0;
    // Cutting any one link is enough, so the test counts cut targets among all but the last proxy
    // and asks for at least one.
    for (std::uint32_t i = 0; i + 1 < kCount; ++i) {
        if (!dynamic_cast<ProxySceneNode&>(*model.root->GetChild(i)).GetTarget())
            ++cut;
    }
    EXPECT_GT(cut, 0);
}

} // namespace
} // namespace torsanel
