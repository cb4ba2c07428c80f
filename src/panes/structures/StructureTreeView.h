#pragma once

#include <QTreeWidget>

namespace torsanel {

// The structure list's view. Besides drawing the items it tells whether the last change of selection
// it made from the user's mouse or keys starts the selection afresh (a plain click, an arrow key) or
// adds to it (Ctrl+click, Shift+click): selected structures the list does not show at the moment (a
// search hides them) stay selected only in the second case.
class StructureTreeView : public QTreeWidget {
  public:
    using QTreeWidget::QTreeWidget;

    // Whether the view's last change of selection cleared what was selected; reading it resets it, so
    // that a change the view makes without asking (select all) counts as adding.
    bool TakeCleared();

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Written by selectionCommand, which Qt declares const.
    mutable bool cleared_ = false;
};

} // namespace torsanel
