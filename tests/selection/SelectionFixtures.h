#pragma once

#include "support/RecordingSink.h"
#include "support/TempDir.h"
#include "support/TestModel.h"

#include <memory>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace torsanel {
class RootSelectionNode;
} // namespace torsanel

namespace torsanel::test {

// Serves first, then filler over and over, and fails after a quarter of a megabyte, as a read
// from a failing disk would.
class FailingBuffer : public std::streambuf {
  public:
    FailingBuffer(std::string first, std::string filler)
        : first_(std::move(first)), filler_(std::move(filler)) {}

  protected:
    int_type underflow() override;

  private:
    std::string first_;
    std::string filler_;
    std::string chunk_;
    std::size_t served_ = 0;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

// The node list reader's message title.
inline const std::string kNodeListTitle = "Node List Specification Error";

// Reads node list text over model, with the error log at logPath.
std::unique_ptr<RootSelectionNode> ReadNodeList(TestModel& model, const std::string& text,
                                                const std::string& logPath, RecordingSink& sink);

} // namespace torsanel::test
