#pragma once

#include "scene/ISceneNode.h"
#include "scene/ModelReader.h"

#include <filesystem>
#include <memory>
#include <string>

namespace torsanel {

class IMessageSink;
class RootSelectionNode;

// A model folder as the viewer and the tools open it: the model file, its node list over the model,
// and the log where the node list reader writes the names the model lacks. The files are named as
// the model builder writes them (DataFiles.h).
class ModelFolder {
  public:
    explicit ModelFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return folder_; }
    // A file of the folder by its name there, which may hold a relative folder ("Help/index.html").
    std::string File(const std::string& name) const { return (folder_ / name).string(); }
    std::string ModelPath() const;
    std::string NodeListPath() const;
    std::string OtherNamesPath() const;
    std::string NamesPath() const;
    std::string StartPagePath() const;
    // The model's name for people: the first line of the name file the builders write, else the
    // folder's own name.
    std::string Name() const;
    bool HasNodeList() const;

    // The reader's error names the file, the offset and the reason.
    ModelReadResult ReadModel() const;
    // The node list over scene; its log goes into logFolder (the folder must exist), its messages to
    // messages. A node list that cannot be opened gives a message and an empty tree.
    std::unique_ptr<RootSelectionNode> ReadNodeList(ISceneNode& scene, const std::filesystem::path& logFolder,
                                                    IMessageSink& messages) const;
    // The error log's path in logFolder.
    static std::string ErrorLogPath(const std::filesystem::path& logFolder);

  private:
    std::filesystem::path folder_;
};

} // namespace torsanel
