#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "bundled_data.h"
#include "data/columns.h"

using namespace velmoran;
using velmoran::testing::BundledData;
using velmoran::testing::bundledData;
using velmoran::testing::ReferenceDir;
using velmoran::testing::unpadded;

namespace {

// Organisms not seen on a Gram stain: the only ones without a stain code.
const std::set<std::string, std::less<>> UnstainedOrganisms = {
    "Chlamydia trachomatis", "Mycoplasma pneumoniae", "Treponema pallidum", "Borrelia burgdorferi",
    "Leptospira interrogans", "Chlamydia pneumoniae", "Mycoplasma genitalium", "Ureaplasma species"};

// The classic 23 in their columns: files that extend the bundled set, and
// programs that read only 23 bacteria, rely on this order.
constexpr std::array<std::string_view, ClassicBacteriaCount> ClassicBacteria = {
    "Staphylococcus aureus",      "Staphylococcus epidermidis", "Streptococcus pneumoniae",
    "Streptococcus pyogenes",     "Streptococcus agalactiae",   "Viridans group streptococci",
    "Enterococcus faecalis",      "Listeria monocytogenes",     "Clostridioides difficile",
    "Neisseria meningitidis",     "Neisseria gonorrhoeae",      "Haemophilus influenzae",
    "Escherichia coli",           "Klebsiella pneumoniae",      "Salmonella enterica",
    "Pseudomonas aeruginosa",     "Legionella pneumophila",     "Campylobacter jejuni",
    "Bacteroides fragilis",       "Mycobacterium tuberculosis", "Chlamydia trachomatis",
    "Mycoplasma pneumoniae",      "Treponema pallidum"};

// The codes the bundled infections use: "-" not a cause, "x" a plain cause,
// a digit a cause qualified by that supplementary entry.
constexpr std::string_view BundledCodes = "-x123456789";

template <std::size_t N>
bool isOneOf(std::string_view text, const std::array<std::string_view, N>& captions)
{
    return std::find(captions.begin(), captions.end(), text) != captions.end();
}

std::string fileBytes(std::string_view name)
{
    return readFileBytes(ReferenceDir / name);
}

int causeCount(const TInfection& infection)
{
    int count = 0;
    for (int k = 1; k <= infection.Codes.size(); ++k)
        count += infection.Codes[k] != NotACause;
    return count;
}

}  // namespace

TEST(BundledFiles, LoadWithTheRealLoader)
{
    try {
        bundledData();
    } catch (const LoadError& error) {
        FAIL() << error.file() << ", line " << error.line() << ": " << error.message();
    }
}

// Anything else would shift columns (a leading blank, a byte-order mark the
// editor hides) or be dropped silently (lines beyond a table's capacity).
TEST(BundledFiles, ArePlainAsciiWithLfLinesThatStartInColumnOne)
{
    struct Expected {
        std::string_view name;
        std::size_t minLines;
        std::size_t maxLines;
    };
    for (const Expected file : {Expected{BacteriaFileName, ClassicBacteriaCount, 1000},
                                Expected{InfectionsFileName, 21, 1000},
                                Expected{SupplFileName, 1, SupplCapacity}}) {
        SCOPED_TRACE(std::string(file.name));
        const std::string bytes = fileBytes(file.name);
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(),
                                [](unsigned char b) { return b == '\n' || (b >= ' ' && b < 0x7F); }))
            << "only printable ASCII and LF";
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes.back(), '\n');
        const std::vector<SourceLine> lines = splitLines(bytes);
        EXPECT_GE(lines.size(), file.minLines);
        EXPECT_LE(lines.size(), file.maxLines);
        for (const SourceLine& line : lines) {
            EXPECT_EQ(line.leading, 0u) << "line " << line.number << " starts with a blank";
            EXPECT_EQ(line.raw, line.text) << "line " << line.number << " ends with a blank";
        }
    }
}

