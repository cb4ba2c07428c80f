/*
 * Test helpers for the selection tests: a stream buffer that serves text and then throws as a
 * failing disk read would, binary whole-file read and write, and a call that feeds node list text
 * to the node list reader through an in-memory stream.
 */
#include "SelectionFixtures.h"

#include "selection/NodeListReader.h"
#include "selection/RootSelectionNode.h"

#include <fstream>
#include <sstream>

namespace torsanel::test {

// served_ counts every byte handed out, so the throw comes on the first refill after more than
// 262144 bytes; chunk_ keeps a copy of the text so the get area set below stays valid until the
// next refill.
FailingBuffer::int_type FailingBuffer::underflow() {
    // The stream turns the exception into its bad state, as it does for a failed read of a file.
    if (served_ > 256 * 1024)
        throw std::ios_base::failure("read error");
    chunk_ = served_ == 0 ? first_ : filler_;
    served_ += chunk_.size();
    setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
    return traits_type::to_int_type(chunk_[0]);
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps CR LF bytes exactly as written, which the visibility set tests compare
    // byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::unique_ptr<RootSelectionNode> ReadNodeList(TestModel& model, const std::string& text,
                                                const std::string& logPath, RecordingSink& sink) {
    std::istringstream in(text);
    // The reader sees the text as a stream, just as it would see a file.
    return ReadNodeListSpecification(model.root, in, logPath, sink);
}

} // namespace torsanel::test
