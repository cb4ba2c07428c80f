#include "panes/structures/StructureTreeView.h"

namespace torsanel {

bool StructureTreeView::TakeCleared() {
    const bool cleared = cleared_;
    cleared_ = false;
    return cleared;
}

QItemSelectionModel::SelectionFlags StructureTreeView::selectionCommand(const QModelIndex& index,
                                                                        const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags flags = QTreeWidget::selectionCommand(index, event);
    // A press on a selected item changes nothing yet (its release does): only a command that changes
    // the selection counts.
    if (flags != QItemSelectionModel::NoUpdate)
        cleared_ = flags.testFlag(QItemSelectionModel::Clear);
    return flags;
}

void StructureTreeView::mousePressEvent(QMouseEvent* event) {
    // What an earlier press or key decided does not carry over to this one.
    cleared_ = false;
    QTreeWidget::mousePressEvent(event);
}

void StructureTreeView::keyPressEvent(QKeyEvent* event) {
    cleared_ = false;
    QTreeWidget::keyPressEvent(event);
}

} // namespace torsanel
