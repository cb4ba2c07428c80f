#pragma once

#include <string>
#include <utility>

namespace torsanel {

// The one answer of every reader and writer of a file: whether it worked and, when not, which file,
// why, and what the user was doing. The reason is the system's words ("No space left on device") or
// which kind of file the target is ("it is a FIFO (named pipe), not a regular file"). Readers that
// hand back data carry one beside the data (a refused file hands on no data); problems inside a file
// that did not stop the reading (a line skipped, a name not found) are no failure of the file and
// are told separately. The user reads a failure as Message(), through the IMessageSink of whoever
// asked (docs/files.md, "Errors").
struct [[nodiscard]] FileResult {
    std::string path;
    // Empty when it worked.
    std::string reason;
    // What failed, as the user reads it: "Failed to save visibility set". Empty for the plain helpers
    // (SaveFileAtomically, ReadRegularFile), whose callers say it.
    std::string failedTo;

    static FileResult Done(std::string path) { return {std::move(path), {}, {}}; }
    static FileResult Failed(std::string path, std::string reason) {
        return {std::move(path), std::move(reason), {}};
    }
    // This result, told as failedTo (a success stays a success).
    FileResult Saying(std::string what) && {
        failedTo = std::move(what);
        return std::move(*this);
    }

    bool Ok() const { return reason.empty(); }
    explicit operator bool() const { return Ok(); }
    // "<failedTo> <path>: <reason>", for example "Failed to save view file /home/a/b.tnview: No space
    // left on device"; empty when it worked.
    std::string Message() const {
        if (Ok())
            return {};
        return (failedTo.empty() ? path : failedTo + " " + path) + ": " + reason;
    }
};

} // namespace torsanel
