/*
 * Gathers a whole model folder in memory and writes it. AddStructure makes a placement and render
 * nodes through ModelAssembler, then hands an entry to AddEntry, which checks the page and records
 * the structure's name once. AllOtherNames merges the standard other names with those added. Save
 * writes the gathered files, the node list, the other names and the model, in that order.
 * SaveReplacing runs Save into a hidden folder beside the target, then swaps that folder into
 * place, or, where the file system cannot swap, moves the old folder aside and the new one in.
 */
#include "ModelPackage.h"

#include "StandardOtherNames.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace torsanel {

namespace {

namespace fs = std::filesystem;

// Only a folder that a build made (or an empty one) may be replaced whole.
bool HoldsAModel(const fs::path& folder) {
    // The error_code overloads never throw: a missing or unreadable folder makes each test false,
    // so HoldsAModel answers false.
    std::error_code ec;
    return fs::is_empty(folder, ec) || fs::exists(folder / ModelPackage::kModelFile, ec) ||
           fs::exists(folder / ModelPackage::kNodeListFile, ec);
}

// A new folder beside target, on the same file system so that renaming it is atomic.
bool MakeSibling(const fs::path& target, const char* what, fs::path& made, std::string& error) {
    std::error_code ec;
    // An existing name (false without an error) moves on to the next attempt; any real error stops
    // at once, and after 100 taken names it gives up.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = target.filename().string();
        name.insert(0, 1, '.');
        // For target "out/model", what "new", process 1234 and attempt 0 this gives
        // "out/.model.new-1234-0", a dot name beside the target.
        name.append(".").append(what).append("-").append(std::to_string(::getpid()));
        name.append("-").append(std::to_string(attempt));
        made = target.parent_path() / name;
        if (fs::create_directory(made, ec))
            return true;
        if (ec)
            break;
    }
    error = "cannot make a folder beside " + target.string() + (ec ? ": " + ec.message() : "");
    return false;
}

} // namespace

// Reserved so that no file added through Files() can take a name Save writes itself.
ModelPackage::ModelPackage() {
    files_.Reserve(kModelFile);
    files_.Reserve(kNodeListFile);
    files_.Reserve(kOtherNamesFile);
}

bool ModelPackage::AddStructure(const PlacedStructure& structure, std::string& error) {
    NodeListEntry entry{structure.name, structure.folders, {}, structure.page, structure.hidden};
    // "  Wall" gives the node name "Wall"; an empty or all-space name gives "Structure". The entry
    // keeps the name as given.
    const std::size_t start = structure.name.find_first_not_of(' ');
    const std::string nodeName = start == std::string::npos ? "Structure" : structure.name.substr(start);
    ISceneNode* placement = model_.AddPlacement(structure.transform);
    for (ModelAssembler::Handle mesh : structure.meshes) {
        // Each mesh gives one render node per piece, so the entry binds every piece of every mesh,
        // in the order of the meshes.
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
    // The writer appends nothing on failure, so a rejected entry changes neither the count nor the
    // names.
    if (!nodeList_.Add(entry, error))
        return false;
    // Counts every entry accepted, even one whose name is already known; names_ keeps only the
    // first of each name.
    ++structures_;
    if (named_.insert(entry.name).second)
        names_.push_back(entry.name);
    return true;
}

bool ModelPackage::AddOtherName(const std::string& structure, const std::string& name, std::string& error) {
    // Both texts are checked; the message quotes at most the first 40 bytes of the name.
    if (name.find_first_of("\r\n") != std::string::npos ||
        structure.find_first_of("\r\n") != std::string::npos) {
        error = "the other name \"" + name.substr(0, 40) + "\" of \"" + structure + "\" holds a line break";
        return false;
    }
    otherNames_.Add(structure, name);
    return true;
}

OtherNames ModelPackage::AllOtherNames() const {
    OtherNames all;
    for (const std::string& name : names_) {
        // Standard names first, then the added ones. Names added for a structure that has no entry
        // never appear, since the loop runs over names_.
        for (const std::string& other : StandardOtherNames::For(name))
            all.Add(name, other);
        if (const std::vector<std::string>* added = otherNames_.Find(name)) {
            for (const std::string& other : *added)
                all.Add(name, other);
        }
    }
    return all;
}

bool ModelPackage::Save(const std::string& folder, std::string& error) {
    std::error_code ec;
    // create_directories reports no error for a folder that exists already.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder " + folder + ": " + ec.message();
        return false;
    }
    const std::filesystem::path base(folder);
    // In this order, stopping at the first failure: the model file last, so a folder whose model file
    // is new holds everything that belongs to it.
    FileResult written = files_.WriteAll(folder);
    // Each step runs only while the earlier ones succeeded, so written holds the first failure.
    if (written)
        written = OutputFiles::WriteFile((base / kNodeListFile).string(), nodeList_.Text());
    if (written)
        written = OutputFiles::WriteFile((base / kOtherNamesFile).string(), WriteOtherNames(AllOtherNames()));
    if (written)
        written = model_.Save((base / kModelFile).string());
    if (!written) {
        error = written.Message();
        return false;
    }
    return true;
}

} // namespace torsanel

