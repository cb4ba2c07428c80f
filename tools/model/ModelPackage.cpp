#include "ModelPackage.h"

#include <filesystem>
#include <system_error>

namespace torsanel {

ModelPackage::ModelPackage() {
    files_.Reserve(kModelFile);
    files_.Reserve(kNodeListFile);
}

bool ModelPackage::AddStructure(const PlacedStructure& structure, std::string& error) {
    NodeListEntry entry{structure.name, structure.folders, {}, structure.page, structure.hidden};
    const std::size_t start = structure.name.find_first_not_of(' ');
    const std::string nodeName = start == std::string::npos ? "Structure" : structure.name.substr(start);
    ISceneNode* placement = model_.AddPlacement(structure.transform);
    for (ModelAssembler::Handle mesh : structure.meshes) {
        for (std::string& name : model_.AddRenderNodes(placement, nodeName, mesh, structure.material)) {
            entry.nodes.push_back(std::move(name));
        }
    }
    return AddEntry(entry, error);
}

bool ModelPackage::AddEntry(const NodeListEntry& entry, std::string& error) {
    // The viewer opens the page from its own folder: it must not lead out of it.
    if (!entry.page.empty()) {
        if (std::string problem = OutputFiles::CheckRelativePath(entry.page); !problem.empty()) {
            error = "the page \"" + entry.page + "\" of \"" + entry.name + "\" " + problem;
            return false;
        }
    }
    return nodeList_.Add(entry, error);
}

bool ModelPackage::Save(const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder " + folder + ": " + ec.message();
        return false;
    }
    const std::filesystem::path base(folder);
    if (!files_.WriteAll(folder, error))
        return false;
    if (!OutputFiles::WriteFile((base / kNodeListFile).string(), nodeList_.Text(), error))
        return false;
    return model_.Save((base / kModelFile).string(), error);
}

} // namespace torsanel
