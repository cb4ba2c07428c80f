#pragma once

#include "ModelAssembler.h"
#include "NodeListEntry.h"
#include "NodeListWriter.h"
#include "OutputFiles.h"
#include "scene/DataFiles.h"
#include "search/OtherNamesFile.h"

#include <set>
#include <string>
#include <vector>

namespace torsanel {

// One structure placed as a whole: its meshes under one fixed transform, each drawn with the same
// material, and its node list entry.
struct PlacedStructure {
    std::string name;
    std::vector<ModelAssembler::Handle> meshes;
    ModelAssembler::Handle material = 0;
    Matrix34 transform;
    std::vector<std::string> folders;
    std::string page;
    bool hidden = false;
};

// Everything a model folder holds, gathered in memory and then saved at once: the model file, the
// node list, the other names for the search, the start page, the help and the structures' pages.
class ModelPackage {
  public:
    static constexpr const char* kModelFile = data_files::kModel;
    static constexpr const char* kNodeListFile = data_files::kNodeList;
    static constexpr const char* kOtherNamesFile = data_files::kOtherNames;

    ModelPackage();

    ModelAssembler& Model() { return model_; }
    OutputFiles& Files() { return files_; }

    // Makes the structure's placement and render nodes and its entry. The render nodes are named
    // after the structure, without the leading spaces that the node list would lose.
    bool AddStructure(const PlacedStructure& structure, std::string& error);
    // An entry over render nodes made already.
    bool AddEntry(const NodeListEntry& entry, std::string& error);
    // An empty folder of the structure list, before any entry: folders appear in the order they are
    // first named (NodeListWriter::AddFolder).
    bool AddFolder(const std::string& path, std::string& error) { return nodeList_.AddFolder(path, error); }
    const std::string& NodeListText() const { return nodeList_.Text(); }
    // An other name of a structure for the search (an id, a name from a table), besides those every
    // structure gets by its name (StandardOtherNames). False, with error, for a name with a line break.
    bool AddOtherName(const std::string& structure, const std::string& name, std::string& error);
    // Every structure's other names, as the other names file holds them: in the order of the
    // structures, the standard names first.
    OtherNames AllOtherNames() const;

    std::size_t StructureCount() const { return structures_; }
    // The names of the structures, in the order they were added, once each.
    const std::vector<std::string>& Names() const { return names_; }

    // Writes the files into folder, made if missing, beside what it holds. The pages go first and the
    // model last, so a folder with a model file holds everything the model needs.
    bool Save(const std::string& folder, std::string& error);
    // Makes folder anew: the files are written into a new folder beside it, which then takes its
    // place, so no file of an earlier build survives and a failure leaves the old folder as it was.
    // An existing folder is replaced only when it is empty or holds a model, never one of other files.
    bool SaveReplacing(const std::string& folder, std::string& error);

  private:
    ModelAssembler model_;
    NodeListWriter nodeList_;
    OutputFiles files_;
    std::size_t structures_ = 0;
    // The names of the structures, in order, once each.
    std::vector<std::string> names_;
    std::set<std::string> named_;
    OtherNames otherNames_;
};

} // namespace torsanel
