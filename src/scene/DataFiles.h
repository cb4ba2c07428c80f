#pragma once

// The names of the files the viewer reads from its own folder and writes beside them; the model
// builder writes the model, the node list, the start page and the other names under these names.
namespace torsanel::data_files {

inline constexpr const char* kModel = "Torsanel.TND";
inline constexpr const char* kNodeList = "NodeTree.txt";
inline constexpr const char* kStartPage = "Torsanel.html";
// Other names of the structures for the search (optional: without it the search knows only names).
inline constexpr const char* kOtherNames = "OtherNames.txt";
// The structures' names in other languages (optional: without it, structures have only their names).
inline constexpr const char* kNames = "Names.txt";
// The model's name for people (one line; optional: without it the folder's name serves).
inline constexpr const char* kModelName = "ModelName.txt";
// The node list reader's error log.
inline constexpr const char* kErrorLog = "TNErrorLog.txt";

} // namespace torsanel::data_files
