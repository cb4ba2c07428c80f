// The structure list on large node lists: filling list mode and tree mode, refreshing every check box,
// and one keystroke of search, each until the list has painted. The anchor, timed in the same
// iterations, is the least the view can do for the same rows: a plain tree widget filled with the
// same texts and painted (for the refresh: computing every item's state without touching the view).
//
// Two lists: a generated one of 20,000 entries in 2,000 folders, and, when TORSANEL_BENCH_NODE_LIST_DIR
// names a folder holding a model (Torsanel.TND) and its node list (NodeTree.txt), that one; the
// BodyParts3D atlas converted by torsanel-model is the one to measure.
#include "layout/BitmapButton.h"
#include "panes/structures/SelectionNodeWindow.h"
#include "panes/structures/SelectionWindowHeader.h"
#include "scene/ModelReader.h"
#include "scene/RenderSceneNode.h"
#include "scene/RootSceneNode.h"
#include "scene/SceneNodeTypeRegistry.h"
#include "search/EntryOtherNames.h"
#include "selection/IMessageSink.h"
#include "selection/ModelFolder.h"
#include "selection/NodeListReader.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "support/RecordingApplicationFunctions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <memory>
#include <random>
#include <string>
#include <time.h>
#include <vector>

namespace torsanel {
namespace {

constexpr int kGeneratedEntries = 20000;
constexpr int kGeneratedFolders = 2000;

// The thread's own processor time, so that other processes on a busy machine do not count. The
// list builds and paints on this thread.
double Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The tests' stand-in for the application, passing on to the list what a selection and the header ask:
// a selection refreshes the boxes, the header's calls reach the list.
class BenchApplication final : public test::RecordingApplicationFunctions {
  public:
    void RedrawAll() override { list->RefreshStates(); }
    void ShowTreeMode() override { list->ShowTree(); }
    void ShowListMode() override { list->ShowList(); }
    void SearchStructures(const QString& text) override { list->Search(text); }
    void Select(ISelectionNode*) override { list->RefreshStates(); }
    void SelectStructures(const std::vector<ISelectionNode*>&, ISelectionNode*) override {
        list->RefreshStates();
    }

    SelectionNodeWindow* list = nullptr;
};

class NullSink : public IMessageSink {
  public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

// A fixed sequence, so every run builds the same list.
class Random {
  public:
    unsigned Next(unsigned bound) { return static_cast<unsigned>(engine_() % bound); }

  private:
    std::minstd_rand engine_{7};
};

// A model and its selection tree, shown in a list with its header, as the program shows them.
struct ListUnderTest {
    std::unique_ptr<ISceneNode> model;
    std::unique_ptr<RootSelectionNode> tree;
    BenchApplication application;
    std::unique_ptr<QWidget> window;
    SelectionWindowHeader* header = nullptr;
    SelectionNodeWindow* list = nullptr;
    double prepareSeconds = 0;

