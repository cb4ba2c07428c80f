#pragma once

#include <QObject>

#include <vector>

class QWidget;

namespace torsanel {

// Keys without Ctrl (H, Shift+H, Alt+H, F, Esc, Home) are shortcuts of the main window only while
// one of the panes has the keyboard focus: the 3D view, the section view or the structure list. Any
// other widget (the search field above all, which takes letters as text) gets them as plain keys.
// Ctrl keys and the function keys (F1) work everywhere in the window, and a menu that is open keeps
// its own keys. In the list, its moving keys (kListMoveKeys: Home and End) keep moving its caret.
class SingleKeyGate : public QObject {
  public:
    // The panes are not owned; the gate watches the whole application from now until it is destroyed.
    SingleKeyGate(std::vector<QWidget*> panes, QWidget* list);
    ~SingleKeyGate() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The pane that holds widget, or null.
    QWidget* PaneOf(const QWidget* widget) const;

    std::vector<QWidget*> panes_;
    QWidget* list_;
};

} // namespace torsanel