// The README and both guides give these counts; a line lost or added by
// mistake changes them.
TEST(BundledFiles, HoldSixtySixBacteriaSeventyOneInfectionsAndNineEntries)
{
    const BundledData& data = bundledData();
    EXPECT_EQ(data.bacterias.size(), 66);
    EXPECT_EQ(data.infections.size(), 71u);
    EXPECT_EQ(splitLines(fileBytes(SupplFileName)).size(), static_cast<std::size_t>(SupplCapacity));
    for (const TInfection& infection : data.infections)
        EXPECT_EQ(infection.Codes.size(), data.bacterias.size()) << infection.Name;
}

TEST(BundledBacteria, TheClassicTwentyThreeKeepTheirPlaces)
{
    for (int k = 1; k <= ClassicBacteriaCount; ++k)
        EXPECT_EQ(bundledData().bacterias[k].Name, ClassicBacteria[static_cast<std::size_t>(k - 1)])
            << "bacterium " << k;
}

TEST(BundledBacteria, EachHasANameStainShapeGrowthAndWall)
{
    std::set<std::string> names;
    for (int k = 1; k <= bundledData().bacterias.size(); ++k) {
        const TBacteria& bacteria = bundledData().bacterias[k];
        SCOPED_TRACE("bacterium " + std::to_string(k) + " " + bacteria.Name);
        EXPECT_FALSE(bacteria.Name.empty());
        EXPECT_TRUE(names.insert(bacteria.Name).second) << "named twice";
        EXPECT_TRUE(isOneOf(bacteria.Shape, ShapeCaptions)) << "shape \"" << bacteria.Shape << '"';
        EXPECT_TRUE(isOneOf(bacteria.Growth, GrowthCaptions));
        EXPECT_TRUE(isOneOf(bacteria.Wall, WallCaptions));
        if (UnstainedOrganisms.contains(bacteria.Name)) {
            EXPECT_EQ(bacteria.Stain, "");
            EXPECT_EQ(bacteria.Wall, "None");
        } else {
            EXPECT_TRUE(isOneOf(bacteria.Stain, StainCaptions)) << "stain code missing or mistyped";
        }
    }
}

// The name must end before column 44 and every code sit on its even column;
// a name one byte too long moves all codes onto the separators.
TEST(BundledInfections, LinesKeepTheirColumns)
{
    const std::string bytes = fileBytes(InfectionsFileName);
    const int bacteriaCount = bundledData().bacterias.size();
    for (const SourceLine& line : splitLines(bytes)) {
        SCOPED_TRACE("infections.txt line " + std::to_string(line.number));
        const std::string_view text = line.text;
        ASSERT_EQ(text.size(), columns::infections::codeColumn(bacteriaCount))
            << "a full line ends with the code of the last bacterium";
        EXPECT_EQ(text.substr(1, 2), "  ") << "columns 2-3";
        EXPECT_NE(text[3], ' ') << "the name starts in column 4";
        for (int k = 1; k <= bacteriaCount; ++k) {
            const std::size_t code = static_cast<std::size_t>(42 + 2 * k) - 1;
            EXPECT_NE(BundledCodes.find(text[code]), std::string_view::npos)
                << "code " << k << " is '" << text[code] << "'";
            if (k < bacteriaCount) {
                EXPECT_EQ(text[code + 1], ' ') << "separator after code " << k;
            }
        }
    }
}

TEST(BundledInfections, EveryScenarioListsAtLeastThreeDistinctInfections)
{
    for (const std::string_view scenario : ScenarioCaptions) {
        SCOPED_TRACE(std::string(scenario));
        const std::vector<InfectionEntry> entries = ShowInfections(scenario, bundledData().infections);
        EXPECT_GE(entries.size(), 3u);
        std::set<std::string_view> names;
        for (const InfectionEntry& entry : entries) {
            EXPECT_TRUE(names.insert(unpadded(entry.name)).second) << "listed twice: " << entry.name;
            EXPECT_GE(causeCount(bundledData().infections[entry.row]), 1) << entry.name;
        }
    }
}

