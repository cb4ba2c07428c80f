#pragma once

#include "selection/NameTable.h"
#include "selection/SceneNameIndex.h"

#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace torsanel {

class GroupSelectionNode;
class IMessageSink;
class ISceneNode;
class RenderSceneNode;
class RootSelectionNode;
class SceneSelectionNode;

// Builds the selection tree from a node list: one directive per line, chosen by its first
// character. Problems are shown through the sink, one message per offending line, and reading goes
// on; names the model lacks are written to the error log, which is touched only when one is missing.
class NodeListReader {
  public:
    NodeListReader(ISceneNode& sceneRoot, std::string errorLogPath, IMessageSink& messages);

    // Always answers a root; it holds what was read before a read failure.
    std::unique_ptr<RootSelectionNode> Read(std::istream& in);

  private:
    void HandleLine(std::string_view line);
    void StartEntry(std::string_view line);
    void Place(std::string_view path);
    void Bind(std::string_view name);
    void SetPage(std::string_view page);
    void HideBound(std::string_view text);
    void FlushBound();
    void LogMissing(std::string_view name);
    void FinishLog();
    void Report(const std::string& text);

    SceneNameIndex index_;
    std::string errorLogPath_;
    IMessageSink& messages_;
    std::unique_ptr<RootSelectionNode> root_;
    // The entry of the last well-formed quoted name; the -, =, * and + lines apply to it.
    SceneSelectionNode* current_ = nullptr;
    // The nodes bound to the current entry and not yet handed to it: an entry gets them in one
    // piece, instead of growing its list binding by binding (an atlas has tens of thousands).
    std::vector<RenderSceneNode*> bound_;
    // A folder by its parent and name; the name is the folder's own. A folder is made only where
    // none of that name exists, so the pair names at most one, and no list of children is scanned.
    NameTable<GroupSelectionNode> folders_;
    // The error log's text, saved whole at the end so an old log is replaced only by a complete one.
    std::string log_;
    bool logStarted_ = false;
};

// Reads the node list file at path over the model at sceneRoot. A file that cannot be opened gives
// a message and an empty tree.
std::unique_ptr<RootSelectionNode> ReadNodeListSpecification(ISceneNode& sceneRoot, const std::string& path,
                                                             const std::string& errorLogPath,
                                                             IMessageSink& messages);
// The same over text that is already open.
std::unique_ptr<RootSelectionNode> ReadNodeListSpecification(ISceneNode& sceneRoot, std::istream& in,
                                                             const std::string& errorLogPath,
                                                             IMessageSink& messages);

} // namespace torsanel
