#include "selection/ModelFolder.h"

#include "scene/DataFiles.h"
#include "selection/NodeListReader.h"
#include "selection/RootSelectionNode.h"

namespace torsanel {

std::string ModelFolder::ModelPath() const {
    return File(data_files::kModel);
}

std::string ModelFolder::NodeListPath() const {
    return File(data_files::kNodeList);
}

std::string ModelFolder::OtherNamesPath() const {
    return File(data_files::kOtherNames);
}

std::string ModelFolder::StartPagePath() const {
    return File(data_files::kStartPage);
}

bool ModelFolder::HasNodeList() const {
    std::error_code error;
    return std::filesystem::exists(NodeListPath(), error);
}

ModelReadResult ModelFolder::ReadModel() const {
    return ReadModelFile(ModelPath());
}

std::unique_ptr<RootSelectionNode> ModelFolder::ReadNodeList(ISceneNode& scene,
                                                             const std::filesystem::path& logFolder,
                                                             IMessageSink& messages) const {
    return ReadNodeListSpecification(scene, NodeListPath(), ErrorLogPath(logFolder), messages);
}

std::string ModelFolder::ErrorLogPath(const std::filesystem::path& logFolder) {
    return (logFolder / data_files::kErrorLog).string();
}

} // namespace torsanel