    void Show() {
        window = std::make_unique<QWidget>();
        window->resize(300, 900);
        header = new SelectionWindowHeader(window.get(), application);
        header->setGeometry(0, 0, 300, 28);
        header->show();
        const double start = Now();
        list = new SelectionNodeWindow(window.get(), *tree, application);
        prepareSeconds = Now() - start;
        list->setGeometry(0, 28, 300, 872);
        list->show();
        application.list = list;
        list->SetModeButtons(header->ListButton(), header->TreeButton());
        list->ShowList();
        window->show();
        QCoreApplication::processEvents();
    }
    // What the user waits for: the rows on screen.
    void Paint() const { list->Tree()->viewport()->repaint(); }
};

// Words of anatomical names, so that the sort and the search see varied text.
const char* const kWords[] = {"left",    "right",    "superior", "inferior", "anterior", "posterior",
                              "lateral", "medial",   "muscle",   "nerve",    "artery",   "vein",
                              "bone",    "ligament", "tendon",   "cortex",   "nucleus",  "lobe",
                              "gyrus",   "sulcus",   "branch",   "segment",  "fascicle", "head",
                              "body",    "tail",     "process",  "surface"};

std::string Name(Random& random, int number) {
    constexpr unsigned words = sizeof kWords / sizeof kWords[0];
    const char* first = kWords[random.Next(words)];
    const char* second = kWords[random.Next(words)];
    char name[64];
    std::snprintf(name, sizeof name, "%c%s %s %d", first[0] - 'a' + 'A', first + 1, second, number);
    return name;
}

// 40 top folders of 49 folders each, 2,000 in all, with ten entries each, dealt out in turn: 20,000
// entries, each bound to one to three of 20,000 render nodes, one in ten hidden.
ListUnderTest& Generated() {
    static ListUnderTest* list = [] {
        auto* l = new ListUnderTest;
        auto root = std::make_unique<RootSceneNode>();
        std::vector<RenderSceneNode*> nodes;
        for (int i = 0; i < kGeneratedEntries; ++i)
            nodes.push_back(new RenderSceneNode(root.get(), std::to_string(i), nullptr, nullptr));
        l->tree = std::make_unique<RootSelectionNode>();
        Random random;
        std::vector<GroupSelectionNode*> folders;
        for (int top = 0; top < 40; ++top) {
            GroupSelectionNode* parent = l->tree->AddFolder(*l->tree, Name(random, top));
            folders.push_back(parent);
            for (int sub = 0; sub < kGeneratedFolders / 40 - 1; ++sub)
                folders.push_back(l->tree->AddFolder(*parent, Name(random, sub)));
        }
        for (int e = 0; e < kGeneratedEntries; ++e) {
            SceneSelectionNode* entry = l->tree->AddEntry(Name(random, e));
            for (unsigned b = 0, n = 1 + random.Next(3); b < n; ++b)
                entry->sceneNodes.push_back(nodes[random.Next(kGeneratedEntries)]);
            folders[static_cast<std::size_t>(e) % folders.size()]->children.push_back(entry);
            if (e % 10 == 0)
                entry->SetVisible(false);
        }
        l->model = std::move(root);
        l->Show();
        return l;
    }();
    return *list;
}

ListUnderTest* FromFolder() {
    static ListUnderTest* list = []() -> ListUnderTest* {
        const char* dir = std::getenv("TORSANEL_BENCH_NODE_LIST_DIR");
        if (!dir)
            return nullptr;
        const ModelFolder folder(dir);
        RegisterBaseSceneNodeTypes();
        RegisterPlainMeshSceneNodeType();
        ModelReadResult model = folder.ReadModel();
        if (!model)
            return nullptr;
        auto* l = new ListUnderTest;
        NullSink sink;
        l->tree = ReadNodeListSpecification(
            *model.root, folder.NodeListPath(),
            (std::filesystem::temp_directory_path() / "torsanel-bench-log.txt").string(), sink);
        l->model = std::move(model.root);
        l->Show();
        // The other names beside the model, as the program reads them.
        l->list->SetOtherNames(LoadOtherNames(*l->tree, folder.OtherNamesPath(), sink));
        return l;
    }();
    return list;
}

enum class Source { Folder, Generated };

ListUnderTest* ListFor(Source source) {
    return source == Source::Folder ? FromFolder() : &Generated();
}

// The texts of the rows a fill makes, in their order, for the anchor.
QStringList RowTexts(QTreeWidget* tree) {
    QStringList texts;
    std::function<void(QTreeWidgetItem*)> add = [&](QTreeWidgetItem* item) {
        texts.append(item->text(0));
        for (int i = 0; i < item->childCount(); ++i)
            add(item->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        add(tree->topLevelItem(i));
    return texts;
}

// The anchor: a plain tree widget of the same size, filled with the texts in one insertion and painted.
class PlainTree {
  public:
    PlainTree() {
        tree_.setHeaderHidden(true);
        tree_.setUniformRowHeights(true);
        tree_.resize(300, 872);
        tree_.show();
    }
    double Fill(const QStringList& texts) {
        const double start = Now();
        tree_.clear();
        QList<QTreeWidgetItem*> items;
        items.reserve(texts.size());
        for (const QString& text : texts)
            items.append(new QTreeWidgetItem(QStringList{text}));
        tree_.addTopLevelItems(items);
        tree_.viewport()->repaint();
        return Now() - start;
    }

  private:
    QTreeWidget tree_;
};

// Runs the timed step and the anchor in turn and reports both.
template <class Step>
void Measure(benchmark::State& state, ListUnderTest& l, const QStringList& anchorTexts, Step step) {
    PlainTree plain;
    double measured = 0;
    double anchor = 0;
    for (auto _ : state) {
        const double seconds = step();
        measured += seconds;
        anchor += plain.Fill(anchorTexts);
        state.SetIterationTime(seconds);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ms"] = benchmark::Counter(measured * 1e3 / iterations);
    state.counters["plain_fill_ms"] = benchmark::Counter(anchor * 1e3 / iterations);
    state.counters["ratio_to_plain_fill"] = benchmark::Counter(measured / anchor);
    state.counters["rows"] = benchmark::Counter(static_cast<double>(anchorTexts.size()));
    state.counters["entries"] = benchmark::Counter(static_cast<double>(l.tree->entries.size()));
}

bool Skip(benchmark::State& state, ListUnderTest* l) {
    if (l)
        return false;
    state.SkipWithError("set TORSANEL_BENCH_NODE_LIST_DIR to a folder with Torsanel.TND and NodeTree.txt");
    return true;
}

void BM_FillList(benchmark::State& state, Source source) {
    ListUnderTest* l = ListFor(source);
    if (Skip(state, l))
        return;
    l->list->ShowList();
    const QStringList texts = RowTexts(l->list->Tree());
    Measure(state, *l, texts, [&] {
        const double start = Now();
        l->list->ShowList();
        l->Paint();
        return Now() - start;
    });
    state.counters["prepare_ms"] = benchmark::Counter(l->prepareSeconds * 1e3);
}

void BM_FillTree(benchmark::State& state, Source source) {
    ListUnderTest* l = ListFor(source);
    if (Skip(state, l))
        return;
    l->list->ShowTree();
    const QStringList texts = RowTexts(l->list->Tree());
    Measure(state, *l, texts, [&] {
        const double start = Now();
        l->list->ShowTree();
        l->Paint();
        return Now() - start;
    });
    l->list->ShowList();
}

// One keystroke in the empty field: a first letter matches many entries.
void BM_SearchKeystroke(benchmark::State& state, Source source) {
    ListUnderTest* l = ListFor(source);
    if (Skip(state, l))
        return;
    QLineEdit* field = l->header->SearchField();
    auto key = [field](Qt::Key code, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(field, &release);
    };
    field->clear();
    key(Qt::Key_E, QStringLiteral("e"));
    const QStringList texts = RowTexts(l->list->Tree());
    field->clear();
    Measure(state, *l, texts, [&] {
        const double start = Now();
        key(Qt::Key_E, QStringLiteral("e"));
        l->Paint();
        const double seconds = Now() - start;
        key(Qt::Key_Backspace, QString());
        return seconds;
    });
    l->list->ShowList();
}

// Typing whole words into the field, a keystroke at a time, each until the list has painted: the
// ranked search over names and other names, and the rows it makes. The anchor fills a plain view
// with the rows of the same keystroke.
void BM_SearchTyping(benchmark::State& state, Source source) {
    ListUnderTest* l = ListFor(source);
    if (Skip(state, l))
        return;
    QLineEdit* field = l->header->SearchField();
    const QString typed[] = {QStringLiteral("femur left"), QStringLiteral("T5"),
                             QStringLiteral("oesophagus"), QStringLiteral("backbone"),
                             QStringLiteral("FMA9922"),    QStringLiteral("collar bone")};
    std::vector<QString> keystrokes;
    std::vector<QStringList> rows;
    for (const QString& text : typed) {
        for (qsizetype n = 1; n <= text.size(); ++n) {
            keystrokes.push_back(text.left(n));
            field->setText(keystrokes.back());
            rows.push_back(RowTexts(l->list->Tree()));
        }
    }
    field->clear();
    PlainTree plain;
    double measured = 0, anchor = 0, worst = 0;
    for (auto _ : state) {
        double iteration = 0;
        for (std::size_t k = 0; k < keystrokes.size(); ++k) {
            // One key: the field's text changes by one character, which searches.
            const double start = Now();
            field->setText(keystrokes[k]);
            l->Paint();
            const double seconds = Now() - start;
            iteration += seconds;
            worst = std::max(worst, seconds);
            anchor += plain.Fill(rows[k]);
        }
        field->clear();
        measured += iteration;
        state.SetIterationTime(iteration);
    }
    const double keys = static_cast<double>(state.iterations()) * static_cast<double>(keystrokes.size());
    state.counters["ms_per_keystroke"] = benchmark::Counter(measured * 1e3 / keys);
    state.counters["worst_keystroke_ms"] = benchmark::Counter(worst * 1e3);
    state.counters["plain_fill_ms"] = benchmark::Counter(anchor * 1e3 / keys);
    state.counters["ratio_to_plain_fill"] = benchmark::Counter(measured / anchor);
    state.counters["entries"] = benchmark::Counter(static_cast<double>(l->tree->entries.size()));
    l->list->ShowList();
}

void BM_RefreshStates(benchmark::State& state, Source source) {
    ListUnderTest* l = ListFor(source);
    if (Skip(state, l))
        return;
    // Tree mode holds the most items: every folder and every placement of an entry.
    l->list->ShowTree();
    const QList<QTreeWidgetItem*> items =
        l->list->Tree()->findItems(QString(), Qt::MatchContains | Qt::MatchRecursive);
    std::uint32_t generation = 0x80000000u; // apart from the list's own numbers
    double refresh = 0;
    double anchor = 0;
    std::size_t changed = 0;
    for (auto _ : state) {
        SceneSelectionNode* entry = l->tree->entries[changed++ % l->tree->entries.size()];
        entry->SetVisible(changed % 2 == 0);
        double start = Now();
        l->list->RefreshStates();
        l->Paint();
        const double seconds = Now() - start;
        // The least a refresh can do: every item's state computed once.
        ++generation;
        start = Now();
        unsigned sum = 0;
        for (QTreeWidgetItem* item : items)
            sum += static_cast<unsigned>(l->list->NodeFor(item)->GetVisibilityState(generation));
        anchor += Now() - start;
        benchmark::DoNotOptimize(sum);
        refresh += seconds;
        state.SetIterationTime(seconds);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ms"] = benchmark::Counter(refresh * 1e3 / iterations);
    state.counters["state_pass_ms"] = benchmark::Counter(anchor * 1e3 / iterations);
    state.counters["ratio_to_state_pass"] = benchmark::Counter(refresh / anchor);
    state.counters["rows"] = benchmark::Counter(static_cast<double>(items.size()));
    l->list->ShowList();
}

#define TORSANEL_LIST_BENCH(function)                                                                        \
    BENCHMARK_CAPTURE(function, node_list_dir, Source::Folder)                                               \
        ->UseManualTime()                                                                                    \
        ->Unit(benchmark::kMillisecond);                                                                     \
    BENCHMARK_CAPTURE(function, generated_20000, Source::Generated)                                          \
        ->UseManualTime()                                                                                    \
        ->Unit(benchmark::kMillisecond)
TORSANEL_LIST_BENCH(BM_FillList);
TORSANEL_LIST_BENCH(BM_FillTree);
TORSANEL_LIST_BENCH(BM_RefreshStates);
TORSANEL_LIST_BENCH(BM_SearchKeystroke);
TORSANEL_LIST_BENCH(BM_SearchTyping);

} // namespace
} // namespace torsanel

int main(int argc, char** argv) {
    // Freed items stay with the process, so every fill reuses pages it owns (see SelectionBench).
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    // Plain widgets need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
