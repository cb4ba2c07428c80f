#include "selection/qt/SelectionNodeWindow.h"

#include "commands/EntryRule.h"
#include "commands/SeeThrough.h"
#include "layout/BitmapButton.h"
#include "panes/IApplicationFunctions.h"
#include "panes/NameText.h"
#include "panes/StructureMenu.h"
#include "search/EntryOtherNames.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "selection/VisibilitySet.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeWidget>

#include <algorithm>

namespace torsanel {

namespace {

// Empty shows no check box at all: the item then carries no check-state data.
void SetCheck(QTreeWidgetItem& item, NodeState state) {
    switch (state) {
    case NodeState::Empty:
        if (item.data(0, Qt::CheckStateRole).isValid())
            item.setData(0, Qt::CheckStateRole, QVariant());
        break;
    case NodeState::Off:
        item.setCheckState(0, Qt::Unchecked);
        break;
    case NodeState::On:
        item.setCheckState(0, Qt::Checked);
        break;
    case NodeState::Mixed:
        item.setCheckState(0, Qt::PartiallyChecked);
        break;
    }
}

// A structure whose shown parts are all see-through reads dimmed and slanted, between the plain name of
// a solid one and the empty check box of a hidden one.
void SetSeeThroughLook(QTreeWidgetItem& item, NodeState state, const QColor& dim) {
    const bool faded = state == NodeState::On;
    if (item.data(0, Qt::ForegroundRole).isValid() == faded)
        return;
    QFont font = item.font(0);
    font.setItalic(faded);
    item.setFont(0, font);
    if (faded)
        item.setForeground(0, dim);
    else
        item.setData(0, Qt::ForegroundRole, QVariant());
}

} // namespace

SelectionNodeWindow::SelectionNodeWindow(QWidget* parent, RootSelectionNode& selectionRoot,
                                         IApplicationFunctions& app)
    : QWidget(parent), application(app), root(selectionRoot) {
    hide();
    tree = new QTreeWidget(this);
    tree->setObjectName(QStringLiteral("NodeTreeView"));
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    // All rows are one line high, so the view need not measure thousands of them.
    tree->setUniformRowHeights(true);
    // Ctrl+click adds an item to the selection or takes it out, Shift+click selects a range.
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    tree->viewport()->installEventFilter(this);
    tree->installEventFilter(this);

    // The view itself turns a check box over on a click in it and on Space, exactly once, into the
    // state that the toggle rule gives: Mixed and Unchecked become Checked, Checked becomes Unchecked.
    // The item's change is then the only path to the flags, so no key or click is acted on twice.
    connect(tree, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int) { OnItemChanged(item); });
    connect(tree, &QTreeWidget::itemSelectionChanged, this, &SelectionNodeWindow::OnSelectionChanged);
    connect(tree, &QTreeWidget::customContextMenuRequested, this, &SelectionNodeWindow::ShowContextMenu);

    noMatch = new QLabel(tree->viewport());
    noMatch->setObjectName(QStringLiteral("NoMatchLabel"));
    noMatch->setWordWrap(true);
    noMatch->setTextFormat(Qt::PlainText); // the typed text is shown as typed, never as markup
    noMatch->setForegroundRole(QPalette::PlaceholderText);
    noMatch->setAttribute(Qt::WA_TransparentForMouseEvents);
    noMatch->hide();

    // Names never change, so list mode's texts, the natural order and what the search compares are
    // made once; a refill or a keystroke of search then only finds and makes items.
    texts.reserve(root.entries.size());
    for (const SceneSelectionNode* entry : root.entries)
        texts.push_back(NameToText(entry->GetName()));
    index = SearchIndex(EntrySearchItems(root.entries, {}));
}

SelectionNodeWindow::~SelectionNodeWindow() {
    // The view outlives this object's own members (Qt deletes it afterwards): it must not report to
    // them while it goes.
    disconnect(tree, nullptr, this, nullptr);
}

void SelectionNodeWindow::SetModeButtons(BitmapButton* list, BitmapButton* treeModeButton) {
    listButton = list;
    treeButton = treeModeButton;
    ShowModeOnButtons();
}

void SelectionNodeWindow::SetOtherNames(const OtherNames& names) {
    index = SearchIndex(EntrySearchItems(root.entries, names));
}

