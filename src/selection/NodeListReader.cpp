/*
 * Builds a selection tree from a node list, one line at a time. LineReader splits the input, and
 * HandleLine picks a directive by the line's first character. A quoted line starts a new entry,
 * and the +, -, = and * lines that follow work on that entry. Bindings wait in bound_ until the
 * next entry, a hide or the end hands them over. Missing names are gathered in log_ and saved once
 * at the end.
 */
#include "selection/NodeListReader.h"

#include "scene/RegularFile.h"
#include "scene/SaveFileAtomically.h"
#include "selection/IMessageSink.h"
#include "selection/LineReader.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"

#include <cerrno>
#include <cstring>

namespace torsanel {

namespace {
const char* const kTitle = "Node List Specification Error";

// The text after the directive character, without the spaces that lead it; trailing ones stay.
std::string_view Rest(std::string_view line) {
    // substr(1) drops the directive character; e.g. "+  Organs.Heart " gives "Organs.Heart ", and
    // its trailing space stays part of the name.
    std::string_view rest = line.substr(1);
    const std::size_t start = rest.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : rest.substr(start);
}
} // namespace

NodeListReader::NodeListReader(ISceneNode& sceneRoot, std::string errorLogPath, IMessageSink& messages)
    : index_(sceneRoot), errorLogPath_(std::move(errorLogPath)), messages_(messages),
      root_(std::make_unique<RootSelectionNode>()) {}

std::unique_ptr<RootSelectionNode> NodeListReader::Read(std::istream& in) {
    LineReader lines(in);
    std::string_view line;
    for (LineReader::Result result; (result = lines.Next(line)) != LineReader::Result::End;) {
        if (result == LineReader::Result::TooLong) {
            Report("Line " + std::to_string(lines.LineNumber()) +
                   " of node list specification file is longer than 511 characters");
            continue;
        }
        HandleLine(line);
    }
    // The last entry's pending bindings are handed over here; without this step they would be
    // lost.
    FlushBound();
    // TooLarge is tested first because Failed is also true at the bound, so the other branch is
    // left with stream errors only.
    if (lines.TooLarge())
        Report("Node list specification file is larger than " + ByteCountText(LineReader::kMaxFileBytes) +
               "; the rest was not read");
    else if (lines.Failed())
        Report("Failed to read node list specification file");
    FinishLog();
    return std::move(root_);
}

void NodeListReader::HandleLine(std::string_view line) {
    if (line.empty())
        return;
    switch (line.front()) {
    case '"':
        StartEntry(line);
        break;
    case '+':
        Place(Rest(line));
        break;
    case '-':
        Bind(Rest(line));
        break;
    case '=':
        SetPage(Rest(line));
        break;
    case '*':
        HideBound(Rest(line));
        break;
    default:
        // Comments, indented and blank lines.
        break;
    }
}

void NodeListReader::StartEntry(std::string_view line) {
    // A lone quote is rejected, as is a line that does not end in a quote; e.g. "Heart" gives the
    // name Heart, with the quotes stripped.
    if (line.size() < 2 || line.back() != '"') {
        // The previous entry stays current, so the lines that follow still apply to it.
        Report("Unmatched quote in node list specification file");
        return;
    }
    // The bindings gathered so far belong to the entry being closed, so they are handed over
    // before current_ moves on.
    FlushBound();
    current_ = root_->AddEntry(std::string(line.substr(1, line.size() - 2)));
}

void NodeListReader::Place(std::string_view path) {
    // Folders are made even without a current entry; empty pieces (from ".", "" or doubled dots)
    // are dropped, so such a path ends at the root.
    GroupSelectionNode* folder = root_.get();
    // With start <= size, an empty path or one ending in a dot takes a last, empty piece, which is
    // then dropped. E.g. "Organs.Heart" finds or makes Organs under the root, then Heart under
    // Organs.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t dot = path.find('.', start);
        if (dot == std::string_view::npos)
            dot = path.size();
        const std::string_view piece = path.substr(start, dot - start);
        start = dot + 1;
        if (piece.empty())
            continue;
        if (GroupSelectionNode* found = folders_.Find(folder, piece)) {
            folder = found;
        } else {
            GroupSelectionNode* made = root_->AddFolder(*folder, std::string(piece));
            // The key includes the parent's address, so the same name under different parents
            // names different folders.
            folders_.Set(folder, made->Name(), made);
            folder = made;
        }
    }
    // Without a current entry the folders stay empty; an entry placed twice in one folder appears
    // there twice.
    if (current_)
        folder->children.push_back(current_);
}

void NodeListReader::Bind(std::string_view name) {
    if (!current_) {
        Report("Missing working node");
        return;
    }
    if (RenderSceneNode* node = index_.Find(name)) {
        bound_.push_back(node);
    } else {
        LogMissing(name);
    }
}

void NodeListReader::SetPage(std::string_view page) {
    if (!current_) {
        Report("Missing working node");
        return;
    }
    current_->infoPage = page;
}

void NodeListReader::HideBound(std::string_view text) {
    // Only the nodes bound so far: later bindings stay visible.
    if (current_ && text == "hideNodes") {
        // The pending bindings must reach the entry before it is hidden, or the hide would miss
        // them.
        FlushBound();
        current_->SetVisible(false);
    }
}

void NodeListReader::FlushBound() {
    // This check also covers a null current_: bound_ gains nodes only while an entry is current,
    // so an empty bound_ is the only case where current_ can be null.
    if (bound_.empty())
        return;
    current_->sceneNodes.insert(current_->sceneNodes.end(), bound_.begin(), bound_.end());
    bound_.clear();
}

void NodeListReader::LogMissing(std::string_view name) {
    // The log is replaced only in a run that has something to write, so a clean run keeps an old one.
    logStarted_ = true;
    log_ += name;
    // CR LF ends each name, whatever line ends the node list used.
    log_ += "\r\n";
}

void NodeListReader::FinishLog() {
    if (!logStarted_)
        return;
    // Saying the log was created when it was not would send the user to look for nothing.
    const FileResult saved = SaveFileAtomically(errorLogPath_, log_, ".log");
    if (saved)
        Report("Missing node list created at " + errorLogPath_);
    else
        Report(FileResult(saved).Saying("Failed to write missing node list at").Message());
}

void NodeListReader::Report(const std::string& text) {
    messages_.ShowMessage(kTitle, text);
}

std::unique_ptr<RootSelectionNode> ReadNodeListSpecification(ISceneNode& sceneRoot, std::istream& in,
                                                             const std::string& errorLogPath,
                                                             IMessageSink& messages) {
    return NodeListReader(sceneRoot, errorLogPath, messages).Read(in);
}

std::unique_ptr<RootSelectionNode> ReadNodeListSpecification(ISceneNode& sceneRoot, const std::string& path,
                                                             const std::string& errorLogPath,
                                                             IMessageSink& messages) {
    RegularFile file(path, LineReader::kMaxFileBytes);
    if (!file.IsOpen()) {
        messages.ShowMessage(kTitle,
                             "Failed to open node list specification file " + path + ": " + file.Problem());
        // An empty root rather than null, so a caller always gets a tree.
        return std::make_unique<RootSelectionNode>();
    }
    return ReadNodeListSpecification(sceneRoot, file.Stream(), errorLogPath, messages);
}

} // namespace torsanel
