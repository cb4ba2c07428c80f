#pragma once

#include <string>
#include <string_view>

namespace torsanel {

// Plain HTML for the viewer's information pane: simple tags, no scripts, no outside resources.
class HtmlPage {
  public:
    // text with &, <, > and " replaced by their entities.
    static std::string Escape(std::string_view text);
    // A whole page: the title (escaped) as heading, then body, which is HTML already.
    static std::string Document(std::string_view title, std::string_view body);
};

} // namespace torsanel
