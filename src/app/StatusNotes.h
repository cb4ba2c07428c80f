#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace torsanel {

// What a view file or the command line named that this model lacks, and what else was not understood:
// said once on the status line (these notes are no failure).
class StatusNotes {
  public:
    // status shows a text on the status line.
    explicit StatusNotes(std::function<void(const QString&)> status) : status_(std::move(status)) {}

    // The notes also go to standard error: for runs from the command line that draw a picture and exit.
    void ToStandardError(bool on) { toStandardError_ = on; }
    // Nothing when both lists are empty.
    void TellNotFound(const QString& source, const std::vector<std::string>& unknown,
                      const std::vector<std::string>& warnings) const;

  private:
    std::function<void(const QString&)> status_;
    bool toStandardError_ = false;
};

} // namespace torsanel
