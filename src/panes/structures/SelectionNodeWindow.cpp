#include "panes/structures/SelectionNodeWindow.h"

#include "commands/SeeThrough.h"
#include "layout/BitmapButton.h"
#include "panes/IApplicationFunctions.h"
#include "panes/NameText.h"
#include "panes/StructureMenu.h"
#include "panes/structures/StructureTreeView.h"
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
    : QWidget(parent), app_(app), root_(selectionRoot) {
    hide();
    tree_ = new StructureTreeView(this);
    tree_->setObjectName(QStringLiteral("NodeTreeView"));
    tree_->setAccessibleName(QStringLiteral("Structures"));
    tree_->setAccessibleDescription(QStringLiteral("Each structure with a check box that shows or hides it"));
    tree_->setColumnCount(1);
    tree_->setHeaderHidden(true);
    // All rows are one line high, so the view need not measure thousands of them.
    tree_->setUniformRowHeights(true);
    // Ctrl+click adds an item to the selection or takes it out, Shift+click selects a range.
    tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setDragDropMode(QAbstractItemView::NoDragDrop);
    tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    tree_->viewport()->installEventFilter(this);
    tree_->installEventFilter(this);

    // The view itself turns a check box over on a click in it and on Space, exactly once, into the
    // state that the toggle rule gives: Mixed and Unchecked become Checked, Checked becomes Unchecked.
    // The item's change is then the only path to the flags, so no key or click is acted on twice.
    connect(tree_, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int) { OnItemChanged(item); });
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &SelectionNodeWindow::OnSelectionChanged);
    connect(tree_, &QTreeWidget::customContextMenuRequested, this, &SelectionNodeWindow::ShowContextMenu);

    noMatch_ = new QLabel(tree_->viewport());
    noMatch_->setObjectName(QStringLiteral("NoMatchLabel"));
    noMatch_->setWordWrap(true);
    noMatch_->setTextFormat(Qt::PlainText); // the typed text is shown as typed, never as markup
    noMatch_->setForegroundRole(QPalette::PlaceholderText);
    noMatch_->setAttribute(Qt::WA_TransparentForMouseEvents);
    noMatch_->hide();

    // Names never change, so list mode's texts, the natural order and what the search compares are
    // made once; a refill or a keystroke of search then only finds and makes items.
    texts_.reserve(root_.entries.size());
    for (const SceneSelectionNode* entry : root_.entries)
        texts_.push_back(NameToText(entry->GetName()));
    index_ = SearchIndex(EntrySearchItems(root_.entries, {}));
}

SelectionNodeWindow::~SelectionNodeWindow() {
    // The view outlives this object's own members (Qt deletes it afterwards): it must not report to
    // them while it goes.
    disconnect(tree_, nullptr, this, nullptr);
}

void SelectionNodeWindow::SetModeButtons(BitmapButton* list, BitmapButton* treeModeButton) {
    listButton_ = list;
    treeButton_ = treeModeButton;
    ShowModeOnButtons();
}

void SelectionNodeWindow::SetOtherNames(const OtherNames& names) {
    index_ = SearchIndex(EntrySearchItems(root_.entries, names));
}

void SelectionNodeWindow::ShowList() {
    treeMode_ = 0;
    ShowModeOnButtons();
    Fill();
}

void SelectionNodeWindow::ShowTree() {
    treeMode_ = 1;
    ShowModeOnButtons();
    Fill();
}

void SelectionNodeWindow::Search(const QString& text) {
    treeMode_ = 0;
    ShowModeOnButtons();
    FillList(text);
}

QTreeWidget* SelectionNodeWindow::Tree() const {
    return tree_;
}

bool SelectionNodeWindow::SelectBestMatch() {
    ISelectionNode* best = itemToNode_.value(tree_->topLevelItem(0));
    if (!best)
        return false;
    // The entry alone, whatever keys are held; the application shows it here.
    app_.SelectStructures({best}, best);
    return true;
}

void SelectionNodeWindow::FocusList() {
    QTreeWidgetItem* first = tree_->topLevelItem(0);
    // Before the focus moves, which would make the first item current without selecting it. A
    // selection the search hides is kept: the caret only stands on the first item then.
    if (ISelectionNode* node = itemToNode_.value(first); node && selection_.empty())
        app_.SelectStructures({node}, node);
    else if (first && !tree_->currentItem())
        tree_->selectionModel()->setCurrentIndex(tree_->indexFromItem(first), QItemSelectionModel::NoUpdate);
    tree_->setFocus(Qt::OtherFocusReason);
}

void SelectionNodeWindow::RefreshStates() {
    // Skips 0 when the counter wraps: 0 is what a node that was never asked remembers.
    if (++generation_ == 0)
        ++generation_;
    writingItems_ = true;
    const QColor dim = SeeThroughColour();
    for (auto it = itemToNode_.cbegin(); it != itemToNode_.cend(); ++it) {
        SetCheck(*it.key(), it.value()->GetVisibilityState(generation_));
        SetSeeThroughLook(*it.key(), GetSeeThroughState(*it.value()), dim);
    }
    writingItems_ = false;
}

