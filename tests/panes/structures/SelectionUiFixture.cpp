/*
 * Drives the real structure list and its header in a shown window under test. ListApplication
 * records each application call through its base class, then does what the program would do: it
 * keeps the highlighted selection and refreshes the list's check boxes. ListWindow builds the
 * header and the list, wires them to that application and lays them out, then clears both the
 * focus and the recorded calls so each test starts quiet. NamedNodes supplies named render nodes
 * under one root, and ReadList turns node list text over them into the selection tree the window
 * shows. The input helpers send real mouse and key events, then run posted events so the list's
 * deferred work is done before a test checks anything.
 */
#include "SelectionUiFixture.h"

#include "commands/EntryRule.h"
#include "commands/StructureCommands.h"
#include "layout/FlushLayout.h"
#include "selection/IMessageSink.h"
#include "selection/NodeListReader.h"
#include "selection/SceneSelectionNode.h"
#include "support/ListClicks.h"
#include "support/MenuAnswer.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sstream>

namespace torsanel::test {

void ListApplication::Select(ISelectionNode* node) {
    RecordingApplicationFunctions::Select(node);
    // A null node clears the selection: Show gets an empty vector, so the old nodes lose their
    // highlight and selection becomes null.
    Show(node ? std::vector<ISelectionNode*>{node} : std::vector<ISelectionNode*>{});
}

void ListApplication::SelectStructures(const std::vector<ISelectionNode*>& nodes, ISelectionNode* current) {
    RecordingApplicationFunctions::SelectStructures(nodes, current);
    std::vector<ISelectionNode*> ordered = nodes;
    // Moves current to the back so that Show makes it the selection; for example {a, b, c} with
    // current b becomes {a, c, b}. Every copy of current is erased and one is appended. If current
    // is not among nodes, nothing is erased and it is left out.
    if (std::erase(ordered, current) != 0)
        ordered.push_back(current);
    Show(ordered);
}

void ListApplication::Show(const std::vector<ISelectionNode*>& nodes) {
    // Old highlights are cleared before the new ones are set, so a node that is in both lists ends
    // up highlighted.
    for (ISelectionNode* old : selectedNodes)
        old->SetHighlighted(false);
    selectedNodes = nodes;
    for (ISelectionNode* node : nodes)
        node->SetHighlighted(true);
    // The last node counts as the current selection, which is why SelectStructures puts current
    // last.
    selection = nodes.empty() ? nullptr : nodes.back();
    list->ShowSelection(nodes);
    list->RefreshStates();
}

void ListApplication::RunStructureCommand(StructureCommand id, ISelectionNode* clicked) {
    RecordingApplicationFunctions::RunStructureCommand(id, clicked);
    // As the program chooses its targets, with one structure selected at most.
    std::vector<ISelectionNode*> targets;
    if (clicked)
        targets.push_back(clicked);
    else if (selection)
        targets.push_back(selection);
    // Nothing runs until a test sets commands, and the redraw happens only when Run returns true.
    if (commands && commands->Run(id, targets))
        RedrawAll();
}

void ListApplication::SetStructuresVisible(const std::vector<ISelectionNode*>& nodes, bool visible) {
    RecordingApplicationFunctions::SetStructuresVisible(nodes, visible);
    for (ISelectionNode* node : nodes)
        node->SetVisible(visible);
    // Redraws once after all nodes have changed, even when the list is empty.
    RedrawAll();
}

void ListApplication::RedrawAll() {
    RecordingApplicationFunctions::RedrawAll();
    // Goes through the recording base first so the redraw appears among the recorded calls.
    list->RefreshStates();
}

void ListApplication::SelectStructureInTree(const ISceneNode* node) {
    RecordingApplicationFunctions::SelectStructureInTree(node);
    // The entry alone, by the one entry rule, as the program selects what a click in a view hits.
    if (ISelectionNode* entry = structures ? FindEntry(*structures, node) : nullptr)
        SelectStructures({entry}, entry);
    else
        Select(nullptr);
}

// Like the forwarders below, this records the call and then hands it to the list, so tests can
// check both the calls made and the list's response.
void ListApplication::ShowTreeMode() {
    RecordingApplicationFunctions::ShowTreeMode();
    list->ShowTree();
}

void ListApplication::ShowListMode() {
    RecordingApplicationFunctions::ShowListMode();
    list->ShowList();
}

void ListApplication::SearchStructures(const QString& text) {
    RecordingApplicationFunctions::SearchStructures(text);
    list->Search(text);
}

bool ListApplication::SelectBestMatch() {
    RecordingApplicationFunctions::SelectBestMatch();
    return list->SelectBestMatch();
}

void ListApplication::FocusStructureList() {
    RecordingApplicationFunctions::FocusStructureList();
    list->FocusList();
}

NamedNodes::NamedNodes(const std::vector<std::string>& names) {
    // Run-time nodes append themselves to their parent, which owns them.
    for (const std::string& name : names)
        nodes[name] = new RenderSceneNode(&root, name, nullptr, nullptr);
}

// Names come out in the map's key order, that is, sorted.
std::vector<std::string> NamedNodes::Visible() const {
    std::vector<std::string> names;
    for (const auto& [name, node] : nodes) {
        if (node->visible)
            names.push_back(name);
    }
    return names;
}

namespace {

// Turns any message the node list reader would show into a test failure, instead of a dialog.
class FailingSink : public IMessageSink {
  public:
    void ShowMessage(const std::string& title, const std::string& text) override {
        ADD_FAILURE() << "node list message: " << title << ": " << text;
    }
};

// Adds one line per item, depth-first, indented two spaces per level; for example a checked child
// at depth 1 gives "  Heart [On]". The state is "-" only when the item holds no check state data
// at all, which tells items without a check box apart from unchecked ones.
void AddLines(QTreeWidgetItem* item, int depth, std::vector<std::string>& lines) {
    const QVariant check = item->data(0, Qt::CheckStateRole);
    const char* state = !check.isValid()                              ? "-"
                        : item->checkState(0) == Qt::Checked          ? "On"
                        : item->checkState(0) == Qt::PartiallyChecked ? "Mixed"
                                                                      : "Off";
    std::string line(static_cast<std::size_t>(2 * depth), ' ');
    line += item->text(0).toStdString() + " [" + state + "]";
    if (item->font(0).bold())
        line += " bold";
    lines.push_back(line);
    for (int i = 0; i < item->childCount(); ++i)
        AddLines(item->child(i), depth + 1, lines);
}

} // namespace

std::unique_ptr<RootSelectionNode> ReadList(NamedNodes& nodes, const std::string& text) {
    // The sink lives only for this call, so any message during reading fails the current test.
    FailingSink sink;
    std::istringstream in(text);
    // No name is missing, so the log is never written.
    return ReadNodeListSpecification(nodes.root, in, "/nonexistent/TNErrorLog.txt", sink);
}

ListWindow::ListWindow(RootSelectionNode& root, int width, int height) {
    header = new SelectionWindowHeader(&window, application);
    list = new SelectionNodeWindow(&window, root, application);
    // The application gets the list and the root right after the widgets exist, so that its
    // selection and mode calls can reach them.
    application.list = list;
    application.structures = &root;
    list->SetModeButtons(header->ListButton(), header->TreeButton());
    list->ShowList();

    // layout_ owns every sizeable. The group holds the header's sizeable and the header's own
    // sizer.
    auto* top = new GroupSizeable();
    layout_.emplace_back(top);
    layout_.emplace_back(new HWndSizeable(header));
    top->Add(layout_.back().get());
    top->Add(header->Sizer());
    layout_.emplace_back(new HWndSizeable(list));
    // layout_.back() here is still the list's sizeable, because the argument is read before the
    // new entry is appended; the new last entry is the one given the full rect.
    layout_.emplace_back(new HeaderSizeable(top, layout_.back().get(), SelectionWindowHeader::kHeight));
    layout_.back()->SetRect({0, 0, width, height});
    FlushLayout();
    window.resize(width, height);
    window.show();
    window.activateWindow();
    // Waits for activation so that later key and mouse events reach this window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    // Showing gave the focus to the first control that takes it; the tests start with none.
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    // Drops the calls recorded while building the window, so tests see only their own.
    application.Clear();
}

std::vector<std::string> ListWindow::Lines() const {
    std::vector<std::string> lines;
    QTreeWidget* tree = list->Tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        AddLines(tree->topLevelItem(i), 0, lines);
    return lines;
}

QTreeWidgetItem* ListWindow::Item(const QString& text) const {
    const QList<QTreeWidgetItem*> found =
        list->Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive | Qt::MatchCaseSensitive);
    EXPECT_FALSE(found.isEmpty()) << text.toStdString();
    return found.value(0);
}

