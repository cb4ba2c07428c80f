/*
 * Writes the selection tree as indented plain text and runs the node-list reader with its messages
 * sent to a stream. FormatSelectionTree walks the folders depth first and records in a set each
 * entry it writes, so the entries that no folder holds can be listed afterwards. Every state is
 * asked for with the one generation given. WriteNodeListReport hands the reader a sink that writes
 * to the stream, then formats the root it returns.
 */
#include "selection/SelectionTreeText.h"

#include "selection/IMessageSink.h"
#include "selection/NodeListReader.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"

#include <ostream>
#include <unordered_set>

namespace torsanel {

namespace {

class StreamMessageSink : public IMessageSink {
  public:
    explicit StreamMessageSink(std::ostream& out) : out_(out) {}
    void ShowMessage(const std::string& title, const std::string& text) override {
        out_ << title << ": " << text << '\n';
        // The count is what WriteNodeListReport returns.
        ++count;
    }
    std::size_t count = 0;

  private:
    std::ostream& out_;
};

void AppendEntry(std::string& text, SceneSelectionNode& entry, std::uint32_t generation) {
    const std::size_t nodes = entry.sceneNodes.size();
    // An entry with two nodes, one shown and one hidden, gives "Heart [2 nodes, Mixed]".
    text += entry.GetName() + " [" + std::to_string(nodes) + (nodes == 1 ? " node, " : " nodes, ") +
            NodeStateName(entry.GetVisibilityState(generation)) + "]\n";
}

// Entries and folders differ only by class, so the class decides how a child is written.
void AppendChildren(std::string& text, GroupSelectionNode& folder, std::uint32_t generation, int depth,
                    std::unordered_set<const SceneSelectionNode*>& placed) {
    for (ISelectionNode* child : folder.children) {
        // Top-level items get no indent; their children get two spaces.
        text.append(static_cast<std::size_t>(depth) * 2, ' ');
        if (auto* entry = dynamic_cast<SceneSelectionNode*>(child)) {
            // An entry in several folders is written each time but recorded once.
            placed.insert(entry);
            AppendEntry(text, *entry, generation);
        } else if (auto* group = dynamic_cast<GroupSelectionNode*>(child)) {
            text += group->GetName() + " [folder, " + NodeStateName(group->GetVisibilityState(generation)) +
                    "]\n";
            AppendChildren(text, *group, generation, depth + 1, placed);
        }
    }
}

} // namespace

std::string FormatSelectionTree(RootSelectionNode& root, std::uint32_t generation) {
    std::string text;
    std::unordered_set<const SceneSelectionNode*> placed;
    AppendChildren(text, root, generation, 0, placed);
    bool first = true;
    for (SceneSelectionNode* entry : root.entries) {
        // Placed entries were already written under their folders.
        if (placed.contains(entry))
            continue;
        if (first)
            text += "Not in any folder:\n";
        first = false;
        text += "  ";
        AppendEntry(text, *entry, generation);
    }
    return text;
}

std::size_t WriteNodeListReport(ISceneNode& sceneRoot, const std::string& nodeListPath,
                                const std::string& errorLogPath, std::ostream& tree, std::ostream& messages) {
    StreamMessageSink sink(messages);
    const auto root = ReadNodeListSpecification(sceneRoot, nodeListPath, errorLogPath, sink);
    // Generation 1 suits a freshly read tree, whose memos all still hold 0.
    tree << FormatSelectionTree(*root, 1);
    return sink.count;
}

} // namespace torsanel
