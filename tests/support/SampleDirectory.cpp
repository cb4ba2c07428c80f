/*
 * Returns the TORSANEL_SAMPLE_DIR macro, fixed when this file is compiled.
 */
#include "support/SampleDirectory.h"

namespace torsanel::test {

std::string SampleDirectory() {
    return TORSANEL_SAMPLE_DIR;
}

} // namespace torsanel::test
