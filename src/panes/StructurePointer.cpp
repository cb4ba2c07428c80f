/*
 * Turns pointer events of a view pane into requests to the application: pick maps a point to a
 * render node, the structures tree maps that node to the list's entry, and the hover state avoids
 * repeated picks and status-line writes.
 */
#include "panes/StructurePointer.h"

#include "commands/EntryRule.h"
#include "panes/IApplicationFunctions.h"
#include "panes/StructureMenu.h"
#include "selection/SceneSelectionNode.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace torsanel {

StructurePointer::StructurePointer(QWidget& pane, IApplicationFunctions& app, Pick pick)
    : pane_(pane), app_(app), pick_(std::move(pick)) {}

ISelectionNode* StructurePointer::EntryAt(QPoint point) const {
    const ISceneNode* node = pick_(point);
    // Null when nothing is picked or no tree is set.
    return node && structures_ ? FindEntry(*structures_, node) : nullptr;
}

void StructurePointer::Click(QPoint point, Qt::KeyboardModifiers keys) {
    // Ctrl+click adds to the selection or takes out; a plain click (also with Shift) selects one.
    if (keys & Qt::ControlModifier)
        app_.ToggleSelected(EntryAt(point));
    else
        app_.SelectStructureInTree(pick_(point));
}

void StructurePointer::Hover(QPoint point) {
    if (hoverPoint_ == point)
        return;
    hoverPoint_ = point;
    const ISceneNode* node = pick_(point);
    // Same structure under a new point: the status line is left alone.
    if (node == hoverNode_)
        return;
    hoverNode_ = node;
    app_.SetStatusText(node ? app_.GetStructureLabel(node) : QString());
}

void StructurePointer::Leave() {
    hoverPoint_.reset();
    // Only a name this pointer put up is cleared.
    if (hoverNode_) {
        hoverNode_ = nullptr;
        app_.SetStatusText(QString());
    }
}

void StructurePointer::Forget() {
    hoverPoint_.reset();
    hoverNode_ = nullptr;
}

void StructurePointer::ShowMenu(QPoint point, std::span<QAction* const> switches) {
    ISelectionNode* entry = EntryAt(point);
    const std::optional<StructureCommand> chosen =
        RunStructureMenu(&pane_, pane_.mapToGlobal(point), entry ? OverStructure : OverEmptySpace, switches);
    if (!chosen)
        return;
    // Posted, so that the menu is gone before the change and its repaint.
    QMetaObject::invokeMethod(
        &pane_,
        [this, id = *chosen, entry, point] {
            // Set only for the call, so the command can ask where the menu opened.
            menuPoint_ = point;
            app_.RunStructureCommand(id, entry);
            menuPoint_.reset();
        },
        Qt::QueuedConnection);
}

} // namespace torsanel
