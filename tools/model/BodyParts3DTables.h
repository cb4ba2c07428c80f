#pragma once

#include <map>
#include <string>
#include <vector>

namespace torsanel {

// The part-of tables of the BodyParts3D data: the concepts with their English names, the tree of
// which concept is part of which, and the element meshes (OBJ files by file id) each concept is
// made of. Every table is tab-separated with one header line.
class BodyParts3DTables {
  public:
    struct Concept {
        std::string id;
        std::string name;
        std::vector<std::string> parents;
        std::vector<std::string> children;
        // File ids of the element meshes, in table order, without repeats.
        std::vector<std::string> elements;
    };

    // Reads partof_parts_list_e.txt, partof_inclusion_relation_list.txt and
    // partof_element_parts.txt from folder. Relations naming a concept missing from the parts list
    // are errors, so no entry can lose its place in the tree unnoticed.
    bool Read(const std::string& folder, std::string& error);

    // In the order of the parts list.
    const std::vector<Concept>& Concepts() const { return concepts_; }
    // Null for an unknown id.
    const Concept* Find(const std::string& id) const;
    // The names from the concept up through its first parents to the root.
    std::vector<std::string> Lineage(const std::string& id) const;

  private:
    std::vector<Concept> concepts_;
    std::map<std::string, std::size_t> index_;
};

} // namespace torsanel
