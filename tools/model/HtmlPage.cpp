/*
 * Escapes text for HTML and wraps a title and a ready-made HTML body into a whole HTML 4.01 page
 * declared as UTF-8. Document escapes the title once and uses it both as the title and as the
 * heading.
 */
#include "HtmlPage.h"

namespace torsanel {

std::string HtmlPage::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Only these four characters are replaced. The apostrophe and every other byte pass through,
    // so multi-byte UTF-8 stays intact.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string HtmlPage::Document(std::string_view title, std::string_view body) {
    const std::string escaped = Escape(title);
    std::string page = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<html>\n<head>\n"
                       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n<title>";
    page += escaped;
    page += "</title>\n</head>\n<body>\n<h1>";
    page += escaped;
    page += "</h1>\n";
    page += body;
    // A newline is added only when a non-empty body lacks one at its end, so the closing tags
    // start on their own line.
    if (!body.empty() && body.back() != '\n')
        page += '\n';
    page += "</body>\n</html>\n";
    return page;
}

} // namespace torsanel
