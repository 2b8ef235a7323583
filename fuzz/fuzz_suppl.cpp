// suppl.txt from arbitrary bytes.
#include "data/columns.h"
#include "data/read_data.h"
#include "fuzz/fuzz_checks.h"

using namespace velmoran;
using velmoran::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::asBytes(data, size);
    fuzz::checkLineHandling(bytes);

    TSuppls suppls;
    parseSuppls(bytes, suppls);
    // Entries are numbered from 1, so size() itself is a valid index. Input that gives no entries
    // skips the loop and still returns 0.
    for (int k = 1; k <= TSuppls::size(); ++k) {
        const TSuppl& s = suppls[k];
        require(s.Condition.size() <= columns::suppl::ConditionWidth && fuzz::isTrimmed(s.Condition), "condition is at most 65 bytes, trimmed");
        // The parser has to replace this marker, or readers would take the dashes for a
        // condition's name.
        require(s.Condition != "---", "\"---\" means no condition");
        require(s.FindText.find(':') == std::string::npos, "the text to find ends before the first colon");
    }
    return 0;
}