// The search takes the last line with the chosen name, whatever its
// scenario, so a name used twice hides one of its lines.
TEST(BundledInfections, NoTwoShareAName)
{
    std::set<std::string_view> names;
    for (const TInfection& infection : bundledData().infections)
        EXPECT_TRUE(names.insert(unpadded(infection.Name)).second) << "named twice: " << unpadded(infection.Name);
}

TEST(BundledInfections, EveryCauseIsADefinedBacteriumAndEveryDigitAFilledEntry)
{
    const BundledData& data = bundledData();
    for (const TInfection& infection : data.infections) {
        for (int k = 1; k <= infection.Codes.size(); ++k) {
            const char code = infection.Codes[k];
            if (code == NotACause)
                continue;
            SCOPED_TRACE(infection.Name + " code " + std::to_string(k));
            EXPECT_FALSE(data.bacterias[k].Name.empty()) << "names an undefined bacterium";
            if (const int entry = supplIndexOf(code)) {
                const TSuppl& suppl = data.suppls[entry];
                EXPECT_FALSE(suppl.Condition.empty() && suppl.FindText.empty())
                    << "entry " << entry << " is empty";
            }
        }
    }
}

// An unused bacterium can never be found; an unused entry is dead text.
TEST(BundledInfections, UseEveryBacteriumAndEveryEntry)
{
    const BundledData& data = bundledData();
    std::set<int> bacteria;
    std::set<int> entries;
    for (const TInfection& infection : data.infections)
        for (int k = 1; k <= infection.Codes.size(); ++k)
            if (infection.Codes[k] != NotACause) {
                bacteria.insert(k);
                if (const int entry = supplIndexOf(infection.Codes[k]))
                    entries.insert(entry);
            }
    EXPECT_EQ(bacteria.size(), static_cast<std::size_t>(data.bacterias.size()));
    const std::size_t filledEntries = splitLines(fileBytes(SupplFileName)).size();
    EXPECT_EQ(entries.size(), filledEntries);
}

// The loader drops the byte after ", " in a condition and after ":" in a
// substitution; written without the blank, a label or a name loses a letter.
TEST(BundledSuppls, LabelsAndReplacementsKeepTheirFirstLetter)
{
    const std::string bytes = fileBytes(SupplFileName);
    for (const SourceLine& line : splitLines(bytes)) {
        SCOPED_TRACE("suppl.txt line " + std::to_string(line.number));
        const std::string_view condition = trimmed(field(line.text, 1, 65));
        if (const std::size_t comma = condition.find(','); comma != std::string_view::npos) {
            EXPECT_EQ(condition.substr(comma, 2), ", ");
        }
        for (const std::string& label : conditionLabels(condition == "---" ? "" : condition))
            EXPECT_EQ(trimmed(label), label) << '"' << label << '"';
        const std::string_view substitution = trimmed(fieldToEnd(line.text, 66));
        if (const std::size_t colon = substitution.find(':'); colon != std::string_view::npos) {
            EXPECT_EQ(substitution.substr(colon, 2), ": ");
        }
    }
}

// A substitution whose text is not in the name it qualifies does nothing.
TEST(BundledSuppls, EverySubstitutionFindsItsTextInTheNamesItQualifies)
{
    const BundledData& data = bundledData();
    for (const TInfection& infection : data.infections)
        for (int k = 1; k <= infection.Codes.size(); ++k)
            if (const int entry = supplIndexOf(infection.Codes[k]); entry && !data.suppls[entry].FindText.empty()) {
                SCOPED_TRACE(infection.Name + " entry " + std::to_string(entry));
                EXPECT_NE(data.bacterias[k].Name.find(data.suppls[entry].FindText), std::string::npos);
            }
}
