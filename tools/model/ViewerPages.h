#pragma once

#include "scene/DataFiles.h"

#include <string>
#include <string_view>

namespace torsanel {

// The pages every model folder carries: the start page the information pane opens with, and the help.
class ViewerPages {
  public:
    static constexpr const char* kStartPagePath = data_files::kStartPage;
    static constexpr const char* kHelpPagePath = "Help/index.html";

    // The start page: the title, introHtml (what this model is, its sources), then how to use the viewer.
    static std::string StartPage(std::string_view title, std::string_view introHtml);
    // The help page, for every model alike.
    static std::string Help();
};

} // namespace torsanel
