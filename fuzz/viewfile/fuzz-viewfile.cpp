// The input is the text of a view file. Whatever the reader takes must come back unchanged through
// the writer, so a value the reader accepts but the writer cannot keep is a fault too.
#include "viewfile/ViewFileReader.h"
#include "viewfile/ViewFileWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace torsanel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ViewFileReadResult read =
        ParseViewFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read)
        return 0;
    const std::string text = ViewFileText(read.view);
    const ViewFileReadResult again = ParseViewFile(text);
    if (!again || !(again.view == read.view) || !again.warnings.empty()) {
        std::fprintf(stderr, "written view does not read back: %s\n%s\n", again.file.reason.c_str(),
                     text.c_str());
        std::abort();
    }
    return 0;
}
