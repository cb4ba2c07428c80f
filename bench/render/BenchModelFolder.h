#pragma once

#include <cstdlib>
#include <cstring>

namespace torsanel {

// The model folder the environment variable names; for TORSANEL_SAMPLE_DIR, unset, the sample body the
// build writes beside the benchmarks. Null when a variable for another model is not set.
inline const char* BenchModelFolder(const char* variable) {
    const char* dir = std::getenv(variable);
    if (dir && *dir)
        return dir;
    if (std::strcmp(variable, "TORSANEL_SAMPLE_DIR") == 0)
        return TORSANEL_DEFAULT_SAMPLE_DIR;
    return nullptr;
}

} // namespace torsanel
