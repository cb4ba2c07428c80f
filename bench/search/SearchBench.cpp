// One keystroke of the structure search: the ranked search over names and other names (SearchIndex)
// for every prefix of what a person types, against the anchor, a plain substring filter over the
// same names and other names, timed in the same iterations.
//
// Two sets: a generated one of 20,000 entries with other names, and, when TORSANEL_BENCH_NODE_LIST_DIR
// names a model folder (Torsanel.TND, NodeTree.txt and OtherNames.txt beside it), its structures;
// the BodyParts3D atlas converted by torsanel-model is the one to measure.
#include "scene/DataFiles.h"
#include "scene/ISceneNode.h"
#include "scene/ModelReader.h"
#include "scene/SceneNodeTypeRegistry.h"
#include "search/EntryOtherNames.h"
#include "search/SearchIndex.h"
#include "search/StructureNamesFile.h"
#include "selection/IMessageSink.h"
#include "selection/NodeListReader.h"
#include "selection/RootSelectionNode.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <time.h>
#include <vector>

namespace torsanel {
namespace {

// The thread's own processor time, so that other processes on a busy machine do not count.
double Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class NullSink : public IMessageSink {
  public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

std::vector<SearchItem> FromFolder() {
    const char* dir = std::getenv("TORSANEL_BENCH_NODE_LIST_DIR");
    if (!dir)
        return {};
    const std::filesystem::path folder = dir;
    RegisterBaseSceneNodeTypes();
    RegisterPlainMeshSceneNodeType();
    ModelReadResult model = ReadModelFile((folder / data_files::kModel).string());
    if (!model)
        return {};
    NullSink sink;
    const std::unique_ptr<RootSelectionNode> root = ReadNodeListSpecification(
        *model.root, (folder / data_files::kNodeList).string(),
        (std::filesystem::temp_directory_path() / "torsanel-bench-log.txt").string(), sink);
    return EntrySearchItems(root->entries,
                            LoadOtherNames(*root, (folder / data_files::kOtherNames).string(), sink));
}

// Names of anatomical words, each with an id and, for one in four, a lay name, as the model tool
// writes them.
std::vector<SearchItem> Generated() {
    const char* const words[] = {"left",    "right",    "superior", "inferior", "anterior", "posterior",
                                 "lateral", "medial",   "muscle",   "nerve",    "artery",   "vein",
                                 "bone",    "ligament", "tendon",   "cortex",   "nucleus",  "lobe",
                                 "gyrus",   "sulcus",   "branch",   "segment",  "fascicle", "head",
                                 "body",    "tail",     "process",  "surface",  "thoracic", "vertebra"};
    constexpr unsigned count = sizeof words / sizeof words[0];
    std::minstd_rand random(11);
    std::vector<SearchItem> items;
    for (int i = 0; i < 20000; ++i) {
        SearchItem item;
        for (int w = 0, n = 2 + static_cast<int>(random() % 4); w < n; ++w)
            item.name += std::string(w ? " " : "") + words[random() % count];
        item.name += " " + std::to_string(i);
        item.otherNames.push_back("FMA" + std::to_string(10000 + i));
        if (i % 4 == 0)
            item.otherNames.push_back(std::string(words[random() % count]) + " " + words[random() % count]);
        items.push_back(std::move(item));
    }
    return items;
}

// The anchor: every name and other name in lower case, searched for the lower-cased text as one
// run of bytes, as the list's search once did.
class PlainFilter {
  public:
    explicit PlainFilter(const std::vector<SearchItem>& items) {
        for (const SearchItem& item : items) {
            std::vector<std::string> texts{Lower(item.name)};
            for (const std::string& other : item.otherNames)
                texts.push_back(Lower(other));
            texts_.push_back(std::move(texts));
        }
    }
    std::vector<std::uint32_t> Find(const std::string& text) const {
        const std::string key = Lower(text);
        std::vector<std::uint32_t> found;
        for (std::uint32_t i = 0; i < texts_.size(); ++i) {
            for (const std::string& t : texts_[i]) {
                if (t.find(key) != std::string::npos) {
                    found.push_back(i);
                    break;
                }
            }
        }
        return found;
    }

  private:
    static std::string Lower(std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
    std::vector<std::vector<std::string>> texts_;
};

// What a person types, one keystroke at a time: each prefix is searched.
std::vector<std::string> Keystrokes(const std::vector<std::string>& typed) {
    std::vector<std::string> keystrokes;
    for (const std::string& text : typed) {
        for (std::size_t n = 1; n <= text.size(); ++n)
            keystrokes.push_back(text.substr(0, n));
    }
    return keystrokes;
}

const std::vector<std::string> kTyped = {"femur left", "T5",          "oesophagus",     "backbone",
                                         "FMA9922",    "collar bone", "fifth thoracic", "ertebra"};

void Measure(benchmark::State& state, const std::vector<SearchItem>& items,
             const std::vector<std::string>& keystrokes) {
    if (items.empty()) {
        state.SkipWithError(
            "set TORSANEL_BENCH_NODE_LIST_DIR to a model folder with its node list and other names");
        return;
    }
    double start = Now();
    const SearchIndex index(items);
    const double build = Now() - start;
    const PlainFilter plain(items);
    double searched = 0, anchored = 0, worst = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const double before = searched;
        for (const std::string& keystroke : keystrokes) {
            start = Now();
            const std::vector<SearchIndex::Match> matches = index.Find(keystroke);
            const double seconds = Now() - start;
            searched += seconds;
            worst = std::max(worst, seconds);
            found += matches.size();
            benchmark::DoNotOptimize(matches.data());
            start = Now();
            const std::vector<std::uint32_t> anchor = plain.Find(keystroke);
            anchored += Now() - start;
            benchmark::DoNotOptimize(anchor.data());
        }
        state.SetIterationTime(searched - before);
    }
    const double keys = static_cast<double>(state.iterations()) * static_cast<double>(keystrokes.size());
    state.counters["us_per_keystroke"] = benchmark::Counter(searched * 1e6 / keys);
    state.counters["plain_filter_us"] = benchmark::Counter(anchored * 1e6 / keys);
    state.counters["ratio_to_plain_filter"] = benchmark::Counter(searched / anchored);
    state.counters["worst_keystroke_ms"] = benchmark::Counter(worst * 1e3);
    state.counters["found_per_keystroke"] = benchmark::Counter(static_cast<double>(found) / keys);
    state.counters["items"] = benchmark::Counter(static_cast<double>(items.size()));
    state.counters["index_build_ms"] = benchmark::Counter(build * 1e3);
}

const std::vector<SearchItem>& Folder() {
    static const std::vector<SearchItem> items = FromFolder();
    return items;
}

const std::vector<SearchItem>& Generated20000() {
    static const std::vector<SearchItem> items = Generated();
    return items;
}

// Typing whole words, a keystroke at a time.
void BM_Typing(benchmark::State& state, bool folder) {
    Measure(state, folder ? Folder() : Generated20000(), Keystrokes(kTyped));
}

// The first letter in the empty field, each of a to z: one letter matches the most entries.
void BM_FirstLetter(benchmark::State& state, bool folder) {
    std::vector<std::string> letters;
    for (char c = 'a'; c <= 'z'; ++c)
        letters.emplace_back(1, c);
    Measure(state, folder ? Folder() : Generated20000(), letters);
}

// The names of a model folder in every language (its names file, as bodyparts3d --terms writes it)
// against English alone, in the same iterations: the six languages' extra texts are what a keystroke
// pays for finding "pulmo" or "foie". TORSANEL_BENCH_NODE_LIST_DIR must name a folder with a names file.
void BM_SixLanguages(benchmark::State& state) {
    static const std::pair<std::vector<SearchItem>, std::vector<SearchItem>> sets = [] {
        std::pair<std::vector<SearchItem>, std::vector<SearchItem>> both;
        const char* dir = std::getenv("TORSANEL_BENCH_NODE_LIST_DIR");
        if (!dir)
            return both;
        both.first = FromFolder();
        const StructureNamesReadResult names =
            ReadStructureNamesFile((std::filesystem::path(dir) / data_files::kNames).string());
        both.second = both.first;
        for (SearchItem& item : both.second) {
            if (const LanguageNames* found = names.names.Find(item.name)) {
                for (const std::string& name : *found) {
                    if (!name.empty())
                        item.otherNames.push_back(name);
                }
            }
        }
        return both;
    }();
    if (sets.first.empty()) {
        state.SkipWithError("set TORSANEL_BENCH_NODE_LIST_DIR to a model folder with its names file");
        return;
    }
    const SearchIndex english(sets.first), six(sets.second);
    std::vector<std::string> keystrokes = Keystrokes(
        {"femur left", "pulmo", "foie", "h\xC3\xADgado", "Os femoris", "oesophagus", "T5", "ertebra"});
    for (char c = 'a'; c <= 'z'; ++c)
        keystrokes.emplace_back(1, c);
    double withEnglish = 0, withSix = 0;
    std::size_t foundEnglish = 0, foundSix = 0;
    for (auto _ : state) {
        const double before = withSix;
        for (const std::string& keystroke : keystrokes) {
            double start = Now();
            const std::vector<SearchIndex::Match> a = six.Find(keystroke);
            withSix += Now() - start;
            foundSix += a.size();
            benchmark::DoNotOptimize(a.data());
            start = Now();
            const std::vector<SearchIndex::Match> b = english.Find(keystroke);
            withEnglish += Now() - start;
            foundEnglish += b.size();
            benchmark::DoNotOptimize(b.data());
        }
        state.SetIterationTime(withSix - before);
    }
    const double keys = static_cast<double>(state.iterations()) * static_cast<double>(keystrokes.size());
    state.counters["us_per_keystroke_six"] = benchmark::Counter(withSix * 1e6 / keys);
    state.counters["us_per_keystroke_english"] = benchmark::Counter(withEnglish * 1e6 / keys);
    state.counters["ratio_six_to_english"] = benchmark::Counter(withSix / withEnglish);
    state.counters["found_six"] = benchmark::Counter(static_cast<double>(foundSix) / keys);
    state.counters["found_english"] = benchmark::Counter(static_cast<double>(foundEnglish) / keys);
}

BENCHMARK(BM_SixLanguages)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Typing, node_list_dir, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Typing, generated_20000, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstLetter, node_list_dir, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstLetter, generated_20000, false)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace torsanel

BENCHMARK_MAIN();
