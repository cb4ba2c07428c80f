#pragma once

#include "selection/VisibilitySet.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace torsanel {

class BitmapButton;
class IApplicationFunctions;
class ISceneNode;
class ISelectionNode;
class RootSelectionNode;
class SceneSelectionNode;

// The structure list: the panel below the search header. It shows the selection tree either as its
// folders (tree mode) or as an alphabetical list of every entry (list mode, also the search results),
// each item with the check box of its visibility state. It also selects the entries of picked scene
// nodes for the other views and loads and saves visibility sets.
class SelectionNodeWindow : public QWidget {
    Q_OBJECT

  public:
    // The panel starts hidden and empty: the layout places and shows it, and the application hands
    // over the header's mode buttons and then calls ShowList.
    SelectionNodeWindow(QWidget* parent, RootSelectionNode& root, IApplicationFunctions& application);
    ~SelectionNodeWindow() override;

    // The header's list and tree buttons, which show the mode; either may be null.
    void SetModeButtons(BitmapButton* listButton, BitmapButton* treeButton);

    void ShowList();
    void ShowTree();
    // Lists, in list mode, every entry whose name contains text; the case of a to z is ignored. An
    // empty text lists every entry.
    void Search(const QString& text);
    // Sets every item's check box anew from the scene nodes' flags; called after every change.
    void RefreshStates();

    // Selects and reveals the item of node's entry (FindEntry, EntryRule.h); clears the selection
    // when the entry is not listed (for instance filtered out by a search) or there is none.
    void SelectSceneNode(const ISceneNode* node);
    // Shows exactly nodes selected, the last one as the current item, revealed; those not listed are
    // left out. Reports nothing back: the application calls it whenever its selection changes, so
    // that the list always shows it.
    void ShowSelection(const std::vector<ISelectionNode*>& nodes);

    // Answers an empty text on success, else a message for the user naming the file and the reason.
    [[nodiscard]] std::string SaveSet(ISceneNode& sceneRoot, const std::string& path);
    // A load refreshes the check boxes; the caller then selects none. A refused file changes nothing.
    VisibilitySetLoad LoadSet(ISceneNode& sceneRoot, const std::string& path);

    QTreeWidget* Tree() const { return tree; }
    bool IsTreeMode() const { return treeMode != 0; }
    // The item that shows node (its last one, when it is shown twice); null when it is not listed.
    QTreeWidgetItem* ItemFor(const ISelectionNode* node) const { return nodeToItem.value(node); }
    ISelectionNode* NodeFor(QTreeWidgetItem* item) const { return itemToNode.value(item); }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // An entry of list mode with its screen text and the text the search looks in.
    struct ListedEntry {
        SceneSelectionNode* node;
        QString text;
        QString key;
    };

    void Fill();
    // Empties the tree and both maps; afterwards no item pointer of the last fill is kept anywhere.
    // Answers the nodes that were selected.
    std::vector<ISelectionNode*> BeginFill();
    // Shows the new items with selected still selected; those they do not list are selected nowhere.
    void EndFill(const QList<QTreeWidgetItem*>& topItems, const std::vector<ISelectionNode*>& selected);
    void FillList(const QString& key);
    QTreeWidgetItem* InsertNode(ISelectionNode& node, QTreeWidgetItem* parent);
    QTreeWidgetItem* MakeItem(ISelectionNode& node, const QString& text, QTreeWidgetItem* parent);
    void ShowModeOnButtons();
    void OnItemChanged(QTreeWidgetItem* item);
    // Space: turns the check boxes of the selected items over, as one change.
    void ToggleChecksOfSelection();
    void OnSelectionChanged();
    void ShowContextMenu(const QPoint& position);
    // The nodes of the selected items, each once, the current item's last.
    std::vector<ISelectionNode*> SelectedNodes() const;

    IApplicationFunctions& application;
    RootSelectionNode& root;
    QTreeWidget* tree = nullptr;
    // The number passed to GetVisibilityState; RefreshStates takes a new one each time, and 0 is
    // never used, so every node computes on its first query.
    std::uint32_t generation = 1;
    BitmapButton* listButton = nullptr;
    BitmapButton* treeButton = nullptr;
    int treeMode = 0;
    QHash<QTreeWidgetItem*, ISelectionNode*> itemToNode;
    QHash<const ISelectionNode*, QTreeWidgetItem*> nodeToItem;
    // Every entry in list order, made once: names never change, so neither do texts and order.
    std::vector<ListedEntry> listOrder;
    // Set while the list itself writes items, so that only the user's check toggles are acted on.
    bool writingItems = false;
};

} // namespace torsanel
