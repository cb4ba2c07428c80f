// torsanel-model: reads, checks and describes model files from the command line.
#include "ModelInfo.h"

#include "scene/SceneNodeTypeRegistry.h"

#include <cstring>
#include <iostream>
#include <string>

namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: torsanel-model COMMAND ARGS\n"
           "  info FILE     print the node tree, totals by type and the bounds of a model\n"
           "  check FILE    exit 0 for a sound model file; print the reader's error and exit 1 otherwise\n";
}

} // namespace

int main(int argc, char** argv) {
    torsanel::RegisterBaseSceneNodeTypes();
    torsanel::RegisterPlainMeshSceneNodeType();
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0) {
        PrintUsage(argc < 2 ? std::cerr : std::cout);
        return argc < 2 ? 2 : 0;
    }
    const std::string command = argv[1];
    if ((command == "info" || command == "check") && argc == 3) {
        return command == "info" ? torsanel::RunInfo(argv[2], std::cout, std::cerr)
                                 : torsanel::RunCheck(argv[2], std::cout, std::cerr);
    }
    PrintUsage(std::cerr);
    return 2;
}
