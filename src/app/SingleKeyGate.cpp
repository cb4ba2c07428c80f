#include "app/SingleKeyGate.h"

#include "commands/MainMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

namespace torsanel {

SingleKeyGate::SingleKeyGate(std::vector<QWidget*> panes, QWidget* list)
    : panes_(std::move(panes)), list_(list) {
    qApp->installEventFilter(this);
}

SingleKeyGate::~SingleKeyGate() {
    qApp->removeEventFilter(this);
}

QWidget* SingleKeyGate::PaneOf(const QWidget* widget) const {
    for (QWidget* pane : panes_) {
        if (widget == pane || pane->isAncestorOf(widget))
            return pane;
    }
    return nullptr;
}

bool SingleKeyGate::eventFilter(QObject* watched, QEvent* event) {
    // Before a key becomes a shortcut, the widget with the focus is asked whether it wants the key
    // itself; accepting here answers yes for it.
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35)
        return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!widget || qobject_cast<const QMenu*>(widget))
        return false;
    // The question goes to the widget with the focus first and, unanswered, on to its parents: the
    // answer is given there, once.
    if (const QWidget* focus = QApplication::focusWidget(); focus && widget != focus)
        return false;
    const QWidget* pane = PaneOf(widget);
    bool listMoves = false;
    if (pane == list_) {
        for (const char* text : kListMoveKeys)
            listMoves = listMoves || QKeySequence(QString::fromLatin1(text))[0].key() == key->key();
    }
    if (pane && !listMoves)
        return false;
    event->accept();
    return true;
}

} // namespace torsanel
