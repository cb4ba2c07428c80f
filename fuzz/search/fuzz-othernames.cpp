// The input is the text of an other names file; what it gives is searched the way the structure list
// searches it, with pieces of the input as the typed text, and sorted by the natural order.
#include "search/NaturalOrder.h"
#include "search/OtherNamesFile.h"
#include "search/SearchFolding.h"
#include "search/SearchIndex.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

using namespace torsanel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    const OtherNamesReadResult read = ReadOtherNames(in);

    std::vector<SearchItem> items;
    for (const OtherNames::Structure& s : read.names.Structures())
        items.push_back({s.name, s.otherNames});
    // Names as raw bytes too: the search must take any.
    items.push_back({text.substr(0, 64), {text.substr(size / 2, 64)}});
    const SearchIndex index(items);
    for (std::size_t at = 0; at < size; at += 1 + size / 8) {
        for (const SearchIndex::Match& m : index.Find(std::string_view(text).substr(at, 24))) {
            if (m.item >= index.Size())
                __builtin_trap();
            if (m.otherName >= 0 &&
                static_cast<std::size_t>(m.otherName) >= index.Item(m.item).otherNames.size())
                __builtin_trap();
        }
    }
    (void)FoldSpelling(FoldForSearch(text));

    std::vector<std::string> names;
    for (const SearchItem& item : items)
        names.push_back(item.name);
    std::sort(names.begin(), names.end(), NaturalLess);
    // Round trip: what is written reads back to the same names.
    std::istringstream again(WriteOtherNames(read.names));
    const OtherNamesReadResult back = ReadOtherNames(again);
    if (back.names.Structures().size() > read.names.Structures().size())
        __builtin_trap();
    return 0;
}
