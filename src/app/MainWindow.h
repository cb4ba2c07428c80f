#pragma once

#include <QMainWindow>

class QMenu;

namespace torsanel {

class ICommandHandler;

// The top-level window "Torsanel": the main menu and the client area in which the layout places
// every pane. Closing it ends the program.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit MainWindow(ICommandHandler& handler);

    // The parent of every pane; the layout works in its coordinates.
    QWidget* ClientArea() const { return centralWidget(); }
    // The menu action of a command, for tests; null for an unknown id.
    QAction* FindCommand(int id) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildMenu();

    ICommandHandler& handler_;
};

} // namespace torsanel