namespace torsanel {

bool ModelPackage::SaveReplacing(const std::string& folder, std::string& error) {
    // lexically_normal keeps a trailing slash as an empty file name: "out/model/" is cut back to
    // "out/model" so the sibling goes beside it.
    fs::path target = fs::path(folder).lexically_normal();
    if (target.filename().empty())
        target = target.parent_path();
    // A folder named this way cannot be swapped by renaming a sibling into its place.
    if (target.empty() || target == "." || target == "..") {
        error = "the output folder \"" + folder + "\" cannot be replaced: name a folder of its own";
        return false;
    }
    std::error_code ec;
    // symlink_status does not follow a link, so a link at the target counts as not a folder and is
    // refused.
    const fs::file_status status = fs::symlink_status(target, ec);
    const bool exists = fs::exists(status);
    if (exists && !fs::is_directory(status)) {
        error = folder + " exists and is not a folder";
        return false;
    }
    if (exists && !HoldsAModel(target)) {
        error = folder + " holds files but no model: name a new folder, or the folder of an earlier build";
        return false;
    }
    // The parent must exist before a sibling can be made in it.
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            error = "cannot make the folder " + target.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    fs::path fresh;
    if (!MakeSibling(target, "new", fresh, error))
        return false;
    // A failed write removes the half-made sibling; the target is untouched.
    if (!Save(fresh.string(), error)) {
        fs::remove_all(fresh, ec);
        return false;
    }
    if (!exists) {
        // With no old folder a plain rename suffices; its error is handled after the branches.
        fs::rename(fresh, target, ec);
    } else if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        // fresh now holds the old folder.
        fs::remove_all(fresh, ec);
        // The exchange both put the new folder in place and moved the old one to fresh's name.
        return true;
    } else {
        // A file system that cannot swap: move the old folder aside, then the new one in.
        fs::path old;
        if (!MakeSibling(target, "old", old, error)) {
            fs::remove_all(fresh, ec);
            return false;
        }
        // The new folder only reserved a free name; it is removed so the target can be renamed to
        // that name.
        fs::remove(old, ec);
        fs::rename(target, old, ec);
        if (!ec) {
            // If the new folder cannot move in, the old one is moved back to the target, and ec
            // keeps the failure reported below.
            fs::rename(fresh, target, ec);
            if (ec) {
                std::error_code back;
                fs::rename(old, target, back);
            } else {
                fs::remove_all(old, ec);
                return true;
            }
        }
    }
    // Reached when the plain rename, moving the old folder aside or moving the new one in failed;
    // the fresh folder is then removed.
    if (ec) {
        error = "cannot put the new model in place of " + folder + ": " + ec.message();
        fs::remove_all(fresh, ec);
        return false;
    }
    // Only the plain rename into a target that did not exist gets here on success.
    return true;
}

} // namespace torsanel
