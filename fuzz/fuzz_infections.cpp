// infections.txt from arbitrary bytes. A bad scenario byte is an expected
// LoadError naming the file and the line; anything else thrown is a fault.
#include <algorithm>

#include "data/columns.h"
#include "data/read_data.h"
#include "fuzz/fuzz_checks.h"

using namespace velmoran;
using velmoran::fuzz::require;

namespace {

const std::string FileName = "infections.txt";

bool isScenarioError(const std::string& message)
{
    const std::string_view text = message;
    return (text.size() == 3 + std::string_view(" is an invalid integer").size() && text.front() == '"'
            && text.ends_with(" is an invalid integer"))
        || (text.starts_with("List index (") && text.ends_with(") out of bounds"));
}

// Bacteria tables of the classic size and far beyond it.
constexpr int ManyBacteria = 4000;

void checkRows(const TInfections& infections, int bacteriaCount)
{
    for (const TInfection& row : infections) {
        require(fuzz::isCaptionOrEmpty(row.Scenario, ScenarioCaptions) && !row.Scenario.empty(),
                "every row has a scenario caption");
        require(row.Name.size() <= columns::infections::NameWidth, "a name is at most 40 bytes");
        require(row.Codes.size() >= ClassicBacteriaCount && row.Codes.size() <= std::max(bacteriaCount, ClassicBacteriaCount),
                "a row has a code for every classic bacterium and none past the last bacterium");
        for (int k = 1; k <= row.Codes.size(); ++k)
            require(row.Codes[k] != '?', "\"?\" is stored as \"-\"");
    }
}

// What lies past the classic codes changes nothing for the classic bacteria.
void checkClassicCodesAgree(const TInfections& classic, const TInfections& many)
{
    require(classic.size() == many.size(), "the bacteria count changes no row count");
    for (std::size_t i = 0; i < classic.size(); ++i) {
        require(classic[i].Scenario == many[i].Scenario && classic[i].Name == many[i].Name,
                "the bacteria count changes no scenario or name");
        for (int k = 1; k <= ClassicBacteriaCount; ++k)
            require(classic[i].Codes[k] == many[i].codeOf(k), "the bacteria count changes no classic code");
    }
}

// Parses `bytes` for a table of `bacteriaCount` bacteria, checking the error
// and the rows; the rows read before any bad line.
TInfections parsedRows(std::string_view bytes, const std::vector<SourceLine>& lines, int bacteriaCount)
{
    TInfections infections;
    try {
        parseInfections(bytes, infections, FileName, bacteriaCount);
        require(infections.size() == lines.size(), "one row per non-empty line");
    } catch (const LoadError& error) {
        // The rows before the bad line stay; none is added for it.
        require(infections.size() < lines.size(), "a bad line was read");
        require(error.file() == FileName, "the error names the file");
        require(error.line() == lines[infections.size()].number, "the error names the bad line");
        require(isScenarioError(error.message()), "the error is about the scenario byte");
    }
    checkRows(infections, bacteriaCount);
    return infections;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::asBytes(data, size);
    fuzz::checkLineHandling(bytes);
    const std::vector<SourceLine> lines = splitLines(bytes);

    checkClassicCodesAgree(parsedRows(bytes, lines, ClassicBacteriaCount), parsedRows(bytes, lines, ManyBacteria));
    return 0;
}
