// bacteria.txt from arbitrary bytes.
#include <algorithm>

#include "data/columns.h"
#include "data/read_data.h"
#include "fuzz/fuzz_checks.h"

using namespace velmoran;
using velmoran::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::asBytes(data, size);
    // Line handling is checked first because the count expected below comes from splitLines.
    fuzz::checkLineHandling(bytes);

    TBacterias bacterias;
    parseBacteria(bytes, bacterias);
    const int lines = static_cast<int>(splitLines(bytes).size());
    // A file of 5 lines must leave 23 entries, and one of 30 lines must give 30.
    require(bacterias.size() == std::max(lines, ClassicBacteriaCount),
            "one bacterium per non-empty line, and never fewer than the classic 23 entries");
    // The loop also covers entries no line reached; they pass because an empty text counts as
    // trimmed and is accepted beside the captions.
    for (int k = 1; k <= bacterias.size(); ++k) {
        const TBacteria& b = bacterias[k];
        require(b.Name.size() <= columns::bacteria::NameWidth && fuzz::isTrimmed(b.Name), "name is at most 45 bytes, trimmed");
        require(b.Shape.size() <= columns::bacteria::ShapeWidth && fuzz::isTrimmed(b.Shape), "shape is at most 10 bytes, trimmed");
        require(fuzz::isCaptionOrEmpty(b.Stain, StainCaptions), "stain is a caption or empty");
        require(fuzz::isCaptionOrEmpty(b.Growth, GrowthCaptions), "growth is a caption or empty");
        require(fuzz::isCaptionOrEmpty(b.Wall, WallCaptions), "wall is a caption or empty");
        // Recomputed from the stored captions; for an entry no line reached, two empty texts must
        // give an empty wall.
        require(b.Wall == wallFor(b.Stain, b.Growth), "wall follows stain and growth");
    }
    return 0;
}
