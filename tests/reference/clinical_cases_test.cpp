#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bundled_data.h"
#include "data/captions.h"
#include "ident/search.h"

using namespace velmoran;
using velmoran::testing::BundledData;
using velmoran::testing::bundledData;
using velmoran::testing::chosenRow;

namespace {

constexpr std::string_view Respiratory = ScenarioCaptions[0];
constexpr std::string_view HeadAndNeck = ScenarioCaptions[1];
constexpr std::string_view Urogenital = ScenarioCaptions[2];
constexpr std::string_view SkinBoneJoint = ScenarioCaptions[3];
constexpr std::string_view Gastrointestinal = ScenarioCaptions[4];
constexpr std::string_view Other = ScenarioCaptions[5];
constexpr std::string_view Emergencies = ScenarioCaptions[6];

// The feature groups the mode does not show keep the window's first
// selection; the search does not read them.
struct Features {
    int mode;
    FeatureSelection selected;
};

Features stainShape(std::string stain, std::string shape)
{
    return {StainShape, {std::move(stain), "Thick", std::move(shape), "Facultative anaerobe"}};
}

Features stainShapeGrowth(std::string stain, std::string shape, std::string growth)
{
    return {StainShapeGrowth, {std::move(stain), "Thick", std::move(shape), std::move(growth)}};
}

Features wallShape(std::string wall, std::string shape)
{
    return {WallShape, {"Gram-positive", std::move(wall), std::move(shape), "Facultative anaerobe"}};
}

enum class Line { Common, Uncommon };

struct ClinicalCase {
    const char* label;
    std::string_view scenario;
    std::string_view infection;
    std::string_view condition;  // the entry picked in the condition list
    Features features;
    std::string expected;        // a most likely cause
    Line line;                   // where the possible causes list it
    bool alone;                  // the only most likely cause
};

void PrintTo(const ClinicalCase& c, std::ostream* os) { *os << c.label; }

std::vector<std::string> splitNames(std::string_view text)
{
    std::vector<std::string> names;
    while (!text.empty()) {
        const std::size_t comma = text.find(", ");
        names.emplace_back(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 2);
    }
    return names;
}

// The names on the "Common: " or the "Uncommon: " line of the possible causes.
std::vector<std::string> namesOnLine(std::string_view causes, Line line)
{
    const std::string_view prefix = line == Line::Common ? "Common: " : "Uncommon: ";
    std::size_t start = 0;
    while (start <= causes.size()) {
        const std::size_t end = std::min(causes.find("\r\n", start), causes.size());
        const std::string_view text = causes.substr(start, end - start);
        if (text.starts_with(prefix))
            return splitNames(text.substr(prefix.size()));
        start = end + 2;
    }
    return {};
}

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Picks the scenario, the infection and the condition as a user would, and
// searches. A hidden condition list is passed as hidden.
SearchResult searchAsTheUser(const ClinicalCase& c)
{
    const BundledData& data = bundledData();
    const TInfection* row = chosenRow(data, c.scenario, c.infection);
    if (!row) {
        ADD_FAILURE() << "no \"" << c.infection << "\" in " << c.scenario;
        return {};
    }
    const std::optional<std::vector<std::string>> conditions = ShowConditions(row, data.suppls);
    std::optional<std::string_view> condition;
    if (conditions) {
        EXPECT_TRUE(contains(*conditions, std::string(c.condition))) << "no condition \"" << c.condition << '"';
        condition = c.condition;
    } else {
        EXPECT_EQ(c.condition, BlankCondition) << "the condition list is hidden";
    }
    return Search(row, condition, c.features.selected, c.features.mode, data.bacterias, data.suppls);
}

}  // namespace

class ClinicalCases : public ::testing::TestWithParam<ClinicalCase> {};

TEST_P(ClinicalCases, NameTheTextbookCause)
{
    const ClinicalCase& c = GetParam();
    const SearchResult result = searchAsTheUser(c);
    EXPECT_TRUE(contains(namesOnLine(result.causes, c.line), c.expected)) << result.causes;
    if (c.alone)
        EXPECT_EQ(result.cause, c.expected);
    else
        EXPECT_TRUE(contains(splitNames(result.cause), c.expected)) << result.cause;
}

