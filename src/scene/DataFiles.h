#pragma once

// The names of the files the viewer reads from its own folder and writes beside them; the model
// builder writes the first three under the same names.
namespace torsanel::data_files {

inline constexpr const char* kModel = "Torsanel.TND";
inline constexpr const char* kNodeList = "NodeTree.txt";
inline constexpr const char* kStartPage = "Torsanel.html";
// The node list reader's error log.
inline constexpr const char* kErrorLog = "TNErrorLog.txt";

} // namespace torsanel::data_files
