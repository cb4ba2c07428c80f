#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace torsanel {

// "find MODELDIR TEXT...": the structures of a model folder that the viewer's search field finds for
// the text (the words given, joined by spaces), best first, one name a line, with the other names
// file beside the model. Exit status 0 with matches, 1 with none, 2 when the model cannot be read.
// The search also finds structures by their names in every language of the names file; with a
// language code (AnatomicalTerms.h) each is printed in that language, its own (English) name followed
// by " [en]" when it has none there. An unknown code prints a message and exits with 2.
int RunFind(const std::string& modelDir, const std::vector<std::string>& words, std::ostream& out,
            std::ostream& err, const std::string& language = {});

} // namespace torsanel
