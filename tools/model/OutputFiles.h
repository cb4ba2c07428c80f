#pragma once

#include "scene/FileResult.h"

#include <map>
#include <set>
#include <string>

namespace torsanel {

// The text files of a model folder (pages, node list), gathered before any is written, so a bad path
// or two different contents for one path stop the build before the folder is touched.
class OutputFiles {
  public:
    // An empty text when path may name a file inside the output folder, else the reason it may not:
    // empty, absolute, leading out of the folder through "..", naming a folder, or holding a
    // character that a node list line cannot carry.
    static std::string CheckRelativePath(const std::string& path);

    // Marks a path that something else writes (the model file), so no page can take it.
    void Reserve(const std::string& path);
    // Adds a file; the same path with the same content again is fine.
    bool Add(const std::string& path, std::string content, std::string& error);
    bool Contains(const std::string& path) const { return files_.contains(path); }
    const std::map<std::string, std::string>& Files() const { return files_; }

    // Writes every file below folder, making folders on the way; each file goes through
    // SaveFileAtomically, so a failure never leaves half a file. The first failure stops it; it is told
    // as "cannot save" (or "cannot make the folder"), as the builder says it.
    FileResult WriteAll(const std::string& folder) const;
    static FileResult WriteFile(const std::string& path, const std::string& content);

  private:
    std::map<std::string, std::string> files_;
    std::set<std::string> reserved_;
};

} // namespace torsanel
