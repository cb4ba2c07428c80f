#pragma once

#include "support/RecordingApplicationFunctions.h"

#include "layout/GroupSizeable.h"
#include "layout/HWndSizeable.h"
#include "layout/HeaderSizeable.h"
#include "panes/structures/SelectionNodeWindow.h"
#include "panes/structures/SelectionWindowHeader.h"
#include "scene/RenderSceneNode.h"
#include "scene/RootSceneNode.h"
#include "selection/RootSelectionNode.h"

#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QTreeWidgetItem;

namespace torsanel {
class StructureCommands;
} // namespace torsanel

namespace torsanel::test {

// Stands in for the application around the list and its header: selecting highlights and refreshes
// the check boxes, a redraw refreshes them, the structure commands run on commands (when a test set
// it), and the application-wide functions reach the list, as in the program.
class ListApplication : public RecordingApplicationFunctions {
  public:
    void Select(ISelectionNode* node) override;
    void SelectStructures(const std::vector<ISelectionNode*>& nodes, ISelectionNode* current) override;
    void RunStructureCommand(StructureCommand id, ISelectionNode* clicked) override;
    void SetStructuresVisible(const std::vector<ISelectionNode*>& nodes, bool visible) override;
    void RedrawAll() override;
    void SelectStructureInTree(const ISceneNode* node) override;
    void ShowTreeMode() override;
    void ShowListMode() override;
    void SearchStructures(const QString& text) override;
    bool SelectBestMatch() override;
    void FocusStructureList() override;

    SelectionNodeWindow* list = nullptr;
    // The tree the list shows, whose entries a click in a view names.
    ISelectionNode* structures = nullptr;
    // The structure selected last, and all of them.
    ISelectionNode* selection = nullptr;
    std::vector<ISelectionNode*> selectedNodes;
    StructureCommands* commands = nullptr;

  private:
    // Highlights exactly nodes and shows them in the list, as the application does.
    void Show(const std::vector<ISelectionNode*>& nodes);
};

// Render nodes by name, every one a direct child of the root and visible.
struct NamedNodes {
    explicit NamedNodes(const std::vector<std::string>& names);
    RenderSceneNode& operator[](const std::string& name) const { return *nodes.at(name); }
    std::vector<std::string> Visible() const;

    RootSceneNode root;
    std::map<std::string, RenderSceneNode*> nodes;
};

// Reads node list text over the nodes; the text must name only nodes that exist.
std::unique_ptr<RootSelectionNode> ReadList(NamedNodes& nodes, const std::string& text);

// The header over the list in a window 200 pixels wide, placed by the layout as the program places
// them, shown and active, in list mode.
class ListWindow {
  public:
    explicit ListWindow(RootSelectionNode& root, int width = 200, int height = 400);

    // The items as lines, depth-first in view order, two spaces per level:
    // "Organs [Mixed] bold", "Heart [On]", "Empty folder [-]".
    std::vector<std::string> Lines() const;
    // The item with this text (the first in view order); fails the test when there is none.
    QTreeWidgetItem* Item(const QString& text) const;
    // Real mouse clicks in the view (on the text with keys held).
    void ClickCheckBox(QTreeWidgetItem* item);
    void ClickText(QTreeWidgetItem* item, Qt::KeyboardModifiers keys = {});
    void PressKey(Qt::Key key);
    // Right-clicks the item and picks the menu item with this text (empty: dismisses the menu).
    void ChooseFromMenu(QTreeWidgetItem* item, const QString& text);
    // Key clicks for each character; also those outside ASCII, which QTest::keyClicks refuses.
    static void Type(QWidget* widget, const QString& text);
    // Lets the list's posted work run.
    static void RunPosted();

    ListApplication application;
    QWidget window;
    SelectionWindowHeader* header = nullptr;
    SelectionNodeWindow* list = nullptr;

  private:
    std::vector<std::unique_ptr<ISizeable>> layout_;
};

} // namespace torsanel::test
