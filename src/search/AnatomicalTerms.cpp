/*
 * Parses the semicolon-separated terms file line by line, through a LineReader that caps both line
 * length and file size. Before the header, lines are checked only for being the header. An
 * over-long line or a non-header text line there refuses the whole file. After the header, each
 * bad line is skipped with a numbered problem. Each accepted line becomes one term holding a name
 * per language and an id kept as text. ReadTermsFile opens the file with the reader's byte limit
 * and passes its stream to ReadTerms.
 */
#include "search/AnatomicalTerms.h"

#include "scene/RegularFile.h"
#include "search/TextDecoding.h"
#include "selection/LineReader.h"

#include <algorithm>

namespace torsanel {

namespace {

// The terms file holds a few lines longer than the node list allows, and so a term's line may be
// longer; a line longer than this is no term.
constexpr std::size_t kMaxTermLine = 4096;
// The name columns plus the id column: seven with six languages.
constexpr std::size_t kFields = kNameLanguages + 1;

// Strips spaces, tabs and carriage returns at both ends, so a line ending in CR LF compares like
// one ending in LF; all-blank text gives an empty view.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Keeps empty fields and answers one field more than there are separators: "a;;b" gives "a", "",
// "b", and empty text gives one empty field.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        fields.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

std::string Line(std::size_t number) {
    return "line " + std::to_string(number) + ": ";
}

// The line without its enclosing double quotes; false when it has none.
bool Unquote(std::string_view& line) {
    // At least two characters are required, so a lone quote is not taken as both the opening and
    // the closing quote.
    if (line.size() < 2 || line.front() != '"' || line.back() != '"')
        return false;
    line = line.substr(1, line.size() - 2);
    return true;
}

bool IsHeader(std::string_view line) {
    // The header may come quoted or not: Unquote's answer is ignored here.
    Unquote(line);
    const std::vector<std::string_view> fields = Split(line, ';');
    return fields.size() == kFields && Trim(fields.front()) == "English" && Trim(fields[1]) == "Latin" &&
           Trim(fields.back()) == "TA2ID";
}

} // namespace

std::size_t LanguageOfCode(std::string_view code) {
    // An unknown code reaches end(), whose distance from begin() is kNameLanguages.
    const auto it = std::find(kLanguageCodes.begin(), kLanguageCodes.end(), code);
    return static_cast<std::size_t>(it - kLanguageCodes.begin());
}

TermsReadResult ReadTerms(std::istream& in) {
    TermsReadResult result;
    LineReader reader(in, kMaxTermLine);
    bool header = false;
    for (;;) {
        std::string_view raw;
        const LineReader::Result r = reader.Next(raw);
        if (r == LineReader::Result::End)
            break;
        const std::size_t number = reader.LineNumber();
        // Before the header an over-long line refuses the whole file; after it, only that line is
        // lost.
        if (r == LineReader::Result::TooLong) {
            if (!header) {
                result.refused = Line(number) + "not a terms file: a line of more than " +
                                 std::to_string(kMaxTermLine) + " characters before the header";
                return result;
            }
            result.problems.push_back(Line(number) + "longer than " + std::to_string(kMaxTermLine) +
                                      " characters, skipped");
            continue;
        }
        // Only the first line can carry the UTF-8 byte order mark.
        if (number == 1 && raw.starts_with("\xEF\xBB\xBF"))
            raw.remove_prefix(3);
        // Trimming comes before the header check and the quote check, so spaces or a CR outside
        // the quotes do not matter.
        std::string_view line = Trim(raw);
        if (line.empty())
            continue;
        if (!header) {
            if (!IsHeader(line)) {
                result.refused = Line(number) + "not a terms file: the header line "
                                                "\"English;Latin;Fran\xC3\xA7"
                                                "ais;Espa\xC3\xB1ol;Portugues;Italiano;TA2ID\" "
                                                "is missing";
                return result;
            }
            header = true;
            continue;
        }
        // The whole line is checked before splitting, so an invalid line never yields part of a
        // term.
        if (!IsValidUtf8(line)) {
            result.problems.push_back(Line(number) + "not UTF-8, skipped");
            continue;
        }
        if (!Unquote(line)) {
            result.problems.push_back(Line(number) + "not enclosed in double quotes, skipped");
            continue;
        }
        const std::vector<std::string_view> fields = Split(line, ';');
        if (fields.size() != kFields) {
            result.problems.push_back(Line(number) + std::to_string(fields.size()) + " fields instead of " +
                                      std::to_string(kFields) + ", skipped");
            continue;
        }
        // The published file ends in a few records with no field at all: nothing to take, nothing wrong.
        if (std::all_of(fields.begin(), fields.end(), [](std::string_view f) { return Trim(f).empty(); }))
            continue;
        AnatomicalTerm term;
        // Ids are numbers, but the published file also has derived ones ("906*11") and a few empty:
        // the id is only shown, so any is kept.
        term.id = std::string(Trim(fields.back()));
        // Every name is scanned and copied before the verdict; when one holds a forbidden
        // character, the term built so far is dropped.
        bool control = false;
        for (std::size_t k = 0; k < kNameLanguages; ++k) {
            const std::string_view name = Trim(fields[k]);
            control = control || std::any_of(name.begin(), name.end(), [](char c) {
                          return static_cast<unsigned char>(c) < 0x20 || c == '"';
                      });
            // A "." marks a missing name and leaves that language empty, as an empty field does.
            if (name != ".")
                term.names[k] = std::string(name);
        }
        if (control) {
            result.problems.push_back(Line(number) + "a name holds a control character or a quote, skipped");
            continue;
        }
        // Checked after the "." rule, so an English field of "." also counts as no English name.
        if (term.names[kEnglish].empty()) {
            result.problems.push_back(Line(number) + "no English name, skipped");
            continue;
        }
        result.terms.push_back(std::move(term));
    }
    // Reader limits are told as problems, and the terms read before the stop are kept.
    if (reader.TooLarge())
        result.problems.push_back("the file is larger than " + ByteCountText(LineReader::kMaxFileBytes) +
                                  "; reading stopped after line " + std::to_string(reader.LineNumber()));
    else if (reader.Failed())
        result.problems.push_back("reading stopped after line " + std::to_string(reader.LineNumber()));
    // Reached when the input ends, or the reader stops, before any text line: an empty or
    // all-blank file is refused with the last line number.
    if (!header && result.refused.empty())
        result.refused =
            "line " + std::to_string(reader.LineNumber()) + ": not a terms file: it holds no header line";
    return result;
}

TermsReadResult ReadTermsFile(const std::string& path) {
    // Opened with the same byte limit the LineReader applies.
    RegularFile file(path, LineReader::kMaxFileBytes);
    if (!file.IsOpen()) {
        TermsReadResult result;
        result.refused = "cannot read " + path + ": " + file.Problem();
        return result;
    }
    return ReadTerms(file.Stream());
}

} // namespace torsanel
