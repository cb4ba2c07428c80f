// torsanel-fuzz-seeds TARGET DIR: writes valid inputs for a fuzz target to start from, where they are
// made by code (text seeds are kept as files beside their targets).
#include "ModelFixtures.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

void Save(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: torsanel-fuzz-seeds TARGET DIR\n";
        return 2;
    }
    const std::string target = argv[1];
    const std::filesystem::path dir = argv[2];
    std::filesystem::create_directories(dir);
    if (target == "fuzz-model") {
        torsanel::test::RegisterPlainTypes();
        Save(dir / "full.tnd", torsanel::test::FullModelBytes());
    }
    return 0;
}
