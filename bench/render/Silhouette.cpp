/*
 * Measures how far apart two pictures' silhouettes lie over a shared background. Mask marks each
 * pixel that differs from the background. Outline keeps the marked pixels that touch an unmarked
 * one. Directed finds, for every outline point of one side, the distance to the nearest point of
 * the other, using a grid of cells, and returns the largest. SilhouetteDistance takes the larger
 * of the two directions. All three images are read at the first image's size, so they must be at
 * least that large.
 */
#include "Silhouette.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace torsanel {

namespace {

// A pixel position in picture coordinates.
struct Point {
    int x, y;
};

std::vector<bool> Mask(const QImage& image, const QImage& background) {
    std::vector<bool> mask(static_cast<std::size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y), q = background.pixel(x, y);
            const int d =
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            // The sum of the three channel differences must exceed 3, so (2,1,1) counts as shown
            // but (1,1,1) does not.
            mask[static_cast<std::size_t>(y * image.width() + x)] = d > 3;
        }
    }
    return mask;
}

// Shown pixels with a neighbour that is not shown (or on the picture's edge).
std::vector<Point> Outline(const std::vector<bool>& mask, int width, int height) {
    std::vector<Point> outline;
    const auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && mask[static_cast<std::size_t>(y * width + x)];
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Neighbours outside the picture count as not shown, so shown pixels on the picture's
            // edge are always outline.
            if (at(x, y) && !(at(x - 1, y) && at(x + 1, y) && at(x, y - 1) && at(x, y + 1)))
                outline.push_back({x, y});
        }
    }
    return outline;
}

// The largest distance from a point of from to the nearest point of to, searched in cells.
double Directed(const std::vector<Point>& from, const std::vector<Point>& to, int width, int height) {
    if (from.empty())
        return 0.0;
    // With nothing to reach, the picture's diagonal stands as the distance: 1280 for 1024 x 768.
    if (to.empty())
        return std::hypot(width, height);
    // Buckets of 16 x 16 pixels; 1024 x 768 gives 64 x 48 cells.
    constexpr int kCell = 16;
    const int cols = (width + kCell - 1) / kCell, rows = (height + kCell - 1) / kCell;
    std::vector<std::vector<Point>> cells(static_cast<std::size_t>(cols * rows));
    for (const Point& p : to)
        cells[static_cast<std::size_t>((p.y / kCell) * cols + p.x / kCell)].push_back(p);
    double worst = 0.0;
    for (const Point& p : from) {
        const int cx = p.x / kCell, cy = p.y / kCell;
        double best = 1e30;
        // Rings grow outward by one cell at a time, and max(cols, rows) rings reach every cell, so
        // best is always set because to is not empty.
        for (int ring = 0; ring < std::max(cols, rows); ++ring) {
            // Every point in a ring lies at least (ring - 1) cells away.
            if (ring > 0 && best <= static_cast<double>((ring - 1) * kCell))
                break;
            for (int y = cy - ring; y <= cy + ring; ++y) {
                for (int x = cx - ring; x <= cx + ring; ++x) {
                    // Only the cells on the ring's border are new; inner cells were searched by
                    // earlier rings.
                    if (std::max(std::abs(x - cx), std::abs(y - cy)) != ring || x < 0 || y < 0 || x >= cols ||
                        y >= rows)
                        continue;
                    for (const Point& q : cells[static_cast<std::size_t>(y * cols + x)])
                        best = std::min(best, std::hypot(q.x - p.x, q.y - p.y));
                }
            }
        }
        worst = std::max(worst, best);
    }
    return worst;
}

} // namespace

double SilhouetteDistance(const QImage& a, const QImage& b, const QImage& background) {
    const int width = a.width(), height = a.height();
    const std::vector<Point> outlineA = Outline(Mask(a, background), width, height);
    const std::vector<Point> outlineB = Outline(Mask(b, background), width, height);
    return std::max(Directed(outlineA, outlineB, width, height), Directed(outlineB, outlineA, width, height));
}

} // namespace torsanel
