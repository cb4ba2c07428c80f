// Label layout on the screen: no two boxes overlap, every leader runs from its structure's projected
// point to its box, columns keep to the nearer side and to the anchors' order; and the projection and
// ray casting that put the anchors on the screen and on the model.
#include "view3d/core/LabelLayout.h"
#include "view3d/core/MeshRayHit.h"
#include "view3d/core/ScreenProjection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace torsanel {
namespace {

struct LayoutCase {
    const char* what;
    float width, height;
    std::vector<LabelRequest> requests;
    std::optional<ScreenBox> model;
    // How many must be placed; -1: all.
    int placed = -1;
};

std::vector<LabelRequest> Cluster(ScreenPoint at, int count, float width = 90, float height = 18) {
    return std::vector<LabelRequest>(static_cast<std::size_t>(count), LabelRequest{at, width, height});
}

std::vector<LabelRequest> Spread(int count, float width, float height, float viewWidth, float viewHeight) {
    std::vector<LabelRequest> requests;
    for (int i = 0; i < count; ++i) {
        // A fixed scatter over the middle half of the view.
        const float fx = std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
        const float fy = std::fmod(static_cast<float>(i) * 0.414214f, 1.0f);
        requests.push_back({{viewWidth * (0.25f + 0.5f * fx), viewHeight * (0.25f + 0.5f * fy)},
                            width + static_cast<float>(i % 5) * 13.0f,
                            height});
    }
    return requests;
}

std::vector<LabelRequest> Concat(std::vector<LabelRequest> a, const std::vector<LabelRequest>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<LayoutCase>& Cases() {
    static const std::vector<LayoutCase> cases = {
        {"one label on the left", 800, 600, {{{300, 200}, 80, 18}}, std::nullopt},
        {"one label on the right", 800, 600, {{{500, 400}, 80, 18}}, std::nullopt},
        {"ten labels on one point", 800, 600, Cluster({350, 300}, 10), std::nullopt},
        {"clusters at the top and bottom edges", 800, 600,
         Concat(Cluster({300, 2}, 6), Cluster({500, 598}, 6)), std::nullopt},
        {"a scatter beside a model", 1024, 768, Spread(24, 80, 18, 1024, 768), ScreenBox{300, 80, 720, 700}},
        // 30 labels of 24 in a view of 400: each column holds 16.
        {"one side too full hands labels over", 800, 400, Cluster({100, 200}, 30, 90, 20), std::nullopt},
        {"both sides full leave the last made out", 800, 400,
         Concat(Cluster({100, 200}, 20, 90, 20), Cluster({700, 200}, 20, 90, 20)), std::nullopt, 32},
        // Boxes that fit only across the middle: of two that meet, one gives way.
        {"a narrow view with wide names", 160, 300,
         Concat(Cluster({60, 100}, 4, 120, 18), Cluster({100, 110}, 4, 120, 18)), std::nullopt, -2},
        {"a name wider than the view",
         160,
         300,
         {{{60, 100}, 150, 18}, {{60, 100}, 40, 18}},
         std::nullopt,
         1},
        {"anchors outside the model box",
         600,
         600,
         {{{50, 50}, 60, 16}, {{590, 590}, 60, 16}},
         ScreenBox{200, 200, 400, 400}},
        {"a label taller than the view", 400, 100, {{{100, 50}, 60, 150}}, std::nullopt, 0},
    };
    return cases;
}

TEST(LabelLayout, BoxesNeverOverlapAndLeadersRunFromTheAnchors) {
    for (const LayoutCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        LabelLayoutOptions options;
        options.viewWidth = c.width;
        options.viewHeight = c.height;
        options.model = c.model;
        const std::vector<LabelPlacement> placed = LayOutLabels(c.requests, options);
        ASSERT_EQ(placed.size(), c.requests.size());
        int count = 0;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            SCOPED_TRACE(i);
            const LabelPlacement& p = placed[i];
            if (!p.placed)
                continue;
            ++count;
            const LabelRequest& r = c.requests[i];
            // The leader starts on the projected point and ends in the middle of the box's inner side.
            EXPECT_EQ(p.anchor, r.anchor);
            EXPECT_EQ(p.leaderEnd.x, p.left ? p.box.right : p.box.left);
            EXPECT_FLOAT_EQ(p.leaderEnd.y, (p.box.top + p.box.bottom) * 0.5f);
            EXPECT_NEAR(p.box.right - p.box.left, r.width, 1e-3f);
            EXPECT_NEAR(p.box.bottom - p.box.top, r.height, 1e-3f);
            // Within the view's margins.
            EXPECT_GE(p.box.left, options.margin);
            EXPECT_LE(p.box.right, c.width - options.margin);
            EXPECT_GE(p.box.top, options.margin - 1e-3f);
            EXPECT_LE(p.box.bottom, c.height - options.margin + 1e-3f);
            for (std::size_t j = 0; j < i; ++j) {
                if (placed[j].placed) {
                    EXPECT_FALSE(Overlap(p.box, placed[j].box)) << "with " << j;
                }
            }
        }
        if (c.placed == -1) {
            EXPECT_EQ(count, static_cast<int>(c.requests.size()));
        } else if (c.placed >= 0) {
            EXPECT_EQ(count, c.placed);
        } else {
            EXPECT_GT(count, 0);
        }
    }
}

TEST(LabelLayout, ColumnsKeepToTheNearerSideInTheAnchorsOrder) {
    const std::vector<LabelRequest> requests = Spread(24, 80, 18, 1024, 768);
    LabelLayoutOptions options;
    options.viewWidth = 1024;
    options.viewHeight = 768;
    const ScreenBox model{300, 80, 720, 700};
    options.model = model;
    const std::vector<LabelPlacement> placed = LayOutLabels(requests, options);
    for (int side = 0; side < 2; ++side) {
        std::vector<std::size_t> column;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            ASSERT_TRUE(placed[i].placed);
            if (placed[i].left == (side == 0))
                column.push_back(i);
        }
        for (std::size_t i : column) {
            // Room enough: every label on the side of its anchor, clear of the model.
            EXPECT_EQ(placed[i].left, requests[i].anchor.x < 512.0f);
            if (placed[i].left) {
                EXPECT_LE(placed[i].box.right, model.left - options.clearance + 1e-3f);
            } else {
                EXPECT_GE(placed[i].box.left, model.right + options.clearance - 1e-3f);
            }
        }
        // Top to bottom as their anchors: leaders of one column do not cross.
        std::sort(column.begin(), column.end(),
                  [&](std::size_t a, std::size_t b) { return placed[a].box.top < placed[b].box.top; });
        for (std::size_t k = 1; k < column.size(); ++k)
            EXPECT_LE(requests[column[k - 1]].anchor.y, requests[column[k]].anchor.y);
    }
    // A lone label sits level with its anchor.
    const LabelRequest one{{200, 333}, 80, 20};
    const std::vector<LabelPlacement> alone = LayOutLabels(std::span(&one, 1), options);
    EXPECT_FLOAT_EQ(alone[0].leaderEnd.y, 333.0f);
}