void ListWindow::ClickCheckBox(QTreeWidgetItem* item) {
    QTreeWidget* tree = list->Tree();
    test::ClickCheckBox(tree, item);
    RunPosted();
}

void ListWindow::ClickText(QTreeWidgetItem* item, Qt::KeyboardModifiers keys) {
    QTreeWidget* tree = list->Tree();
    // Scrolling first makes the row lie inside the viewport, so its rect is a point that can be
    // clicked.
    tree->scrollToItem(item);
    const QRect r = tree->visualItemRect(item);
    // The middle of the row lies well right of the check box.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, keys,
                      QPoint(r.left() + r.width() / 2, r.center().y()));
    RunPosted();
}

void ListWindow::PressKey(Qt::Key key) {
    QTest::keyClick(list->Tree(), key);
    RunPosted();
}

void ListWindow::ChooseFromMenu(QTreeWidgetItem* item, const QString& text) {
    QTreeWidget* tree = list->Tree();
    tree->scrollToItem(item);
    const QRect r = tree->visualItemRect(item);
    // The menu runs its own loop; this answers it from there.
    MenuAnswer answer(text);
    // Through the window, as the window system delivers it: the press, then the menu request.
    const QPoint at = tree->viewport()->mapTo(&window, QPoint(r.left() + r.width() / 2, r.center().y()));
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, at);
    RunPosted();
    // answered stays false when no menu opened at all.
    EXPECT_TRUE(answer.answered) << "no menu";
    // An empty text only dismisses the menu, so there is no item to look for.
    if (!text.isEmpty()) {
        EXPECT_TRUE(answer.items.contains(text)) << text.toStdString();
    }
}

void ListWindow::Type(QWidget* widget, const QString& text) {
    // ASCII characters go through keyClick. Any other character is sent as the key code of its
    // uppercase form, with the character itself as the text; for example é goes as key 0xC9 with
    // the text é.
    for (QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

void ListWindow::RunPosted() {
    // Two passes, so that work posted while the first batch is handled also runs.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace torsanel::test
