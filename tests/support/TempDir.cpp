/*
 * Makes a uniquely named temporary folder with mkdtemp and removes it, with everything in it, on
 * destruction.
 */
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <system_error>

namespace torsanel::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torsanel-test-XXXXXX").string();
    // mkdtemp rewrites the trailing X characters in the buffer in place; on failure path_ stays
    // empty and the destructor does nothing.
    if (::mkdtemp(pattern.data()))
        path_ = pattern;
    else
        ADD_FAILURE() << "cannot make a temporary folder";
}

TempDir::~TempDir() {
    if (path_.empty())
        return;
    std::error_code ignored;
    // Errors from removal are ignored, so the destructor never throws.
    std::filesystem::remove_all(path_, ignored);
}

} // namespace torsanel::test
