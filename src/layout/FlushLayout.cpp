/*
 * Keeps a program-wide queue of widget moves and a list of the widgets placed last.
 * QueueWindowMove appends to the queue, FlushLayout groups it by parent and applies it, and
 * UpdateMovedWindows repaints what FlushLayout placed. QPointer entries let a widget deleted in
 * between drop out instead of being touched.
 */
#include "layout/FlushLayout.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <utility>
#include <vector>

namespace torsanel {

namespace {

struct PendingMove {
    // A widget may be deleted between the layout pass and the flush; QPointer then turns null.
    QPointer<QWidget> window;
    LayoutRect rect;
};

std::vector<PendingMove>& PendingMoves() {
    static std::vector<PendingMove> moves;
    return moves;
}

std::vector<QPointer<QWidget>>& MovedWindows() {
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

bool IsEmptyOrInverted(const LayoutRect& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

} // namespace

void QueueWindowMove(QWidget* window, const LayoutRect& r) {
    PendingMoves().push_back({window, r});
}

void FlushLayout() {
    // Only the widgets placed by this flush count as moved; a flush that places nothing leaves the
    // list empty.
    MovedWindows().clear();

    std::map<QWidget*, std::vector<PendingMove>> byParent;
    for (PendingMove& move : PendingMoves()) {
        // A move whose widget was deleted is dropped here. The others are moved out of the queue,
        // which is then emptied.
        if (const QWidget* window = move.window)
            byParent[window->parentWidget()].push_back(std::move(move));
    }
    PendingMoves().clear();

    for (const auto& [parent, moves] : byParent) {
        for (const PendingMove& move : moves) {
            QWidget* window = move.window;
            if (!window)
                continue;
            const LayoutRect& r = move.rect;
            // A hidden widget is not remembered as moved, so UpdateMovedWindows does not repaint
            // it.
            if (IsEmptyOrInverted(r)) {
                window->hide();
                window->setGeometry(0, 0, 0, 0);
            } else {
                window->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
                window->show();
                MovedWindows().push_back(window);
            }
        }
    }
}

void UpdateMovedWindows() {
    // Taken out first: a paint handler may lay out again.
    const std::vector<QPointer<QWidget>> windows = std::exchange(MovedWindows(), {});
    for (const QPointer<QWidget>& window : windows) {
        if (window)
            window->repaint();
    }
}

} // namespace torsanel
