// Bench cases through the identification by probability on the bundled
// files: typical strains reach "identified" once their key tests are in;
// atypical strains, organisms the infection does not list and organisms the
// files do not hold are never named "identified" as another organism; a
// hazard group 3 organism stops open bench work.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/captions.h"
#include "data/lab_tests.h"
#include "ident/evaluate.h"
#include "ident/explain.h"
#include "ident/identify.h"
#include "ident/search.h"
#include "reference/bundled_data.h"

using namespace velmoran;
using velmoran::testing::BundledData;
using velmoran::testing::bundledData;
using velmoran::testing::chosenRow;
using velmoran::testing::ReferenceDir;

namespace {

// Reads the laboratory tests on the first call and hands out the same list afterwards. The
// bacteria count comes from bundledData(), so the three tables are loaded before the tests file is
// read. Results are recorded by position in this list, which is why recorded(), identify() and
// verdictLines() must all work on this one list in this one order.
const TLabTests& bundledTests()
{
    static const LabTestsFile file = ReadLabTests(ReferenceDir, bundledData().bacterias.size());
    return file.tests;
}

// The cases are written positionally, so the order of the fields is part of the table's format: a
// case that sets `elsewhere` must also write out `hazard` before it, as listeria_in_peritonitis
// does with `false`. A new field belongs at the end with a default, or the existing rows shift.
struct BenchCase {
    const char* label;
    std::string_view scenario;
    const char* infection;
    int mode;
    FeatureSelection marked;
    // Test name and outcome, true for positive. A test left out counts as not recorded rather than
    // negative, and the list may be empty, as in tuberculosis_with_nothing_recorded.
    std::vector<std::pair<std::string_view, bool>> results;
    // The leading candidate's name as the explanation shows it for this infection, with any
    // replacement text applied, such as "Staphylococcus aureus (incl. MRSA)". It is compared even
    // where the verdict is NotIdentified: a leading candidate exists there too.
    const char* best;
    Verdict verdict;
    bool hazard = false;
    const char* elsewhere = nullptr;  // a bacterium the verdict names as matching the marks elsewhere
};

void PrintTo(const BenchCase& c, std::ostream* os) { *os << c.label; }

// As the window explains a search: where no candidate fits the marks, the
// bacteria elsewhere that do.
Explanation explained(const BenchCase& c)
{
    const BundledData& data = bundledData();
    const TInfection* row = chosenRow(data, c.scenario, c.infection);
    EXPECT_NE(row, nullptr) << c.infection;
    // The expectation above records the failure but does not leave the function, and a gtest
    // ASSERT cannot be used in a function that returns a value. This return keeps the null row
    // from being dereferenced in the matchesElsewhere call.
    if (row == nullptr)
        return {};
    // The condition is passed as nullopt, so the bench cases run as if the condition list were
    // hidden, even for infections that offer risk groups.
    Explanation explanation = Explain(row, std::nullopt, c.marked, c.mode, data.bacterias, data.suppls);
    // Explain is given one row and not the table of infections, so the look at other infections is
    // a second step made here. The nocardia and listeria cases name a bacterium that has to come
    // out of it.
    if (explanation.matches.empty())
        explanation.elsewhere
            = matchesElsewhere(*row, c.marked, c.mode, data.bacterias, data.suppls, data.infections);
    return explanation;
}

RecordedResults recorded(const BenchCase& c)
{
    const TLabTests& tests = bundledTests();
    RecordedResults results;
    for (const auto& [name, positive] : c.results) {
        // The lookup compares the whole name, so a test renamed in the bundled file makes its
        // cases fail here with "no test" and the name.
        const auto test = std::find_if(tests.begin(), tests.end(), [&](const TLabTest& t) { return t.Name == name; });
        EXPECT_NE(test, tests.end()) << "no test " << name;
        // The position in the list is the key under which a result is stored. An unknown name is
        // skipped, since its position would be one past the last test; the case then goes on with
        // fewer results, so a wrong verdict may follow the first message.
        if (test != tests.end())
            recordResult(results, static_cast<std::size_t>(test - tests.begin()), positive);
    }
    return results;
}

class BenchCases : public ::testing::TestWithParam<BenchCase> {};

TEST_P(BenchCases, TheVerdictClaimsNoMoreThanTheEvidence)
{
    const BenchCase& c = GetParam();
    const Explanation explanation = explained(c);
    const RecordedResults results = recorded(c);
    const Identification identification = identify(explanation, bundledTests(), results);
    // This has to be an ASSERT, because best() is dereferenced a few lines below.
    ASSERT_NE(identification.best(), nullptr);
    const std::vector<std::string> lines = verdictLines(explanation, bundledTests(), results, identification);
    const std::string said = ::testing::PrintToString(lines);
    // `candidate` is an index into the candidates of the explanation that was passed to
    // identify(), so the two objects must stay paired.
    EXPECT_EQ(explanation.candidates[identification.best()->candidate].name, c.best) << said;
    EXPECT_EQ(identification.verdict, c.verdict) << said;
    // Checked in both directions: a case that leaves `hazard` false fails if the identification
    // reports a hazard.
    EXPECT_EQ(!identification.hazards.empty(), c.hazard) << said;
    if (c.hazard) {
        EXPECT_TRUE(identification.next.empty()) << "no open-bench test for a hazard group 3 organism";
        // rfind with position 0 can match at the very start only, so this demands that the first
        // line begins with the warning, not merely that the warning occurs somewhere.
        EXPECT_EQ(lines.front().rfind(HazardWarning, 0), 0u) << said;
    }
    if (c.elsewhere != nullptr) {
        const std::string line = elsewhereText(explanation, identification);
        EXPECT_NE(line.find(c.elsewhere), std::string::npos) << said;
    }
}

// The values stand in the order stain, wall, shape, growth. The empty strings are the groups that
// StainShape does not use; a case in StainShapeGrowth writes its own selection with the growth
// filled in.
const FeatureSelection GramNegativeRods{"Gram-negative", "", "Rod", ""};
const FeatureSelection GramPositiveRods{"Gram-positive", "", "Rod", ""};
const FeatureSelection AcidFastRods{"Acid-fast", "", "Rod", ""};
const std::string_view Respiratory = ScenarioCaptions[0];
const std::string_view HeadAndNeck = ScenarioCaptions[1];
const std::string_view Urogenital = ScenarioCaptions[2];
const std::string_view Skin = ScenarioCaptions[3];
const std::string_view Gastrointestinal = ScenarioCaptions[4];
const std::string_view Emergencies = ScenarioCaptions[6];
constexpr std::string_view Lactose = "Lactose on MacConkey (18\u201324 h)";
const std::vector<std::pair<std::string_view, bool>> TypicalSalmonella{
    {Lactose, false}, {"H2S production", true}, {"Indole", false}, {"Urease", false}};
const std::vector<std::pair<std::string_view, bool>> UreasePositiveNonMotileAt37{
    {Lactose, false}, {"Motility (35\u201337 \u00B0C)", false}, {"Urease", true}};
const std::vector<std::pair<std::string_view, bool>> TypicalCholera{
    {"Oxidase", true}, {"Growth and yellow colonies on TCBS", true}, {"String test", true}};

// Appends `more` to a copy of `items`, so the shared constants stay as they are for the next case.
// T is deduced from the first argument alone, which lets the second be a plain braced list.
// TypicalSalmonella with two further results gives six, in that order.
template <typename T>
std::vector<T> with(std::vector<T> items, std::vector<T> more)
{
    items.insert(items.end(), more.begin(), more.end());
    return items;
}

// Several rows are meant to be read in pairs. Salmonella with its four typical results is
// Probable, and with antisera and lysine decarboxylase added it is Identified. Positive oxidase,
// lactose and indole leave Escherichia coli NotIdentified in cystitis, while in necrotizing
// fasciitis, with DNase added, they make the Aeromonas group Probable: the chosen infection
// decides which candidates compete.
INSTANTIATE_TEST_SUITE_P(
    Bundled, BenchCases,
    ::testing::Values(
        // Typical strains, once their key tests are in.
        BenchCase{"group_A_streptococcus", HeadAndNeck, "Pharyngitis / tonsillitis", StainShape,
                  {"Gram-positive", "", "Chain", ""},
                  {{"Beta-haemolysis (sheep blood agar)", true}, {"Bacitracin susceptibility", true}, {"PYR", true},
                   {"Lancefield group A antigen", true}},
                  "Streptococcus pyogenes", Verdict::Identified},
        BenchCase{"staphylococcus_aureus_by_tube_coagulase", Skin, "Skin abscess / furuncle", StainShape,
                  {"Gram-positive", "", "Clump", ""}, {{"Catalase", true}, {"Coagulase (tube)", true}},
                  "Staphylococcus aureus (incl. MRSA)", Verdict::Identified},
        BenchCase{"pneumococcus", Respiratory, "Community-acquired pneumonia", StainShape,
                  {"Gram-positive", "", "Sphere", ""},
                  {{"Alpha-haemolysis (sheep blood agar)", true}, {"Optochin susceptibility", true},
                   {"Bile solubility", true}},
                  "Streptococcus pneumoniae", Verdict::Identified},
        BenchCase{"haemophilus_needing_x_and_v", Respiratory, "Community-acquired pneumonia", StainShape,
                  GramNegativeRods, {{"X factor requirement", true}, {"V factor requirement", true}},
                  "Haemophilus influenzae", Verdict::Identified},
        BenchCase{"meningococcus", Emergencies, "Community-acquired meningitis", StainShape,
                  {"Gram-negative", "", "Sphere", ""},
                  {{"Oxidase", true}, {"Maltose utilisation", true}, {"Growth on sheep blood agar (CO2, 48 h)", true}},
                  "Neisseria meningitidis", Verdict::Identified},
        // Reported only after agglutination.
        BenchCase{"salmonella_before_its_antisera", Gastrointestinal, "Acute bacterial gastroenteritis", StainShape,
                  GramNegativeRods, TypicalSalmonella, "Salmonella enterica", Verdict::Probable},
        BenchCase{"salmonella_agglutinated", Gastrointestinal, "Acute bacterial gastroenteritis", StainShape,
                  GramNegativeRods,
                  with(TypicalSalmonella, {{"Salmonella antisera (poly O, Vi)", true}, {"Lysine decarboxylase", true}}),
                  "Salmonella enterica", Verdict::Identified},
        BenchCase{"cholera_before_its_antisera", Gastrointestinal, "Cholera", StainShape,
                  {"Gram-negative", "", "Spindle", ""}, TypicalCholera, "Vibrio cholerae", Verdict::Probable},
        BenchCase{"cholera_agglutinated", Gastrointestinal, "Cholera", StainShape, {"Gram-negative", "", "Spindle", ""},
                  with(TypicalCholera, {{"Vibrio cholerae O1/O139 antisera", true}}), "Vibrio cholerae",
                  Verdict::Identified},
        // An atypical strain keeps its name and is confirmed in two tests.
        BenchCase{"yersinia_non_motile_at_37", Gastrointestinal, "Acute bacterial gastroenteritis", StainShape,
                  GramNegativeRods, UreasePositiveNonMotileAt37, "Yersinia enterocolitica", Verdict::Probable},
        BenchCase{"yersinia_confirmed", Gastrointestinal, "Acute bacterial gastroenteritis", StainShape,
                  GramNegativeRods,
                  with(UreasePositiveNonMotileAt37,
                       {{"Shigella antisera (groups A-D)", false}, {"Lysine decarboxylase", false}}),
                  "Yersinia enterocolitica", Verdict::Identified},
        // One firm result against the best, or more, or a result its cells
        // do not know: never identified.
        BenchCase{"oxidase_positive_rod_in_cystitis", Urogenital, "Cystitis (lower UTI)", StainShape, GramNegativeRods,
                  {{"Oxidase", true}, {Lactose, true}, {"Indole", true}}, "Escherichia coli",
                  Verdict::NotIdentified},
        BenchCase{"aeromonas_in_necrotising_fasciitis", Emergencies, "Necrotizing fasciitis", StainShape,
                  GramNegativeRods, {{"Oxidase", true}, {Lactose, true}, {"Indole", true}, {"DNase", true}},
                  "Aeromonas hydrophila group", Verdict::Probable},
        BenchCase{"listeria_in_peritonitis", Gastrointestinal, "Spontaneous bacterial peritonitis", StainShape,
                  GramPositiveRods,
                  {{"Catalase", true}, {"Beta-haemolysis (sheep blood agar)", true},
                   {"Motility (22\u201325 \u00B0C)", true}, {"Bile-aesculin", true}},
                  "Escherichia coli", Verdict::NotIdentified, false, "Listeria monocytogenes"},
        BenchCase{"gram_negative_cocci_in_gas_gangrene", Emergencies, "Gas gangrene (clostridial myonecrosis)",
                  StainShapeGrowth, {"Gram-negative", "", "Sphere", "Aerobical"}, {}, "Clostridium perfringens",
                  Verdict::NotIdentified},
        BenchCase{"enterobacter_panel_with_lysine_positive", Respiratory, "Hospital-acquired pneumonia (HAP/VAP)",
                  StainShapeGrowth, {"Gram-negative", "", "Rod", "Facultative anaerobe"},
                  {{Lactose, true}, {"Indole", false}, {"Citrate (Simmons)", true}, {"Voges\u2013Proskauer", true},
                   {"Ornithine decarboxylase", true}, {"Lysine decarboxylase", true},
                   {"Motility (35\u201337 \u00B0C)", true}, {"Urease", false}, {"DNase", false}},
                  "Enterobacter cloacae complex", Verdict::Probable},
        // Hazard group 3: containment, not open-bench tests.
        BenchCase{"tuberculosis_with_nothing_recorded", Respiratory, "Pulmonary tuberculosis", StainShape, AcidFastRods,
                  {}, "Mycobacterium tuberculosis", Verdict::Probable, true},
        BenchCase{"tuberculosis_confirmed", Respiratory, "Pulmonary tuberculosis", StainShape, AcidFastRods,
                  {{"Niacin accumulation", true}, {"MPT64 antigen (culture)", true}}, "Mycobacterium tuberculosis",
                  Verdict::Identified, true},
        BenchCase{"nocardia_under_tuberculosis", Respiratory, "Pulmonary tuberculosis", StainShape, GramPositiveRods,
                  {{"Modified acid-fast stain", true}}, "Mycobacterium tuberculosis", Verdict::Probable, true,
                  "Nocardia species"},
        BenchCase{"francisella_in_cervical_lymphadenitis", HeadAndNeck, "Cervical lymphadenitis", StainShape,
                  GramNegativeRods, {{"L-cysteine requirement (BCYE)", true}, {"Oxidase", false}},
                  "Francisella tularensis", Verdict::Probable, true}),
    [](const auto& info) { return std::string(info.param.label); });

// What the self-check cannot see: each cause removed from its infection in
// turn, and each firm result of a typical profile flipped in turn.
TEST(BundledEvaluation, NoProfileIsConfidentlyNamedAsAnotherOrganism)
{
    const BundledData& data = bundledData();
    const Evaluation evaluation = evaluateMatrix(data.bacterias, data.infections, data.suppls, bundledTests());
    // Whole-number form of "at least 95 percent", which avoids a rounding division. With 200
    // pairs, 190 identified pass (19000 against 19000) and 189 fail.
    EXPECT_GE(evaluation.identified * 100, evaluation.pairs * 95) << "typical organisms identify themselves";
    EXPECT_EQ(evaluation.leaveOneOut.identifiedAsAnother, 0);
    // A wrong "probable" is tolerated when the true cause was taken out, provided it is flagged; a
    // wrong "identified" is not tolerated at all. For the flipped results below, just the wrong
    // "identified" is ruled out.
    EXPECT_EQ(evaluation.leaveOneOut.probableAsAnotherUnflagged, 0);
    EXPECT_EQ(evaluation.oneFlip.identifiedAsAnother, 0);
}

}  // namespace
