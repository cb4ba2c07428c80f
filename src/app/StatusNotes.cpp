#include "app/StatusNotes.h"

#include <QStringList>

#include <cstdio>

namespace torsanel {

void StatusNotes::TellNotFound(const QString& source, const std::vector<std::string>& unknown,
                               const std::vector<std::string>& warnings) const {
    // A line, not a page: the count and the first few names; all of a long list would push the file's
    // name and the count out of sight.
    constexpr std::size_t kNamesTold = 5;
    QStringList parts;
    if (!unknown.empty()) {
        QStringList names;
        for (std::size_t i = 0; i < unknown.size() && i < kNamesTold; ++i)
            names << QStringLiteral("\"%1\"").arg(QString::fromStdString(unknown[i]));
        if (unknown.size() > kNamesTold)
            names.back() += QStringLiteral(" and %1 more").arg(unknown.size() - kNamesTold);
        parts << (unknown.size() == 1
                      ? QStringLiteral("1 name was not found in this model: ")
                      : QStringLiteral("%1 names were not found in this model: ").arg(unknown.size())) +
                     names.join(QStringLiteral(", "));
    }
    for (const std::string& warning : warnings)
        parts << QString::fromStdString(warning);
    if (parts.isEmpty())
        return;
    const QString text = source + QStringLiteral(": ") + parts.join(QStringLiteral("; "));
    status_(text);
    // Nobody reads the status line of a run from the command line: it is said where scripts read.
    if (toStandardError_)
        std::fprintf(stderr, "torsanel: %s\n", qPrintable(text));
}

} // namespace torsanel