// Each case is what a microbiology textbook teaches for that finding.
INSTANTIATE_TEST_SUITE_P(
    Bundled, ClinicalCases,
    ::testing::Values(
        ClinicalCase{"cystitis_gram_negative_rods", Urogenital, "Cystitis (lower UTI)", " ",
                     stainShape("Gram-negative", "Rod"), "Escherichia coli", Line::Common, false},
        ClinicalCase{"urethritis_gram_negative_diplococci", Urogenital, "Urethritis / cervicitis", " ",
                     stainShape("Gram-negative", "Sphere"), "Neisseria gonorrhoeae", Line::Common, true},
        // Chlamydia's derived wall "None" stands for "not seen on a Gram stain".
        ClinicalCase{"urethritis_no_cell_wall", Urogenital, "Urethritis / cervicitis", " ",
                     wallShape("None", "Sphere"), "Chlamydia trachomatis", Line::Common, true},
        ClinicalCase{"skin_abscess_gram_positive_clusters", SkinBoneJoint, "Skin abscess / furuncle", " ",
                     stainShape("Gram-positive", "Clump"), "Staphylococcus aureus", Line::Common, true},
        ClinicalCase{"toxic_shock_gram_positive_clusters", Emergencies, "Toxic shock syndrome", " ",
                     stainShape("Gram-positive", "Clump"), "Staphylococcus aureus", Line::Common, true},
        ClinicalCase{"hospital_pneumonia_names_mrsa", Respiratory, "Hospital-acquired pneumonia (HAP/VAP)", " ",
                     stainShape("Gram-positive", "Clump"), "Staphylococcus aureus (incl. MRSA)", Line::Common, true},
        ClinicalCase{"line_infection_coagulase_negative_staphylococci", Other,
                     "Catheter-related bloodstream infection", " ", stainShape("Gram-positive", "Clump"),
                     "Staphylococcus epidermidis", Line::Common, false},
        ClinicalCase{"pulmonary_tb_acid_fast_cords", Respiratory, "Pulmonary tuberculosis", " ",
                     stainShape("Acid-fast", "Cord"), "Mycobacterium tuberculosis", Line::Common, true},
        ClinicalCase{"pneumonia_gram_positive_diplococci", Respiratory, "Community-acquired pneumonia", " ",
                     stainShape("Gram-positive", "Sphere"), "Streptococcus pneumoniae", Line::Common, true},
        ClinicalCase{"pharyngitis_gram_positive_chains", HeadAndNeck, "Pharyngitis / tonsillitis", " ",
                     stainShape("Gram-positive", "Chain"), "Streptococcus pyogenes", Line::Common, true},
        ClinicalCase{"otitis_externa_aerobic_gram_negative_rods", HeadAndNeck, "Otitis externa", " ",
                     stainShapeGrowth("Gram-negative", "Rod", "Aerobical"), "Pseudomonas aeruginosa",
                     Line::Common, true},
        ClinicalCase{"neonatal_conjunctivitis_gram_negative_diplococci", HeadAndNeck, "Bacterial conjunctivitis",
                     "Newborn", stainShape("Gram-negative", "Sphere"), "Neisseria gonorrhoeae", Line::Common, true},
        ClinicalCase{"conjunctivitis_gonococcus_is_uncommon_without_a_risk", HeadAndNeck,
                     "Bacterial conjunctivitis", " ", stainShape("Gram-negative", "Sphere"),
                     "Neisseria gonorrhoeae", Line::Uncommon, true},
        ClinicalCase{"meningitis_gram_positive_diplococci", Emergencies, "Bacterial meningitis", " ",
                     stainShape("Gram-positive", "Sphere"), "Streptococcus pneumoniae", Line::Common, true},
        ClinicalCase{"meningitis_gram_negative_diplococci", Emergencies, "Bacterial meningitis", " ",
                     stainShape("Gram-negative", "Sphere"), "Neisseria meningitidis", Line::Common, true},
        ClinicalCase{"meningitis_gram_positive_rods_uncommon", Emergencies, "Bacterial meningitis", " ",
                     stainShape("Gram-positive", "Rod"), "Listeria monocytogenes", Line::Uncommon, true},
        ClinicalCase{"meningitis_gram_positive_rods_in_the_elderly", Emergencies, "Bacterial meningitis",
                     "Elderly", stainShape("Gram-positive", "Rod"), "Listeria monocytogenes", Line::Common, true},
        ClinicalCase{"neonatal_sepsis_gram_positive_chains", Emergencies, "Neonatal sepsis / meningitis", " ",
                     stainShape("Gram-positive", "Chain"), "Streptococcus agalactiae", Line::Common, true},
        ClinicalCase{"antibiotic_colitis_anaerobic_gram_positive_rods", Gastrointestinal,
                     "Antibiotic-associated colitis", " ", stainShapeGrowth("Gram-positive", "Rod", "Anaerobical"),
                     "Clostridioides difficile", Line::Common, true},
        ClinicalCase{"gastroenteritis_curved_gram_negative_rods", Gastrointestinal,
                     "Acute bacterial gastroenteritis", " ", stainShape("Gram-negative", "Spindle"),
                     "Campylobacter jejuni", Line::Common, true},
        ClinicalCase{"typhoid_gram_negative_rods", Gastrointestinal, "Enteric (typhoid) fever", " ",
                     stainShape("Gram-negative", "Rod"), "Salmonella enterica", Line::Common, true}),
    [](const ::testing::TestParamInfo<ClinicalCase>& info) { return std::string(info.param.label); });

