#pragma once

#include <string>

namespace torsanel::sample {

// The information pages of the sample body, written for it: short, plain anatomical facts.
class SamplePages {
  public:
    // Where the page of key lies, relative to the viewer's folder.
    static std::string PathOf(const std::string& key);
    // The whole HTML page of key; false when there is no text for it.
    static bool Html(const std::string& key, std::string& html);
    // The introduction of the start page.
    static std::string StartIntro();
};

} // namespace torsanel::sample
