#pragma once

#include <QMainWindow>

class QMenu;

namespace torsanel {

class ICommandHandler;

// The top-level window "Torsanel": the main menu and the client area in which the layout places
// every pane. Every item of the menu is a command id handed to the handler. Closing it ends the
// program.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit MainWindow(ICommandHandler& handler);

    // The parent of every pane; the layout works in its coordinates.
    QWidget* ClientArea() const { return centralWidget(); }
    // The menu action of a command (a main menu id or a StructureCommand); null for an unknown id.
    QAction* FindCommand(int id) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The menu bar from the main menu table, with the structure commands where it names their place.
    void BuildMenu();
    void AddStructureCommands(QMenu& menu, const char* menuTitle);
    void Connect(QAction* action, int id);

    ICommandHandler& handler_;
};

} // namespace torsanel