void SelectionNodeWindow::ShowSelection(const std::vector<ISelectionNode*>& nodes) {
    selection_ = nodes;
    QItemSelection wanted;
    QList<QTreeWidgetItem*> items;
    for (const ISelectionNode* node : nodes) {
        if (QTreeWidgetItem* item = nodeToItem_.value(node)) {
            const QModelIndex itemIndex = tree_->indexFromItem(item);
            wanted.select(itemIndex, itemIndex);
            items.append(item);
        }
    }
    // Shown already, as after the user's own click: the view keeps its caret and the anchor of the
    // next Shift+click.
    QList<QTreeWidgetItem*> shown = tree_->selectedItems();
    std::sort(shown.begin(), shown.end());
    QList<QTreeWidgetItem*> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (shown == sorted && (items.isEmpty() || tree_->currentItem() == items.back()))
        return;
    // The application already knows: the view must not report this as the user's choice.
    const QSignalBlocker quiet(tree_);
    tree_->setUpdatesEnabled(false);
    tree_->selectionModel()->select(wanted, QItemSelectionModel::ClearAndSelect);
    QTreeWidgetItem* current = items.isEmpty() ? nullptr : items.back();
    tree_->selectionModel()->setCurrentIndex(current ? tree_->indexFromItem(current) : QModelIndex(),
                                             QItemSelectionModel::NoUpdate);
    if (current)
        tree_->scrollToItem(current);
    tree_->setUpdatesEnabled(true);
}

FileResult SelectionNodeWindow::SaveSet(ISceneNode& sceneRoot, const std::string& path) {
    return SaveVisibilitySet(sceneRoot, path);
}

VisibilitySetLoad SelectionNodeWindow::LoadSet(ISceneNode& sceneRoot, const std::string& path) {
    VisibilitySetLoad load = LoadVisibilitySet(sceneRoot, path);
    RefreshStates();
    return load;
}

void SelectionNodeWindow::resizeEvent(QResizeEvent*) {
    tree_->setGeometry(rect());
    PlaceNoMatch();
}

void SelectionNodeWindow::PlaceNoMatch() {
    const int width = std::max(0, tree_->viewport()->width() - 12);
    noMatch_->setGeometry(6, 6, width, noMatch_->heightForWidth(width));
}

bool SelectionNodeWindow::eventFilter(QObject* watched, QEvent* event) {
    // Space toggles the selected items. The view would toggle the item with its keyboard caret, which
    // need not be selected: focus coming back to the view puts the caret on the first item.
    if (watched == tree_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Select) {
            ToggleChecksOfSelection();
            return true;
        }
    }
    // A right click only opens the context menu: the view would select the item under it first.
    if (watched == tree_->viewport()) {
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
    if (treeMode_ == 0) {
        FillList(QString());
        return;
    }
    BeginFill();
    noMatch_->hide();
    tree_->setRootIsDecorated(true);
    QList<QTreeWidgetItem*> topItems;
    topItems.reserve(static_cast<qsizetype>(root_.children.size()));
    for (ISelectionNode* child : root_.children)
        topItems.append(InsertNode(*child, nullptr));
    EndFill(topItems);
}

void SelectionNodeWindow::FillList(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const std::vector<SearchIndex::Match> found =
        index_.Find(std::string_view(utf8.constData(), utf8.size()));
    BeginFill();
    tree_->setRootIsDecorated(false);
    QList<QTreeWidgetItem*> topItems;
    topItems.reserve(static_cast<qsizetype>(found.size()));
    for (const SearchIndex::Match& match : found) {
        QString itemText = texts_[match.item];
        if (match.otherName >= 0) {
            const std::string& other =
                index_.Item(match.item).otherNames[static_cast<std::size_t>(match.otherName)];
            itemText += QStringLiteral(" \u2014 ") + QString::fromStdString(other);
        }
        topItems.append(MakeItem(*root_.entries[match.item], itemText, nullptr));
    }
    EndFill(topItems);
    // A text that finds nothing says so, where the results would be.
    if (found.empty() && !root_.entries.empty()) {
        noMatch_->setText(QStringLiteral("No structure matches \"%1\"").arg(text.trimmed()));
        PlaceNoMatch();
        noMatch_->show();
    } else {
        noMatch_->hide();
    }
}

void SelectionNodeWindow::BeginFill() {
    itemToNode_.clear();
    nodeToItem_.clear();
    // No paint until the new items stand, and no selection change reported for the items going:
    // emptying the list does not unselect the structure in the other views.
    tree_->setUpdatesEnabled(false);
    tree_->blockSignals(true);
    tree_->clear();
}

