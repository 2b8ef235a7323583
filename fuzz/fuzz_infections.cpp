// infections.txt from arbitrary bytes. A bad scenario byte is an expected
// LoadError naming the file and the line; anything else thrown is a fault.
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

void checkRows(const TInfections& infections)
{
    for (const TInfection& row : infections) {
        require(fuzz::isCaptionOrEmpty(row.Scenario, ScenarioCaptions) && !row.Scenario.empty(),
                "every row has a scenario caption");
        require(row.Name.size() <= columns::infections::NameWidth, "a name is at most 40 bytes");
        for (int k = 1; k <= BacteriaCapacity; ++k)
            require(row.Codes[k] != '?', "\"?\" is stored as \"-\"");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::asBytes(data, size);
    fuzz::checkLineHandling(bytes);
    const std::vector<SourceLine> lines = splitLines(bytes);

    TInfections infections;
    try {
        parseInfections(bytes, infections, FileName);
        require(infections.size() == lines.size(), "one row per non-empty line");
    } catch (const LoadError& error) {
        // The rows before the bad line stay; none is added for it.
        require(infections.size() < lines.size(), "a bad line was read");
        require(error.file() == FileName, "the error names the file");
        require(error.line() == lines[infections.size()].number, "the error names the bad line");
        require(isScenarioError(error.message()), "the error is about the scenario byte");
    }
    checkRows(infections);
    return 0;
}
