#pragma once

#include "search/SearchIndex.h"
#include "selection/VisibilitySet.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace torsanel {

class BitmapButton;
class IApplicationFunctions;
class ISceneNode;
class ISelectionNode;
class OtherNames;
class RootSelectionNode;
class SceneSelectionNode;
class StructureTreeView;

// The structure list: the panel below the search header. It shows the selection tree either as its
// folders (tree mode) or as a list of every entry in natural order ("rib 2" before "rib 10"; list
// mode), or the results of a search, best first, each item with the check box of its visibility
// state. It also selects the entries of picked scene nodes for the other views and loads and saves
// visibility sets. The selection is the program's: the list shows what of it is listed, and a search
// that hides a selected structure does not unselect it.
class SelectionNodeWindow : public QWidget {
    Q_OBJECT

  public:
    // The panel starts hidden and empty: the layout places and shows it, and the application hands
    // over the header's mode buttons and then calls ShowList.
    SelectionNodeWindow(QWidget* parent, RootSelectionNode& root_, IApplicationFunctions& application);
    ~SelectionNodeWindow() override;

    // The header's list and tree buttons, which show the mode; either may be null.
    void SetModeButtons(BitmapButton* listButton_, BitmapButton* treeButton_);

    // The other names of the entries for the search (OtherNamesFile.h), under their decoded names.
    void SetOtherNames(const OtherNames& names);

    void ShowList();
    void ShowTree();
    // Lists, in list mode, the entries the text finds (SearchIndex.h), best first; an entry found
    // through an other name shows it after its name ("fifth thoracic vertebra — T5"). A text of no
    // word lists every entry. When nothing matches, the list says so.
    void Search(const QString& text);
    // Selects the entry of the first item of the list (the best match of a search) alone; false when
    // the list is empty.
    bool SelectBestMatch();
    // Gives the keyboard focus to the list, its first item selected when nothing is selected.
    void FocusList();
    // Sets every item's check box and look anew from the scene nodes' flags (a structure whose shown
    // parts are all see-through has its name dimmed); called after every change.
    void RefreshStates();

    // The program's selection: shows exactly those of nodes that are listed selected, the last of
    // them as the current item, revealed, and keeps the others for the user's next Ctrl+click and for
    // the next fill, which shows them once they are listed. Reports nothing back: the application
    // calls it whenever its selection changes, so that the list always shows it.
    void ShowSelection(const std::vector<ISelectionNode*>& nodes);

    // Answers an empty text on success, else a message for the user naming the file and the reason.
    FileResult SaveSet(ISceneNode& sceneRoot, const std::string& path);
    // A load refreshes the check boxes; the caller then selects none. A refused file changes nothing.
    VisibilitySetLoad LoadSet(ISceneNode& sceneRoot, const std::string& path);

    QTreeWidget* Tree() const;
    // The line that says that a search found nothing; shown only then.
    QLabel* NoMatchLabel() const { return noMatch_; }
    bool IsTreeMode() const { return treeMode_ != 0; }
    // The item that shows node (its last one, when it is shown twice); null when it is not listed.
    QTreeWidgetItem* ItemFor(const ISelectionNode* node) const { return nodeToItem_.value(node); }
    ISelectionNode* NodeFor(QTreeWidgetItem* item) const { return itemToNode_.value(item); }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Fill();
    // Empties the tree and both maps; afterwards no item pointer of the last fill is kept anywhere.
    void BeginFill();
    // Shows the new items, the program's selection selected among them.
    void EndFill(const QList<QTreeWidgetItem*>& topItems);
    void FillList(const QString& text);
    // The no-match line across the top of the list.
    void PlaceNoMatch();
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
    // The text colour of a see-through structure's name.
    QColor SeeThroughColour() const;

    IApplicationFunctions& app_;
    RootSelectionNode& root_;
    StructureTreeView* tree_ = nullptr;
    QLabel* noMatch_ = nullptr;
    // The number passed to GetVisibilityState; RefreshStates takes a new one each time, and 0 is
    // never used, so every node computes on its first query.
    std::uint32_t generation_ = 1;
    BitmapButton* listButton_ = nullptr;
    BitmapButton* treeButton_ = nullptr;
    int treeMode_ = 0;
    QHash<QTreeWidgetItem*, ISelectionNode*> itemToNode_;
    QHash<const ISelectionNode*, QTreeWidgetItem*> nodeToItem_;
    // The program's selection as last shown, listed or not, the one clicked last at the end.
    std::vector<ISelectionNode*> selection_;
    // The entries as the search knows them, by their place in root.entries, and their screen texts,
    // made once: names never change, so neither do texts and order.
    SearchIndex index_;
    std::vector<QString> texts_;
    // Set while the list itself writes items, so that only the user's check toggles are acted on.
    bool writingItems_ = false;
};

} // namespace torsanel
