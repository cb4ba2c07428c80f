/*
 * Reads the three tab-separated part-of tables into a list of concepts plus a map from id to list
 * position, then answers lookups and walks up the tree. Read must load the parts list first,
 * because the relation and element rows are checked against the index it builds. Each later table
 * is read only if the ones before it succeeded. Pointers from Find point into the list and stay
 * valid only until the next Read clears it.
 */
#include "BodyParts3DTables.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace torsanel {

namespace {

// Calls row(fields, line number) for every line after the header; false when the file cannot be read.
template <typename Row>
bool ReadTable(const std::filesystem::path& path, std::size_t columns, std::string& error, Row row) {
    // Binary mode keeps a trailing carriage return, which is stripped by hand below.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return false;
    }
    std::string line;
    std::size_t number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Without this, a CRLF file would leave a carriage return on the last field, and ids in it
        // would never match ids from the other tables.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The line count still counts skipped lines, so error messages give the real file line.
        if (number == 1 || line.empty())
            continue;
        std::vector<std::string> fields;
        // Splits at every tab and keeps empty fields: "a\t\tb" gives three fields, and a line with
        // no tab gives one.
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        // Extra fields are accepted; only a short line fails.
        if (fields.size() < columns) {
            error = path.string() + " line " + std::to_string(number) + ": expected " +
                    std::to_string(columns) + " tab-separated fields";
            return false;
        }
        // A row returning false stops reading; the row has already set error.
        if (!row(fields, number))
            return false;
    }
    // Reaching end of file sets eof and fail but not bad, so only a real read error lands here.
    if (in.bad()) {
        error = "cannot read " + path.string();
        return false;
    }
    return true;
}

} // namespace

const BodyParts3DTables::Concept* BodyParts3DTables::Find(const std::string& id) const {
    const auto it = index_.find(id);
    return it == index_.end() ? nullptr : &concepts_[it->second];
}

std::vector<std::string> BodyParts3DTables::Lineage(const std::string& id) const {
    std::vector<std::string> names;
    // The tree has no cycles in the published data; the bound keeps a bad table from looping.
    for (const Concept* c = Find(id); c && names.size() <= concepts_.size();
         c = c->parents.empty() ? nullptr : Find(c->parents.front())) {
        names.push_back(c->name);
    }
    return names;
}

bool BodyParts3DTables::Read(const std::string& folder, std::string& error) {
    const std::filesystem::path base(folder);
    // A failed Read leaves whatever the tables loaded before the failing row.
    concepts_.clear();
    index_.clear();
    bool fine = ReadTable(base / "partof_parts_list_e.txt", 3, error, [&](const auto& f, std::size_t) {
        // Column 0 is the id and column 2 the name. A repeated id keeps its first row and ignores
        // later ones.
        if (index_.try_emplace(f[0], concepts_.size()).second)
            concepts_.push_back({f[0], f[2], {}, {}, {}});
        return true;
    });
    const auto unknown = [&](const std::string& table, std::size_t line, const std::string& id) {
        error = table + " line " + std::to_string(line) + ": the concept " + id +
                " is not in partof_parts_list_e.txt";
        return false;
    };
    // The && skips this table once an earlier one failed, so error keeps the first failure.
    fine = fine && ReadTable(base / "partof_inclusion_relation_list.txt", 4, error,
                             [&](const auto& f, std::size_t n) {
                                 const auto parent = index_.find(f[0]), child = index_.find(f[2]);
                                 if (parent == index_.end())
                                     return unknown("partof_inclusion_relation_list.txt", n, f[0]);
                                 if (child == index_.end())
                                     return unknown("partof_inclusion_relation_list.txt", n, f[2]);
                                 // Repeated relation rows are not merged, so a concept can list
                                 // the same parent or child twice.
                                 concepts_[parent->second].children.push_back(f[2]);
                                 concepts_[child->second].parents.push_back(f[0]);
                                 return true;
                             });
    fine = fine && ReadTable(base / "partof_element_parts.txt", 3, error, [&](const auto& f, std::size_t n) {
               const auto owner = index_.find(f[0]);
               if (owner == index_.end())
                   return unknown("partof_element_parts.txt", n, f[0]);
               std::vector<std::string>& elements = concepts_[owner->second].elements;
               if (std::find(elements.begin(), elements.end(), f[2]) == elements.end())
                   elements.push_back(f[2]);
               return true;
           });
    return fine;
}

} // namespace torsanel
