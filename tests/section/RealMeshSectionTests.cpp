// Real anatomy (BodyParts3D meshes from the shared data folder) cut transversely: the cut of a
// closed surface must come out as closed curves.
#include "support/SectionFixtures.h"

#include "scene/math/ModelFrame.h"
#include "section/MeshSectionNode.h"
#include "section/SectionFrames.h"
#include "section/SectionSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

namespace torsanel {
namespace {

using test::RecordingTarget;
using test::SectionScene;
using test::Transverse;

using Key = std::tuple<float, float, float>;

Key KeyOf(Vec3 p) {
    return {p.x, p.y, p.z};
}

// The mesh file of the given id, or an empty path when the shared data is not there.
std::filesystem::path MeshFile(const std::string& id) {
    const char* root = std::getenv("TORSANEL_SHARED_DATA");
    if (!root)
        return {};
    const std::filesystem::path path = std::filesystem::path(root) / "bodyparts3d" / "obj" / (id + ".obj");
    return std::filesystem::exists(path) ? path : std::filesystem::path();
}

// The "v" and "f" lines of an OBJ file, welded by position: the files split vertices along normal
// seams, which would open the surface there.
MeshData ReadWelded(const std::filesystem::path& path) {
    MeshData mesh;
    std::vector<std::uint16_t> welded; // file vertex -> mesh position
    std::map<Key, std::uint16_t> index;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        if (tag == "v") {
            Vec3 p;
            words >> p.x >> p.y >> p.z;
            const auto [at, added] =
                index.try_emplace(KeyOf(p), static_cast<std::uint16_t>(mesh.positions.size()));
            if (added)
                mesh.positions.push_back(p);
            welded.push_back(at->second);
        } else if (tag == "f") {
            std::uint16_t corner[3];
            for (std::uint16_t& c : corner) {
                std::string word;
                words >> word;
                c = welded.at(std::stoul(word.substr(0, word.find('/'))) - 1);
            }
            mesh.triangles.push_back({corner[0], corner[1], corner[2]});
        }
    }
    return mesh;
}

struct Loops {
    int count = 0;
    double area = 0.0; // sum of the loops' enclosed areas in the xy plane
    bool allClosed = true;
};

// Walks the segments head to tail from each unvisited one.
Loops ChainHeadToTail(const std::vector<Vec3>& segments) {
    const std::size_t n = segments.size() / 2;
    std::map<Key, std::vector<std::size_t>> byStart;
    for (std::size_t i = 0; i < n; ++i)
        byStart[KeyOf(segments[2 * i])].push_back(i);
    std::vector<bool> used(n, false);
    Loops loops;
    for (std::size_t first = 0; first < n; ++first) {
        if (used[first])
            continue;
        double twiceArea = 0.0;
        std::size_t at = first;
        bool closed = false;
        while (!used[at]) {
            used[at] = true;
            const Vec3 a = segments[2 * at], b = segments[2 * at + 1];
            twiceArea += double{a.x} * double{b.y} - double{b.x} * double{a.y};
            const auto next = byStart.find(KeyOf(b));
            if (next == byStart.end() || next->second.size() != 1)
                break;
            at = next->second.front();
            closed = at == first;
        }
        loops.allClosed = loops.allClosed && closed;
        ++loops.count;
        loops.area += std::fabs(twiceArea) / 2.0;
    }
    return loops;
}

struct RealCase {
    const char* id;
    const char* name;
    float heightFraction; // where the plane cuts the mesh's height
    double minArea, maxArea;
};

TEST(RealMeshSection, TransverseCutsOfABoneAreClosedLoops) {
    const RealCase cases[] = {
        {"FJ3259", "left femur at mid-shaft", 0.5f, 300.0, 1000.0},
        {"FJ3162", "third lumbar vertebra through its middle", 0.5f, 1000.0, 4000.0},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = MeshFile(c.id);
        if (path.empty())
            GTEST_SKIP() << "shared data not found (TORSANEL_SHARED_DATA/bodyparts3d/obj/" << c.id
                         << ".obj): real meshes not tested";
        MeshData mesh = ReadWelded(path);
        ASSERT_GT(mesh.triangles.size(), 1000u);
        const BoundingBox box = test::BoundsOf(mesh.positions);
        const float height = box.min.z + (box.max.z - box.min.z) * c.heightFraction;

        SectionScene scene;
        scene.Add(c.id, std::move(mesh));
        SectionSet set;
        set.Rebuild(&scene.root, Transverse(height));
        ASSERT_EQ(set.Nodes().size(), 1u);
        const std::vector<Vec3>& segments =
            static_cast<const MeshSectionNode&>(*set.Nodes().front()).Segments();
        ASSERT_GE(segments.size(), 6u);

        std::map<Key, int> ends;
        for (const Vec3& p : segments) {
            EXPECT_NEAR(p.z, height, 1e-3f);
            ++ends[KeyOf(p)];
        }
        int notTwice = 0;
        for (const auto& [point, count] : ends)
            notTwice += count != 2;
        EXPECT_EQ(notTwice, 0) << "every end point is met exactly twice";

        const Loops loops = ChainHeadToTail(segments);
        EXPECT_TRUE(loops.allClosed) << loops.count << " chains";
        // Joined for filling, the same loops come out, every one closed.
        const SectionOutline& outline = static_cast<const MeshSectionNode&>(*set.Nodes().front()).Outline();
        EXPECT_EQ(static_cast<int>(outline.runs.size()), loops.count);
        for (const SectionOutline::Run& run : outline.runs)
            EXPECT_TRUE(run.closed);
        EXPECT_GT(loops.area, c.minArea);
        EXPECT_LT(loops.area, c.maxArea);
        std::printf("%s: %zu segments, %d loops, %.0f mm2\n", c.name, segments.size() / 2, loops.count,
                    loops.area);
    }
}

// The letters at the edges against real anatomy, in every orientation and with the switch off and on:
// of two structures, the one that lies towards a side of the body must lie towards the edge with that
// side's letter. BodyParts3D shares the model frame, so the liver's right lobe lies at -x.
TEST(RealMeshSection, SideLettersAgreeWithAnatomy) {
    struct Structure {
        const char* id;
        const char* name;
    };
    const Structure structures[] = {{"FJ2822", "liver segment VI"},
                                    {"FJ2564", "stomach"},
                                    {"FJ3178", "body of sternum"},
                                    {"FJ3173", "seventh thoracic vertebra"}};
    SectionScene scene;
    for (const Structure& s : structures) {
        const std::filesystem::path path = MeshFile(s.id);
        if (path.empty())
            GTEST_SKIP() << "shared data not found (TORSANEL_SHARED_DATA/bodyparts3d/obj/" << s.id
                         << ".obj): letters not checked against anatomy";
        MeshData mesh = ReadWelded(path);
        if (s.id == std::string("FJ2822")) {
            const Vec3 centre =
                (test::BoundsOf(mesh.positions).min + test::BoundsOf(mesh.positions).max) * 0.5f;
            EXPECT_GT(Dot(centre, model_frame::kRight), 50.0f)
                << "the liver's right lobe lies well to the body's right";
        }
        scene.Add(s.name, std::move(mesh));
    }

    struct Case {
        SectionOrientation orientation;
        Vec3 origin;
        const char* towards; // this structure lies towards side from the other one
        const char* from;
        char side;
    };
    const Case cases[] = {
        {SectionOrientation::Transverse, {0, 0, 1080}, "liver segment VI", "stomach", 'R'},
        {SectionOrientation::Coronal, {0, -120, 0}, "liver segment VI", "stomach", 'R'},
        {SectionOrientation::Transverse, {0, 0, 1200}, "body of sternum", "seventh thoracic vertebra", 'A'},
        {SectionOrientation::Sagittal, {0, 0, 0}, "body of sternum", "seventh thoracic vertebra", 'A'},
        {SectionOrientation::Sagittal, {0, 0, 0}, "body of sternum", "stomach", 'S'},
    };
    for (const Case& c : cases) {
        for (const bool radiological : {false, true}) {
            SCOPED_TRACE(std::string(OrientationName(c.orientation)) +
                         (radiological ? ", radiological" : "") + ": " + c.towards + " towards " + c.side);
            const SectionFrame frame = FrameFor(c.orientation, radiological);
            SectionPlane plane{frame.u, frame.v, frame.normal, c.origin};
            SectionSet set;
            set.Rebuild(&scene.root, plane);
            RecordingTarget target(2000, 2000);
            set.DrawAll(target, plane);
            // The mean pixel of each structure's outline.
            std::map<std::string, std::pair<double, double>> sum;
            std::map<std::string, int> count;
            for (const RecordingTarget::Line& line : target.lines) {
                auto& [x, y] = sum[line.node->Describe()];
                x += line.a.x + line.b.x;
                y += line.a.y + line.b.y;
                count[line.node->Describe()] += 2;
            }
            ASSERT_GT(count[c.towards], 0);
            ASSERT_GT(count[c.from], 0);
            const double dx = sum[c.towards].first / count[c.towards] - sum[c.from].first / count[c.from];
            const double dy = sum[c.towards].second / count[c.towards] - sum[c.from].second / count[c.from];
            const SideLetters letters = SideLettersFor(plane);
            if (c.side == letters.left || c.side == letters.right)
                EXPECT_EQ(dx < 0 ? letters.left : letters.right, c.side) << "dx " << dx;
            else if (c.side == letters.top || c.side == letters.bottom)
                EXPECT_EQ(dy < 0 ? letters.top : letters.bottom, c.side) << "dy " << dy;
            else
                ADD_FAILURE() << "no edge names " << c.side;
        }
    }
}

} // namespace
} // namespace torsanel
