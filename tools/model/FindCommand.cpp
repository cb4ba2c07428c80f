/*
 * Runs the viewer's structure search from the command line. It checks the language code, reads the
 * model and its node list, and loads the other names and the per-language structure names. It then
 * builds one search index over the node list's entries and both name tables, and prints the name
 * of each match. Messages from loading go through a sink that writes each one to err with a
 * command prefix.
 */
#include "FindCommand.h"

#include "scene/ISceneNode.h"
#include "scene/ModelReader.h"
#include "search/EntryOtherNames.h"
#include "search/SearchIndex.h"
#include "search/StructureNamesFile.h"
#include "search/TextDecoding.h"
#include "selection/IMessageSink.h"
#include "selection/ModelFolder.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"

#include <filesystem>
#include <ostream>

namespace torsanel {

namespace {

// The node list's and the other names' messages go to standard error, as the viewer would show them.
class ErrorStreamSink : public IMessageSink {
  public:
    explicit ErrorStreamSink(std::ostream& err) : err_(err) {}
    void ShowMessage(const std::string& title, const std::string& text) override {
        err_ << "torsanel-model find: " << title << ": " << text << '\n';
    }

  private:
    std::ostream& err_;
};

} // namespace

int RunFind(const std::string& modelDir, const std::vector<std::string>& words, std::ostream& out,
            std::ostream& err, const std::string& language) {
    // An empty code keeps English. A result equal to kNameLanguages is taken to mean the code is
    // unknown and is refused just below.
    const std::size_t shown = language.empty() ? kEnglish : LanguageOfCode(language);
    if (shown == kNameLanguages) {
        err << "torsanel-model find: \"" << language << "\" is no language: use en, la, fr, es, pt or it\n";
        return 2;
    }
    const ModelFolder folder(modelDir);
    ModelReadResult model = folder.ReadModel();
    // The read result tests false on failure and carries its message in error. This exits with 2,
    // as an unknown code does.
    if (!model) {
        err << "torsanel-model find: " << model.error << '\n';
        return 2;
    }
    ErrorStreamSink sink(err);
    // Names the model lacks are logged where they harm nothing.
    const std::unique_ptr<RootSelectionNode> root =
        folder.ReadNodeList(*model.root, std::filesystem::temp_directory_path(), sink);
    const OtherNames names = LoadOtherNames(*root, folder.OtherNamesPath(), sink);
    const StructureNames languageNames = LoadStructureNames(*root, folder.NamesPath(), sink);
    const SearchIndex index(EntrySearchItems(root->entries, names, languageNames));

    // The words are joined with single spaces, so {"left", "lung"} gives "left lung". No words
    // give an empty text.
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    const std::vector<SearchIndex::Match> found = index.Find(text);
    for (const SearchIndex::Match& match : found) {
        // match.item is used as an index into root->entries, the list the search items were built
        // from.
        const std::string& name = root->entries[match.item]->GetName();
        // Without a language code, the stored name is printed undecoded.
        if (language.empty()) {
            out << name << '\n';
            continue;
        }
        bool own = false;
        // NameIn sets own when it falls back to the structure's own name. " [en]" is added only
        // then, and only when the shown language is not English.
        const std::string shownName = NameIn(languageNames, DecodeName(name), shown, own);
        out << shownName << (own && shown != kEnglish ? " [en]" : "") << '\n';
    }
    // Exits with 1 when nothing matched and 0 otherwise.
    return found.empty() ? 1 : 0;
}

} // namespace torsanel
