#pragma once

#include "search/OtherNamesFile.h"
#include "search/SearchIndex.h"
#include "search/StructureNamesFile.h"

#include <string>
#include <vector>

namespace torsanel {

class IMessageSink;
class RootSelectionNode;
class SceneSelectionNode;

// The title of the message about a damaged other names file.
inline constexpr const char* kOtherNamesMessageTitle = "Other Names File";

// The other names of the file for the given entries, under the entries' decoded names (DecodeName).
// A structure of the file is the entry of exactly that name, else the entries whose names differ only
// in case, accents or punctuation; structures that no entry has are left out and named in unknown.
OtherNames MatchOtherNames(const std::vector<SceneSelectionNode*>& entries, const OtherNames& file,
                           std::vector<std::string>& unknown);

// The other names file at path, matched to the entries of root. The file is optional: without it
// there are no other names and nothing is said. Whatever is wrong in it (lines too long, bad
// encodings, structures the model lacks) is one message through sink naming the file; everything
// that could be read is used.
OtherNames LoadOtherNames(const RootSelectionNode& root, const std::string& path, IMessageSink& sink);

// What the search looks through: each entry, in the given order, with its decoded name and other names.
std::vector<SearchItem> EntrySearchItems(const std::vector<SceneSelectionNode*>& entries,
                                         const OtherNames& names);
// The same, with each entry's names in every language (StructureNamesFile.h) after its other names, so
// a structure is found by any of them, whatever language it is shown in.
std::vector<SearchItem> EntrySearchItems(const std::vector<SceneSelectionNode*>& entries,
                                         const OtherNames& names, const StructureNames& languageNames);

} // namespace torsanel