void SelectionNodeWindow::EndFill(const QList<QTreeWidgetItem*>& topItems) {
    // The items were made outside the view, which then takes them in one insertion.
    tree_->addTopLevelItems(topItems);
    tree_->blockSignals(false);
    tree_->setUpdatesEnabled(true);
    // Filling changes what the list shows, never what is selected: what it lists of the selection
    // shows selected, and the rest stays selected out of sight.
    const std::vector<ISelectionNode*> selection = selection_;
    ShowSelection(selection);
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
    SetCheck(*item, node.GetVisibilityState(generation_));
    if (node.GetChildCount() != 0) {
        QFont bold = tree_->font();
        bold.setBold(true);
        item->setFont(0, bold);
    }
    SetSeeThroughLook(*item, GetSeeThroughState(node), SeeThroughColour());
    itemToNode_.insert(item, &node);
    // A node shown twice keeps its later item.
    nodeToItem_.insert(&node, item);
    return item;
}

void SelectionNodeWindow::ShowModeOnButtons() {
    if (listButton_)
        listButton_->SetChecked(treeMode_ == 0);
    if (treeButton_)
        treeButton_->SetChecked(treeMode_ != 0);
}

void SelectionNodeWindow::OnItemChanged(QTreeWidgetItem* item) {
    if (writingItems_)
        return;
    // Only a check box changes by the user's hand: items cannot be edited.
    ISelectionNode* node = itemToNode_.value(item);
    if (!node || !item->data(0, Qt::CheckStateRole).isValid())
        return;
    bool ticked = item->checkState(0) == Qt::Checked;
    if (!ticked && node->GetVisibilityState(generation_) == NodeState::Mixed)
        ticked = true;
    // The application changes the flags, as one step to undo, and refreshes every check box; it runs
    // after the view has finished with the click or key.
    QMetaObject::invokeMethod(
        this, [this, node, ticked] { app_.SetStructuresVisible({node}, ticked); }, Qt::QueuedConnection);
}

void SelectionNodeWindow::ToggleChecksOfSelection() {
    // Items without a check box have nothing to toggle. The state comes from the item clicked last,
    // by the rule of a click in the check box: unchecked or grey becomes shown, checked hidden.
    const auto hasCheck = [](const QTreeWidgetItem* item) {
        return item->data(0, Qt::CheckStateRole).isValid();
    };
    QTreeWidgetItem* reference = tree_->currentItem();
    if (!reference || !reference->isSelected() || !hasCheck(reference))
        reference = nullptr;
    std::vector<ISelectionNode*> nodes;
    for (QTreeWidgetItem* item : tree_->selectedItems()) {
        ISelectionNode* node = itemToNode_.value(item);
        if (!node || !hasCheck(item) || std::find(nodes.begin(), nodes.end(), node) != nodes.end())
            continue;
        nodes.push_back(node);
        if (!reference)
            reference = item;
    }
    if (!reference)
        return;
    app_.SetStructuresVisible(nodes, reference->checkState(0) != Qt::Checked);
}

void SelectionNodeWindow::OnSelectionChanged() {
    // Selected structures the list does not show at the moment cannot have been clicked: they stay
    // selected unless the user started the selection afresh (a plain click or arrow key).
    std::vector<ISelectionNode*> nodes;
    if (!tree_->TakeCleared()) {
        for (ISelectionNode* node : selection_) {
            if (!nodeToItem_.contains(node))
                nodes.push_back(node);
        }
    }
    for (ISelectionNode* node : SelectedNodes())
        nodes.push_back(node);
    app_.SelectStructures(nodes, itemToNode_.value(tree_->currentItem()));
}

void SelectionNodeWindow::ShowContextMenu(const QPoint& position) {
    ISelectionNode* node = itemToNode_.value(tree_->itemAt(position));
    const std::optional<StructureCommand> chosen = RunStructureMenu(
        this, tree_->viewport()->mapToGlobal(position), node ? OverStructure : OverEmptySpace);
    // The command runs once the menu is gone. Selection nodes live as long as the program.
    if (chosen) {
        QMetaObject::invokeMethod(
            this, [this, id = *chosen, node] { app_.RunStructureCommand(id, node); }, Qt::QueuedConnection);
    }
}

std::vector<ISelectionNode*> SelectionNodeWindow::SelectedNodes() const {
    // In the order of the list, the item clicked last at the end.
    std::vector<ISelectionNode*> nodes;
    QTreeWidgetItem* current = tree_->currentItem();
    for (QTreeWidgetItem* item : tree_->selectedItems()) {
        ISelectionNode* node = itemToNode_.value(item);
        if (node && item != current && std::find(nodes.begin(), nodes.end(), node) == nodes.end())
            nodes.push_back(node);
    }
    if (current && current->isSelected()) {
        if (ISelectionNode* node = itemToNode_.value(current)) {
            std::erase(nodes, node);
            nodes.push_back(node);
        }
    }
    return nodes;
}

QColor SelectionNodeWindow::SeeThroughColour() const {
    return tree_->palette().color(QPalette::Disabled, QPalette::Text);
}

} // namespace torsanel