// The whole possible-causes text of one familiar infection, as the window shows it.
TEST(ClinicalCasesText, CystitisListsEscherichiaColiAsCommonAndTheRestAsUncommon)
{
    const ClinicalCase cystitis{"", Urogenital, "Cystitis (lower UTI)", " ", stainShape("Gram-negative", "Rod"),
                                "", Line::Common, false};
    const SearchResult result = searchAsTheUser(cystitis);
    EXPECT_EQ(result.causes,
              "Common: Escherichia coli\r\n"
              "Uncommon: Enterococcus faecalis, Klebsiella pneumoniae, Pseudomonas aeruginosa");
    EXPECT_EQ(result.cause, "Escherichia coli, Klebsiella pneumoniae, Pseudomonas aeruginosa");
}

struct ConditionCase {
    const char* label;
    std::string_view scenario;
    std::string_view infection;
    std::optional<std::vector<std::string>> expected;  // nullopt: the list is hidden
};

void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.label; }

class ConditionLists : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionLists, ShowTheRiskGroupsOfTheChosenInfection)
{
    const ConditionCase& c = GetParam();
    const TInfection* row = chosenRow(bundledData(), c.scenario, c.infection);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(ShowConditions(row, bundledData().suppls), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bundled, ConditionLists,
    ::testing::Values(
        ConditionCase{"pair_of_labels_split", HeadAndNeck, "Bacterial conjunctivitis",
                      std::vector<std::string>{" ", "Newborn", "Sexually active"}},
        ConditionCase{"one_label", Urogenital, "Cystitis (lower UTI)",
                      std::vector<std::string>{" ", "Hospital-acquired"}},
        ConditionCase{"labels_in_order_of_first_use", Emergencies, "Bacterial meningitis",
                      std::vector<std::string>{" ", "Hospital-acquired", "Indwelling device", "Elderly",
                                               "Immunocompromised"}},
        ConditionCase{"only_uncommon_and_substitution_hide_the_list", Respiratory,
                      "Hospital-acquired pneumonia (HAP/VAP)", std::nullopt},
        ConditionCase{"no_qualified_cause_hides_the_list", Respiratory, "Pulmonary tuberculosis", std::nullopt}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.label); });
