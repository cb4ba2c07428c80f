// Writes the glTF test body and a manifest that names only its file into a folder, for the command
// tests that build and render it.
#include "GltfWriter.h"
#include "ModelTestSupport.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write-gltf-body FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    torsanel::test::GltfTestBody(false).WriteGlb(folder + "/body.glb");
    torsanel::test::WriteText(folder + "/body.json", R"({"structures": ["body.glb"]})");
    return 0;
}
