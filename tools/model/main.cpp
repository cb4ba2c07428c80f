// torsanel-model: builds, reads, checks and describes model files from the command line.
#include "BodyParts3DConverter.h"
#include "FindCommand.h"
#include "ManifestBuilder.h"
#include "ModelInfo.h"
#include "RenderCommand.h"
#include "sample/SampleBody.h"

#include "scene/DataFiles.h"
#include "scene/ISceneNode.h"
#include "scene/ModelReader.h"
#include "scene/SceneNodeTypeRegistry.h"
#include "selection/SelectionTreeText.h"

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Written to standard error after a usage mistake and to standard output when help is asked for.
void PrintUsage(std::ostream& out) {
    out << "usage: torsanel-model COMMAND ARGS\n"
           "  info FILE                  print the node tree, totals by type and the bounds of a model\n"
           "  check FILE                 exit 0 for a sound model file; print the reader's error and exit 1 "
           "otherwise\n"
           "  build MANIFEST OUTDIR      write a model folder (model, node list, pages) from a JSON "
           "manifest;\n"
           "                             OUTDIR is replaced whole\n"
           "  sample OUTDIR              write the sample body's model folder\n"
           "  bodyparts3d DIR OUTDIR [--lungs DIR] [--terms TA2.csv]\n"
           "                             convert the BodyParts3D data in DIR (obj/ and the part-of tables),\n"
           "                             with the lung lobe OBJ files of the --lungs folder if given, and\n"
           "                             the structures' names in five more languages from the terms file\n"
           "  tree MODEL NODELIST        print the structure tree a node list makes over a model, and\n"
           "                             every message of the reader (exit 1 when there is one)\n"
           "  find MODELDIR TEXT... [--names LANG]\n"
           "                             print the structures the viewer's search finds for TEXT, best "
           "first,\n"
           "                             one a line (exit 0 with matches, 1 with none); --names shows them\n"
           "                             in en, la, fr, es, pt or it, the English name marked \"[en]\" "
           "where\n"
           "                             a structure has none in that language\n"
           "  render MODELDIR OUT.png [--size WxH] [--view front|back|left|right] [--highlight NAME]... "
           "[--fit]\n"
           "                             draw a model folder with the OpenGL renderer (needs a display);\n"
           "                             --fit frames the model's bounds instead of the viewer's start "
           "view\n";
}

// "bodyparts3d DIR OUTDIR [--lungs DIR] [--terms FILE]", the options in any order, each once.
int RunBodyParts3D(int argc, char** argv) {
    // An empty string means the option was not given; Run receives it empty in that case.
    std::string lungs, terms;
    // Options start after the command, DIR and OUTDIR, and come as option-value pairs.
    for (int i = 4; i < argc; i += 2) {
        const std::string option = argv[i];
        std::string* value = option == "--lungs" ? &lungs : option == "--terms" ? &terms : nullptr;
        // Rejected: an unknown option, an option without a value, an option given twice, and an
        // empty value, which could not be told apart from an absent option.
        if (!value || i + 1 >= argc || !value->empty() || argv[i + 1][0] == '\0') {
            PrintUsage(std::cerr);
            return 2;
        }
        *value = argv[i + 1];
    }
    return torsanel::BodyParts3DConverter::Run(argv[2], argv[3], lungs, std::cout, std::cerr, terms);
}

// "find MODELDIR TEXT... [--names LANG]".
int RunFindCommand(int argc, char** argv) {
    std::vector<std::string> words;
    std::string language;
    // --names may come anywhere among the words and takes the next argument as its value.
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--names") == 0) {
            // A second --names, or --names as the last argument, is a usage error.
            if (i + 1 >= argc || !language.empty()) {
                PrintUsage(std::cerr);
                return 2;
            }
            language = argv[++i];
            continue;
        }
        words.emplace_back(argv[i]);
    }
    // "find MODELDIR --names en" passes main's argument count yet leaves no text to search for.
    if (words.empty()) {
        PrintUsage(std::cerr);
        return 2;
    }
    return torsanel::RunFind(argv[2], words, std::cout, std::cerr, language);
}

int RunTree(const std::string& modelPath, const std::string& nodeListPath) {
    // A model that cannot be read ends with exit 1 and the reader's error.
    torsanel::ModelReadResult model = torsanel::ReadModelFile(modelPath);
    if (!model) {
        std::cerr << model.error << '\n';
        return 1;
    }
    // Names the model lacks are logged where they harm nothing.
    const std::string log =
        (std::filesystem::temp_directory_path() / torsanel::data_files::kErrorLog).string();
    // Both report streams are standard output, so the tree and the reader's messages come out in
    // one stream; any message makes the exit 1.
    const std::size_t messages =
        torsanel::WriteNodeListReport(*model.root, nodeListPath, log, std::cout, std::cout);
    return messages > 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    // The node types are registered first, before any command that reads a model file.
    torsanel::RegisterBaseSceneNodeTypes();
    torsanel::RegisterPlainMeshSceneNodeType();
    // No command is a usage error (exit 2); an explicit help request prints the usage to standard
    // output and succeeds.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0) {
        PrintUsage(argc < 2 ? std::cerr : std::cout);
        return argc < 2 ? 2 : 0;
    }
    const std::string command = argv[1];
    // Most commands need an exact argument count; any other count falls through to the usage and
    // exit 2.
    if ((command == "info" || command == "check") && argc == 3) {
        return command == "info" ? torsanel::RunInfo(argv[2], std::cout, std::cerr)
                                 : torsanel::RunCheck(argv[2], std::cout, std::cerr);
    }
    if (command == "build" && argc == 4)
        return torsanel::ManifestBuilder::Run(argv[2], argv[3], std::cout, std::cerr);
    if (command == "bodyparts3d" && argc >= 4)
        return RunBodyParts3D(argc, argv);
    if (command == "tree" && argc == 4)
        return RunTree(argv[2], argv[3]);
    if (command == "find" && argc >= 4)
        return RunFindCommand(argc, argv);
    // Render takes the whole argument list and checks its own arguments.
    if (command == "render")
        return torsanel::RunRender(argc, argv, std::cout, std::cerr);
    if (command == "sample" && argc == 3)
        return torsanel::sample::SampleBody::Run(argv[2], std::cout, std::cerr);
    // Unknown commands and wrong argument counts end here with exit 2, the code every usage error
    // uses.
    PrintUsage(std::cerr);
    return 2;
}