void SelectionNodeWindow::ShowList() {
    treeMode = 0;
    ShowModeOnButtons();
    Fill();
}

void SelectionNodeWindow::ShowTree() {
    treeMode = 1;
    ShowModeOnButtons();
    Fill();
}

void SelectionNodeWindow::Search(const QString& text) {
    treeMode = 0;
    ShowModeOnButtons();
    FillList(text);
}

bool SelectionNodeWindow::SelectBestMatch() {
    QTreeWidgetItem* first = tree->topLevelItem(0);
    if (!first)
        return false;
    // The view reports the change (OnSelectionChanged), which selects the entry everywhere; the item
    // alone, whatever keys are held.
    tree->selectionModel()->setCurrentIndex(tree->indexFromItem(first), QItemSelectionModel::ClearAndSelect);
    tree->scrollToItem(first);
    return true;
}

void SelectionNodeWindow::FocusList() {
    // Before the focus moves, which would make the first item current without selecting it.
    if (tree->selectedItems().isEmpty() && tree->topLevelItem(0))
        tree->setCurrentItem(tree->topLevelItem(0));
    tree->setFocus(Qt::OtherFocusReason);
}

void SelectionNodeWindow::RefreshStates() {
    // Skips 0 when the counter wraps: 0 is what a node that was never asked remembers.
    if (++generation == 0)
        ++generation;
    writingItems = true;
    const QColor dim = SeeThroughColour();
    for (auto it = itemToNode.cbegin(); it != itemToNode.cend(); ++it) {
        SetCheck(*it.key(), it.value()->GetVisibilityState(generation));
        SetSeeThroughLook(*it.key(), GetSeeThroughState(*it.value()), dim);
    }
    writingItems = false;
}

void SelectionNodeWindow::SelectSceneNode(const ISceneNode* node) {
    SceneSelectionNode* entry = FindEntry(root, node);
    QTreeWidgetItem* item = entry ? nodeToItem.value(entry) : nullptr;
    if (!item) {
        // Not listed: the pick selects none, which the application then shows here too.
        application.Select(nullptr);
        return;
    }
    // The view reports the change (OnSelectionChanged), which selects the entry everywhere. The item
    // alone, whatever keys are held: a Shift+click in a view is a plain click there.
    tree->setUpdatesEnabled(false);
    tree->selectionModel()->setCurrentIndex(tree->indexFromItem(item), QItemSelectionModel::ClearAndSelect);
    tree->scrollToItem(item);
    tree->setUpdatesEnabled(true);
}

void SelectionNodeWindow::ShowSelection(const std::vector<ISelectionNode*>& nodes) {
    QItemSelection wanted;
    QList<QTreeWidgetItem*> items;
    for (const ISelectionNode* node : nodes) {
        if (QTreeWidgetItem* item = nodeToItem.value(node)) {
            const QModelIndex itemIndex = tree->indexFromItem(item);
            wanted.select(itemIndex, itemIndex);
            items.append(item);
        }
    }
    // Shown already, as after the user's own click: the view keeps its caret and the anchor of the
    // next Shift+click.
    QList<QTreeWidgetItem*> shown = tree->selectedItems();
    std::sort(shown.begin(), shown.end());
    QList<QTreeWidgetItem*> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (shown == sorted && (items.isEmpty() || tree->currentItem() == items.back()))
        return;
    // The application already knows: the view must not report this as the user's choice.
    const QSignalBlocker quiet(tree);
    tree->setUpdatesEnabled(false);
    tree->selectionModel()->select(wanted, QItemSelectionModel::ClearAndSelect);
    QTreeWidgetItem* current = items.isEmpty() ? nullptr : items.back();
    tree->selectionModel()->setCurrentIndex(current ? tree->indexFromItem(current) : QModelIndex(),
                                            QItemSelectionModel::NoUpdate);
    if (current)
        tree->scrollToItem(current);
    tree->setUpdatesEnabled(true);
}

std::string SelectionNodeWindow::SaveSet(ISceneNode& sceneRoot, const std::string& path) {
    return SaveVisibilitySet(sceneRoot, path);
}

VisibilitySetLoad SelectionNodeWindow::LoadSet(ISceneNode& sceneRoot, const std::string& path) {
    VisibilitySetLoad load = LoadVisibilitySet(sceneRoot, path);
    RefreshStates();
    return load;
}