TEST(ScreenProjection, PointsLandWhereThePixelsRayGoes) {
    ViewPerspective p;
    // A camera 100 in front (-y) of the origin looking along +y, z up (the model frame's front view).
    Matrix34 camera;
    camera.xAxis = {1, 0, 0};
    camera.yAxis = {0, 0, 1};
    camera.zAxis = {0, -1, 0};
    camera.translation = {0, -100, 0};
    p.view = Invert(camera);
    p.width = 640;
    p.height = 480;
    const std::optional<ScreenPoint> centre = ProjectToScreen(p, {0, 0, 0});
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 320.0f, 1e-3f);
    EXPECT_NEAR(centre->y, 240.0f, 1e-3f);
    // Up in the model is up on the screen; half the view's height at distance 100 is 100 tan 22.5.
    const std::optional<ScreenPoint> top = ProjectToScreen(p, {0, 0, 100.0f * std::tan(0.3926991f)});
    ASSERT_TRUE(top.has_value());
    EXPECT_NEAR(top->y, 0.0f, 1e-2f);
    EXPECT_FALSE(ProjectToScreen(p, {0, -95, 0}).has_value()) << "nearer than the near plane";
    EXPECT_FALSE(ProjectToScreen(p, {0, -200, 0}).has_value()) << "behind the eye";

    for (const Vec3 point : {Vec3{10, 30, -7}, Vec3{-40, 0, 25}, Vec3{3, -50, 3}}) {
        const std::optional<ScreenPoint> at = ProjectToScreen(p, point);
        ASSERT_TRUE(at.has_value());
        const Ray ray = PixelRay(p, *at);
        EXPECT_EQ(ray.origin, camera.translation);
        // The point lies on the ray.
        const Vec3 to = point - ray.origin;
        const float t = Dot(to, ray.direction) / Dot(ray.direction, ray.direction);
        const Vec3 off = ray.origin + ray.direction * t - point;
        EXPECT_LT(std::sqrt(Dot(off, off)), 1e-3f);
    }
}

TEST(MeshRayHit, TheNearestFaceEitherWayRoundAndNothingElse) {
    // A unit cube's faces at x = 0 and x = 1 (two triangles each), one triangle with a bad index.
    const std::vector<Vec3> positions = {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1},
                                         {1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}};
    const std::vector<Triangle> triangles = {{0, 1, 2}, {0, 2, 3}, {4, 6, 5}, {4, 7, 6}, {0, 1, 99}};
    struct Case {
        const char* what;
        Ray ray;
        std::optional<float> hit;
    };
    const Case cases[] = {
        {"from the left", {{-2, 0.5f, 0.5f}, {1, 0, 0}}, 2.0f},
        {"from the right, a longer direction", {{3, 0.25f, 0.75f}, {-2, 0, 0}}, 1.0f},
        {"from inside", {{0.5f, 0.5f, 0.5f}, {1, 0, 0}}, 0.5f},
        {"beside it", {{-2, 1.5f, 0.5f}, {1, 0, 0}}, std::nullopt},
        {"away from it", {{-2, 0.5f, 0.5f}, {-1, 0, 0}}, std::nullopt},
        {"along the faces", {{0.5f, -2, 0.5f}, {0, 1, 0}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<float> hit = NearestRayHit(c.ray, positions, triangles);
        ASSERT_EQ(hit.has_value(), c.hit.has_value());
        if (hit) {
            EXPECT_NEAR(*hit, *c.hit, 1e-6f);
        }
    }
}

} // namespace
} // namespace torsanel
