#pragma once

#include <string>

namespace torsanel {

struct Manifest;

// Reads a model manifest (JSON). Unknown keys are errors, so a misspelt key is not silently ignored;
// every error names the structure and key it is about.
class ManifestReader {
  public:
    static bool ReadFile(const std::string& path, Manifest& manifest, std::string& error);
    // text is the manifest; relative file names are resolved against folder.
    static bool Parse(const std::string& text, const std::string& folder, Manifest& manifest,
                      std::string& error);
};

} // namespace torsanel