void SelectionNodeWindow::resizeEvent(QResizeEvent*) {
    tree->setGeometry(rect());
    PlaceNoMatch();
}

void SelectionNodeWindow::PlaceNoMatch() {
    const int width = std::max(0, tree->viewport()->width() - 12);
    noMatch->setGeometry(6, 6, width, noMatch->heightForWidth(width));
}

bool SelectionNodeWindow::eventFilter(QObject* watched, QEvent* event) {
    // Space toggles the selected items. The view would toggle the item with its keyboard caret, which
    // need not be selected: focus coming back to the view puts the caret on the first item.
    if (watched == tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Select) {
            ToggleChecksOfSelection();
            return true;
        }
    }
    // A right click only opens the context menu: the view would select the item under it first.
    if (watched == tree->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
                return true;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SelectionNodeWindow::Fill() {
    if (treeMode == 0) {
        FillList(QString());
        return;
    }
    const std::vector<ISelectionNode*> selected = BeginFill();
    noMatch->hide();
    tree->setRootIsDecorated(true);
    QList<QTreeWidgetItem*> topItems;
    topItems.reserve(static_cast<qsizetype>(root.children.size()));
    for (ISelectionNode* child : root.children)
        topItems.append(InsertNode(*child, nullptr));
    EndFill(topItems, selected);
}

void SelectionNodeWindow::FillList(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const std::vector<SearchIndex::Match> found = index.Find(std::string_view(utf8.constData(), utf8.size()));
    const std::vector<ISelectionNode*> selected = BeginFill();
    tree->setRootIsDecorated(false);
    QList<QTreeWidgetItem*> topItems;
    topItems.reserve(static_cast<qsizetype>(found.size()));
    for (const SearchIndex::Match& match : found) {
        QString itemText = texts[match.item];
        if (match.otherName >= 0) {
            const std::string& other =
                index.Item(match.item).otherNames[static_cast<std::size_t>(match.otherName)];
            itemText += QStringLiteral(" \u2014 ") + QString::fromStdString(other);
        }
        topItems.append(MakeItem(*root.entries[match.item], itemText, nullptr));
    }
    EndFill(topItems, selected);
    // A text that finds nothing says so, where the results would be.
    if (found.empty() && !root.entries.empty()) {
        noMatch->setText(QStringLiteral("No structure matches \"%1\"").arg(text.trimmed()));
        PlaceNoMatch();
        noMatch->show();
    } else {
        noMatch->hide();
    }
}

std::vector<ISelectionNode*> SelectionNodeWindow::BeginFill() {
    std::vector<ISelectionNode*> selected = SelectedNodes();
    itemToNode.clear();
    nodeToItem.clear();
    // No paint until the new items stand, and no selection change reported for the items going:
    // emptying the list does not unselect the structure in the other views.
    tree->setUpdatesEnabled(false);
    tree->blockSignals(true);
    tree->clear();
    return selected;
}

void SelectionNodeWindow::EndFill(const QList<QTreeWidgetItem*>& topItems,
                                  const std::vector<ISelectionNode*>& selected) {
    // The items were made outside the view, which then takes them in one insertion.
    tree->addTopLevelItems(topItems);
    tree->blockSignals(false);
    tree->setUpdatesEnabled(true);
    if (selected.empty())
        return;
    // What is selected stays selected where it is listed. Where it is not, the user cannot see it
    // selected, so it is not: the program's selection is always what the list shows.
    std::vector<ISelectionNode*> listed;
    for (ISelectionNode* node : selected) {
        if (nodeToItem.contains(node))
            listed.push_back(node);
    }
    if (listed.size() == selected.size())
        ShowSelection(selected);
    else
        application.SelectStructures(listed, nullptr);
}

QTreeWidgetItem* SelectionNodeWindow::InsertNode(ISelectionNode& node, QTreeWidgetItem* parent) {
    QTreeWidgetItem* item = MakeItem(node, NameToText(node.GetName()), parent);
    for (std::uint32_t i = 0, n = node.GetChildCount(); i < n; ++i)
        InsertNode(*node.GetChild(i), item);
    return item;
}

QTreeWidgetItem* SelectionNodeWindow::MakeItem(ISelectionNode& node, const QString& text,
                                               QTreeWidgetItem* parent) {
    QTreeWidgetItem* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem();
    // Never automatic tristate: the selection tree computes every state itself.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setText(0, text);
    SetCheck(*item, node.GetVisibilityState(generation));
    if (node.GetChildCount() != 0) {
        QFont bold = tree->font();
        bold.setBold(true);
        item->setFont(0, bold);
    }
    SetSeeThroughLook(*item, GetSeeThroughState(node), SeeThroughColour());
    itemToNode.insert(item, &node);
    // A node shown twice keeps its later item.
    nodeToItem.insert(&node, item);
    return item;
}

void SelectionNodeWindow::ShowModeOnButtons() {
    if (listButton)
        listButton->SetChecked(treeMode == 0);
    if (treeButton)
        treeButton->SetChecked(treeMode != 0);
}

void SelectionNodeWindow::OnItemChanged(QTreeWidgetItem* item) {
    if (writingItems)
        return;
    // Only a check box changes by the user's hand: items cannot be edited.
    ISelectionNode* node = itemToNode.value(item);
    if (!node || !item->data(0, Qt::CheckStateRole).isValid())
        return;
    bool ticked = item->checkState(0) == Qt::Checked;
    if (!ticked && node->GetVisibilityState(generation) == NodeState::Mixed)
        ticked = true;
    // The application changes the flags, as one step to undo, and refreshes every check box; it runs
    // after the view has finished with the click or key.
    QMetaObject::invokeMethod(
        this, [this, node, ticked] { application.SetStructuresVisible({node}, ticked); },
        Qt::QueuedConnection);
}

void SelectionNodeWindow::ToggleChecksOfSelection() {
    // Items without a check box have nothing to toggle. The state comes from the item clicked last,
    // by the rule of a click in the check box: unchecked or grey becomes shown, checked hidden.
    const auto hasCheck = [](const QTreeWidgetItem* item) {
        return item->data(0, Qt::CheckStateRole).isValid();
    };
    QTreeWidgetItem* reference = tree->currentItem();
    if (!reference || !reference->isSelected() || !hasCheck(reference))
        reference = nullptr;
    std::vector<ISelectionNode*> nodes;
    for (QTreeWidgetItem* item : tree->selectedItems()) {
        ISelectionNode* node = itemToNode.value(item);
        if (!node || !hasCheck(item) || std::find(nodes.begin(), nodes.end(), node) != nodes.end())
            continue;
        nodes.push_back(node);
        if (!reference)
            reference = item;
    }
    if (!reference)
        return;
    application.SetStructuresVisible(nodes, reference->checkState(0) != Qt::Checked);
}

void SelectionNodeWindow::OnSelectionChanged() {
    application.SelectStructures(SelectedNodes(), itemToNode.value(tree->currentItem()));
}

void SelectionNodeWindow::ShowContextMenu(const QPoint& position) {
    ISelectionNode* node = itemToNode.value(tree->itemAt(position));
    const std::optional<StructureCommand> chosen = RunStructureMenu(
        this, tree->viewport()->mapToGlobal(position), node ? OverStructure : OverEmptySpace);
    // The command runs once the menu is gone. Selection nodes live as long as the program.
    if (chosen) {
        QMetaObject::invokeMethod(
            this, [this, id = *chosen, node] { application.RunStructureCommand(id, node); },
            Qt::QueuedConnection);
    }
}

std::vector<ISelectionNode*> SelectionNodeWindow::SelectedNodes() const {
    // In the order of the list, the item clicked last at the end.
    std::vector<ISelectionNode*> nodes;
    QTreeWidgetItem* current = tree->currentItem();
    for (QTreeWidgetItem* item : tree->selectedItems()) {
        ISelectionNode* node = itemToNode.value(item);
        if (node && item != current && std::find(nodes.begin(), nodes.end(), node) == nodes.end())
            nodes.push_back(node);
    }
    if (current && current->isSelected()) {
        if (ISelectionNode* node = itemToNode.value(current)) {
            std::erase(nodes, node);
            nodes.push_back(node);
        }
    }
    return nodes;
}

QColor SelectionNodeWindow::SeeThroughColour() const {
    return tree->palette().color(QPalette::Disabled, QPalette::Text);
}

} // namespace torsanel
