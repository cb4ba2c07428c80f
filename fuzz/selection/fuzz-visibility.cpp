// The input is the text of a visibility set, loaded over a fixed model.
#include "SmallModel.h"

#include "selection/VisibilitySet.h"

#include <cstddef>
#include <cstdint>
#include <sstream>

using namespace torsanel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::SmallModel model;
    model.Reset();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    (void)LoadVisibilitySet(model.root, in);
    return 0;
}
