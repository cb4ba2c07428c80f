// torsanel-fuzz-seeds TARGET DIR: writes a few valid inputs for a fuzz target to start from.
#include "ModelFixtures.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

void Save(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

void Save(const std::filesystem::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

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
    } else if (target == "fuzz-nodelist") {
        Save(dir / "nodelist.txt", std::string("; structures\r\n\"Heart\"\r\n+Organs.Chest\r\n-Heart\r\n=pages/heart.html\r\n"
                                               "\"Lungs\"\n+Organs.Chest\n-Left lung\n-Right lung\n*hideNodes\n"
                                               "\"Skull\"\n+.\n+Skeleton..Head.\n-Missing\n\"bad\n-Heart\n"));
    } else if (target == "fuzz-visibility") {
        Save(dir / "set.tnvs", std::string("Torsanel Visibility Set 1\r\nHeart\r\nLeft lung\r\n"));
        Save(dir / "lf.tnvs", std::string("Torsanel Visibility Set 1\nRight lung\n\nMissing\n"));
    }
    return 0;
}
