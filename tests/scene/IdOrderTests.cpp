// Files whose ids are valid (every node's id above every id in its subtree) but not numbered in
// post-order, as our writer numbers them: look-ups must still find every node.
#include "ModelFixtures.h"

#include "scene/ISceneNode.h"
#include "scene/ModelReader.h"
#include "scene/OutputStream.h"
#include "scene/RenderContext.h"
#include "scene/SceneWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace torsanel {
namespace {

class IdOrder : public ::testing::Test {
  protected:
    void SetUp() override { test::RegisterPlainTypes(); }
    static ModelReadResult Read(const OutputStream& out) {
        return ReadModelBytes({out.Bytes().data(), out.Size()}, "ids.tnd");
    }
};

TEST_F(IdOrder, ReferenceIntoALaterSiblingsLowIdsResolves) {
    // root 100 { A 10 { mesh 5 }, B 20 { mesh 3, render 4 -> shape 3 } }: A's range 5..10 lies
    // above mesh 3, which is in B's subtree.
    OutputStream out;
    test::WriteHeader(out, 1, 100, 2);
    test::WriteHeader(out, 2, 10, 1);
    test::WriteHeader(out, 8, 5, 0);
    test::WriteMeshBody(out, {0, 1, 2}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    test::WriteHeader(out, 2, 20, 2);
    test::WriteHeader(out, 8, 3, 0);
    test::WriteMeshBody(out, {0, 1, 2}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    test::WriteHeader(out, 6, 4, 0);
    out.WriteString("B");
    out.WriteU32(99);
    out.WriteU32(3);
    ModelReadResult model = Read(out);
    ASSERT_TRUE(model) << model.error;
    ISceneNode& root = *model.root;
    ISceneNode* mesh3 = root.GetChild(1)->GetChild(0);
    EXPECT_EQ(root.FindById(root, 3), mesh3);
    EXPECT_EQ(test::FindRender(root, "B")->GetShape(), mesh3);
    for (std::uint32_t absent : {0u, 1u, 2u, 6u, 11u, 21u, 101u})
        EXPECT_EQ(root.FindById(root, absent), nullptr) << absent;
}

// A random tree of non-render nodes, numbered in a random order that keeps every id above its
// subtree's, with gaps between the ids.
struct RandomTree {
    std::vector<int> parent;
    std::vector<std::vector<int>> children;
    std::vector<std::uint32_t> id;

    RandomTree(std::mt19937& rng, int count) : parent(count, -1), children(count), id(count) {
        for (int i = 1; i < count; ++i) {
            parent[i] = std::uniform_int_distribution<int>(0, i - 1)(rng);
            children[parent[i]].push_back(i);
        }
        // Number any node whose children are all numbered, picked at random.
        std::vector<int> pending(count);
        std::vector<int> ready;
        for (int i = 0; i < count; ++i) {
            pending[i] = static_cast<int>(children[i].size());
            if (pending[i] == 0)
                ready.push_back(i);
        }
        std::uint32_t next = std::uniform_int_distribution<std::uint32_t>(0, 3)(rng);
        while (!ready.empty()) {
            const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, ready.size() - 1)(rng);
            const int node = ready[pick];
            ready.erase(ready.begin() + static_cast<std::ptrdiff_t>(pick));
            id[node] = next;
            next += 1 + std::uniform_int_distribution<std::uint32_t>(0, 2)(rng);
            if (node > 0 && --pending[parent[node]] == 0)
                ready.push_back(parent[node]);
        }
    }

    void Write(OutputStream& out, int node = 0) const {
        test::WriteHeader(out, node == 0 ? 1 : 2, id[node],
                          static_cast<std::uint32_t>(children[node].size()));
        for (int child : children[node])
            Write(out, child);
    }
};

TEST_F(IdOrder, EveryNodeOfARandomValidNumberingIsFound) {
    for (std::uint32_t seed = 0; seed < 500; ++seed) {
        std::mt19937 rng(seed);
        const RandomTree tree(rng, std::uniform_int_distribution<int>(1, 40)(rng));
        OutputStream out;
        tree.Write(out);
        ModelReadResult model = Read(out);
        ASSERT_TRUE(model) << model.error;
        ISceneNode& root = *model.root;
        std::map<std::uint32_t, ISceneNode*> byId;
        for (ISceneNode* node : AllNodes(root))
            byId[node->GetId()] = node;
        const std::uint32_t top = root.GetId() + 2;
        for (std::uint32_t id = 0; id <= top; ++id) {
            const auto it = byId.find(id);
            ISceneNode* expected = it == byId.end() ? nullptr : it->second;
            ASSERT_EQ(root.FindById(root, id), expected) << "seed " << seed << ", id " << id;
            ASSERT_EQ(FindNodeWithId(root, id), expected) << "seed " << seed << ", id " << id;
        }
    }
}

} // namespace
} // namespace torsanel
