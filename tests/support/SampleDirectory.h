#pragma once

#include <string>

namespace torsanel::test {

// The folder where the build writes the sample body (Torsanel.TND, NodeTree.txt) beside the programs.
// Tests that need it skip when it is not built.
std::string SampleDirectory();

} // namespace torsanel::test
