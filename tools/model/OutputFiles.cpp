/*
 * Collects text files for the output folder in a map from relative path to content, checking each
 * path as it is added and refusing paths that Reserve marked. Nothing touches the disk until
 * WriteAll, which writes the files in sorted path order, each through SaveFileAtomically, and
 * stops at the first failure. WriteFile is also used alone for files kept outside the map.
 */
#include "OutputFiles.h"

#include "scene/SaveFileAtomically.h"

#include <filesystem>
#include <system_error>

namespace torsanel {

std::string OutputFiles::CheckRelativePath(const std::string& path) {
    if (path.empty())
        return "is empty";
    // The explicit length of 3 keeps the zero byte in the set; a plain literal would end before
    // it.
    if (path.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
        return "holds a line break or a zero byte";
    }
    if (path.front() == '/')
        return "is an absolute path";
    // The node list drops spaces after its directive character, so the viewer would look elsewhere.
    if (path.front() == ' ')
        return "begins with a space";
    if (path.back() == '/')
        return "names a folder, not a file";
    // Using <= also checks the last component, after the final slash: "a/../b" splits into "a",
    // "..", "b" and is refused, while "a..b" or "..x" pass.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        // Only a component that is exactly ".." matches: the length test rules out longer
        // components that begin with "..".
        if (path.compare(start, slash - start, "..") == 0 && slash - start == 2) {
            return "leads outside the output folder";
        }
        start = slash + 1;
    }
    return {};
}

void OutputFiles::Reserve(const std::string& path) {
    reserved_.insert(path);
}

bool OutputFiles::Add(const std::string& path, std::string content, std::string& error) {
    const std::string problem = CheckRelativePath(path);
    if (!problem.empty()) {
        error = "the file name \"" + path + "\" " + problem;
        return false;
    }
    if (reserved_.contains(path)) {
        error = "\"" + path + "\" is the name of a file the builder writes itself";
        return false;
    }
    // try_emplace moves content only when it inserts, so on a duplicate path content still holds
    // the caller's text for the comparison.
    const auto [it, added] = files_.try_emplace(path, std::move(content));
    if (!added && it->second != content) {
        error = "two different files would be written to \"" + path + "\"";
        return false;
    }
    return true;
}

FileResult OutputFiles::WriteFile(const std::string& path, const std::string& content) {
    // The temporary file is named after the file's kind, so a killed build's leftovers of one kind are
    // cleared by the next save of that kind.
    std::string kind = std::filesystem::path(path).extension().string();
    if (kind.empty())
        kind = ".file";
    return SaveFileAtomically(path, content, kind).Saying("cannot save");
}

FileResult OutputFiles::WriteAll(const std::string& folder) const {
    const std::filesystem::path base(folder);
    // Map order, so files are written sorted by relative path.
    for (const auto& [relative, content] : files_) {
        const std::filesystem::path target = base / relative;
        std::error_code ec;
        std::filesystem::create_directories(target.parent_path(), ec);
        if (ec)
            return FileResult::Failed(target.parent_path().string(), ec.message())
                .Saying("cannot make the folder");
        if (FileResult written = WriteFile(target.string(), content); !written)
            return written;
    }
    // Reached only when every file was written.
    return FileResult::Done(folder);
}

} // namespace torsanel
