#include "view3d/core/LabelLayout.h"

#include <algorithm>
#include <numeric>

namespace torsanel {

namespace {

// Members of one column, in top-to-bottom order of their anchors.
using Column = std::vector<std::size_t>;

float Demand(const Column& column, std::span<const LabelRequest> requests, float spacing) {
    float total = 0.0f;
    for (std::size_t i : column)
        total += requests[i].height + spacing;
    return column.empty() ? 0.0f : total - spacing;
}

// Boxes of one column side by side in order, as close to their anchors' heights as they can be
// without overlapping and within [low, high]: clusters of touching boxes each sit where the mean
// of their members' wishes puts them, merging with the cluster above while they overlap (pool
// adjacent violators). The column's demand must fit between low and high.
std::vector<float> StackTops(const Column& column, std::span<const LabelRequest> requests, float spacing,
                             float low, float high) {
    struct Cluster {
        std::size_t first = 0;
        std::size_t count = 0;
        float height = 0.0f;
        // The sum over members of (wished top - offset within the cluster).
        double wishes = 0.0;
        float top = 0.0f;
    };
    const auto place = [low, high](Cluster& c) {
        const float wish = static_cast<float>(c.wishes / static_cast<double>(c.count));
        c.top = std::clamp(wish, low, std::max(low, high - c.height));
    };
    std::vector<Cluster> clusters;
    for (std::size_t k = 0; k < column.size(); ++k) {
        const LabelRequest& r = requests[column[k]];
        Cluster c{k, 1, r.height, r.anchor.y - r.height * 0.5f, 0.0f};
        place(c);
        clusters.push_back(c);
        while (clusters.size() > 1) {
            Cluster& above = clusters[clusters.size() - 2];
            const Cluster& below = clusters.back();
            if (above.top + above.height + spacing <= below.top)
                break;
            const float offset = above.height + spacing;
            above.wishes += below.wishes - static_cast<double>(offset) * static_cast<double>(below.count);
            above.count += below.count;
            above.height += spacing + below.height;
            clusters.pop_back();
            place(clusters.back());
        }
    }
    std::vector<float> tops(column.size());
    for (const Cluster& c : clusters) {
        float top = c.top;
        for (std::size_t k = c.first; k < c.first + c.count; ++k) {
            tops[k] = top;
            top += requests[column[k]].height + spacing;
        }
    }
    return tops;
}

} // namespace

std::vector<LabelPlacement> LayOutLabels(std::span<const LabelRequest> requests,
                                         const LabelLayoutOptions& options) {
    std::vector<LabelPlacement> out(requests.size());
    const float middle = options.viewWidth * 0.5f;
    const float low = options.margin;
    const float high = options.viewHeight - options.margin;
    const float room = high - low;

    // A box larger than the view within its margins has no place at all.
    Column left, right;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].width > options.viewWidth - 2 * options.margin || requests[i].height > room)
            continue;
        (requests[i].anchor.x < middle ? left : right).push_back(i);
    }

    // Too tall a column gives its labels nearest the middle to the other side while that has room.
    const auto byNearMiddle = [&](Column& column, bool isLeft) {
        std::stable_sort(column.begin(), column.end(), [&](std::size_t a, std::size_t b) {
            return isLeft ? requests[a].anchor.x < requests[b].anchor.x
                          : requests[a].anchor.x > requests[b].anchor.x;
        });
    };
    const auto rebalance = [&](Column& from, Column& to, bool fromLeft) {
        byNearMiddle(from, fromLeft);
        while (Demand(from, requests, options.spacing) > room && !from.empty()) {
            const std::size_t moved = from.back();
            Column tried = to;
            tried.push_back(moved);
            if (Demand(tried, requests, options.spacing) > room)
                break;
            to = std::move(tried);
            from.pop_back();
        }
    };
    rebalance(left, right, true);
    rebalance(right, left, false);
    // What still does not fit: the labels made last give way.
    const auto trim = [&](Column& column) {
        std::sort(column.begin(), column.end());
        while (Demand(column, requests, options.spacing) > room && !column.empty())
            column.pop_back();
    };
    trim(left);
    trim(right);

    for (int side = 0; side < 2; ++side) {
        const bool isLeft = side == 0;
        Column& column = isLeft ? left : right;
        if (column.empty())
            continue;
        std::stable_sort(column.begin(), column.end(), [&](std::size_t a, std::size_t b) {
            return requests[a].anchor.y < requests[b].anchor.y;
        });
        // The column's inner edge: clear of the model's outline, or of the anchors when it is unknown.
        float edge = middle;
        if (isLeft) {
            float nearest = options.viewWidth;
            for (std::size_t i : column)
                nearest = std::min(nearest, requests[i].anchor.x);
            if (options.model)
                nearest = std::min(nearest, options.model->left);
            edge = nearest - options.clearance;
        } else {
            float nearest = 0.0f;
            for (std::size_t i : column)
                nearest = std::max(nearest, requests[i].anchor.x);
            if (options.model)
                nearest = std::max(nearest, options.model->right);
            edge = nearest + options.clearance;
        }
        const std::vector<float> tops = StackTops(column, requests, options.spacing, low, high);
        for (std::size_t k = 0; k < column.size(); ++k) {
            const std::size_t i = column[k];
            const LabelRequest& r = requests[i];
            LabelPlacement& p = out[i];
            // Within the view, even where that brings the box over the model.
            float boxLeft = isLeft ? edge - r.width : edge;
            boxLeft = std::min(boxLeft, options.viewWidth - options.margin - r.width);
            boxLeft = std::max(boxLeft, options.margin);
            p.placed = true;
            p.left = isLeft;
            p.box = {boxLeft, tops[k], boxLeft + r.width, tops[k] + r.height};
            p.anchor = r.anchor;
            p.leaderEnd = {isLeft ? p.box.right : p.box.left, tops[k] + r.height * 0.5f};
        }
    }
    // Boxes kept inside a narrow view may reach across the middle into the other column: of two that
    // meet, the one made last gives way.
    for (std::size_t i = 0; i < out.size(); ++i) {
        for (std::size_t j = 0; j < i && out[i].placed; ++j) {
            if (out[j].placed && Overlap(out[i].box, out[j].box, options.spacing))
                out[i].placed = false;
        }
    }
    return out;
}

bool Overlap(const ScreenBox& a, const ScreenBox& b, float spacing) {
    const float half = spacing * 0.5f;
    return a.left < b.right + half && b.left < a.right + half && a.top < b.bottom + half &&
           b.top < a.bottom + half;
}

} // namespace torsanel
