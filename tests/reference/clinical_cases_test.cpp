/*
 * Replays clinical cases against the search on the bundled files and compares the answers with
 * written expectations. A case names a scenario, an infection, a condition and the marks seen;
 * searchAsTheUser turns these into a row and a chosen condition and calls Search, and the tests
 * then take the returned text apart or compare it whole. The bundled tables are loaded once, on
 * first use, and shared read-only, so the tests can run in any order. The case table also feeds a
 * coverage test, which asks that infections offering risk groups have a case that picks one. A
 * last suite checks the condition lists themselves.
 */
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
using velmoran::testing::unpadded;

namespace {

// The scenarios are taken by position, so these seven constants depend on the order of
// ScenarioCaptions. If two captions changed places, the cases would look in the wrong scenario and
// fail with the "no ... in" message of searchAsTheUser. An index beyond the last caption would not
// compile, because the constants are constexpr.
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
    // Decides which of the four feature groups the search reads. It is kept beside the selection
    // because the selection alone does not tell: all four groups are filled in whatever the mode.
    int mode;
    // Filled in the order stain, wall, shape, growth. All four are strings, so two values in the
    // wrong places would still compile and would show up merely as a wrong answer.
    FeatureSelection selected;
};

// For marks seen on a Gram or acid-fast smear without a culture. stainShape("Gram-negative",
// "Rod") gives the selection "Gram-negative", "Thick", "Rod", "Facultative anaerobe". The second
// and fourth values are filler, and that makes the cases stricter: if the search began to read the
// wall or the growth in this mode, filler would be compared with the bacteria and many answers
// would change.
Features stainShape(std::string stain, std::string shape)
{
    return {StainShape, {std::move(stain), "Thick", std::move(shape), "Facultative anaerobe"}};
}

// Adds the growth to stain and shape, which narrows the answer. For community-acquired pneumonia,
// Gram-negative rods alone name five bacteria. With "Aerobical" three of them remain (Legionella,
// Burkholderia, Pseudomonas), and with "Facultative anaerobe" the other two (Haemophilus,
// Klebsiella). When a bacterium's growth is edited in the bundled files, expect it to move between
// such cases.
Features stainShapeGrowth(std::string stain, std::string shape, std::string growth)
{
    return {StainShapeGrowth, {std::move(stain), "Thick", std::move(shape), std::move(growth)}};
}

Features wallShape(std::string wall, std::string shape)
{
    return {WallShape, {"Gram-positive", std::move(wall), std::move(shape), "Facultative anaerobe"}};
}

using Names = std::vector<std::string>;

// One textbook case, as a user enters it, and what the window must answer.
// Every name in `common` is on the "Common: " line, every name in `uncommon`
// on the "Uncommon: " line, no name in `absent` is listed at all, and the
// most likely cause reads exactly `mostLikely`.
struct ClinicalCase {
    // Becomes the last part of the test's name through the generator passed to
    // INSTANTIATE_TEST_SUITE_P. gtest accepts letters, digits and underscores there and stops on a
    // duplicate, so a new label must be unique in the table and free of spaces and hyphens.
    const char* label;
    // One of the constants above. The same infection name under another scenario is not found,
    // because the row is looked up within this scenario.
    std::string_view scenario;
    // Written without the blanks that pad the name in the list, since the lookup strips them
    // before it compares. Everything else must agree exactly, including brackets and slashes, as
    // in "Cystitis (lower UTI)".
    std::string_view infection;
    std::string_view condition;  // the entry picked in the condition list; " " also while it is hidden
    // Built by one of the three helpers above, so that the mode and the groups that count in it
    // cannot drift apart.
    Features features;
    Names common = {};
    // Also a partial list. A name placed here must be on the uncommon line itself; if a data
    // change makes it common, the case fails, which is how the cases notice a cause that changes
    // its rank.
    Names uncommon = {};
    // Mostly look-alikes that share the marks but do not belong to the infection, such as
    // Campylobacter jejuni in cholera. Since `common` and `uncommon` accept extra names, this is
    // the one field that can catch a cause wrongly added to the two lines.
    Names absent = {};
    std::string mostLikely;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// ClinicalCase. It keeps failure reports and test listings short: without it gtest would print the
// raw bytes of the structure.
void PrintTo(const ClinicalCase& c, std::ostream* os) { *os << c.label; }

// Cuts a list at each ", " and keeps the pieces in order. An empty text gives an empty list, not a
// list with one empty name. Blanks and slashes alone do not separate, so "Prevotella /
// Porphyromonas species" stays one name; a bacterium whose own name held a comma and a blank would
// be cut in two and then not be found by the cases.
std::vector<std::string> splitNames(std::string_view text)
{
    std::vector<std::string> names;
    while (!text.empty()) {
        // The separator is searched as two characters. In "Escherichia coli, Klebsiella
        // pneumoniae" it is found at 16: the first name is the 16 characters before it, and the
        // rest starts at 18.
        const std::size_t comma = text.find(", ");
        // For the last name `comma` is npos, and substr(0, npos) takes all that is left, so the
        // last name needs no code of its own. The piece is copied into a string, which makes the
        // result independent of the text it was cut from.
        names.emplace_back(text.substr(0, comma));
        // The npos case must be handled apart. npos is the largest size_t, so npos + 2 wraps round
        // to 1, and the loop would go on with the last name minus its first letter instead of
        // ending.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 2);
    }
    return names;
}

// The names after `heading` on one line of the possible causes.
std::vector<std::string> namesOnLine(std::string_view causes, std::string_view heading)
{
    // Walks through the text line by line with `start` at the first character of the current line.
    // For "Common: Escherichia coli" followed by a second line, the break is found at 24 and the
    // next line starts at 26.
    std::size_t start = 0;
    // The bound keeps substr valid, as it throws when the start lies beyond the end. Equality is
    // allowed: it occurs for an empty text and after a closing line break, and then one empty line
    // is looked at, which does not match a heading.
    while (start <= causes.size()) {
        // The last line has no "\r\n" after it, so find returns npos and min replaces it by the
        // end of the text. Without that, `end + 2` below would wrap round to 1, and a search for a
        // heading that is not there would start over again and again.
        const std::size_t end = std::min(causes.find("\r\n", start), causes.size());
        const std::string_view text = causes.substr(start, end - start);
        // The heading has to open the line and is compared with its case, colon and blank, so
        // "Common: " does not pick up the "Uncommon: " line. The first line that fits is returned
        // and later ones are not read. Cutting off the heading's full length leaves the first name
        // without a leading blank.
        if (text.starts_with(heading))
            return splitNames(text.substr(heading.size()));
        // Skips both characters of the line break. After the last line `end` equals the size, so
        // `start` becomes size + 2 and the loop ends.
        start = end + 2;
    }
    // A heading that does not occur gives an empty list, and this is not an error: an infection
    // may have no common causes for the chosen condition. The case then fails only if it expects a
    // name on that line.
    return {};
}

// Compares whole names, which the renamed causes depend on. The skin abscess case wants
// "Staphylococcus aureus (incl. MRSA)" on the common line and plain "Staphylococcus aureus" on
// neither; a search for part of a name would find the second inside the first and fail the case.
// It also serves to look up a label in a condition list.
bool contains(const std::vector<std::string>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Picks the scenario, the infection and the condition as a user would, and
// searches. A hidden condition list is passed as hidden.
SearchResult searchAsTheUser(std::string_view scenario, std::string_view infection, std::string_view condition,
                             const Features& features)
{
    // The first call in the program loads the files. If they do not load, the exception leaves
    // this function and gtest reports it as the failure of the running test.
    const BundledData& data = bundledData();
    // Points into the shared tables, which live until the program ends, so the pointer stays valid
    // through the calls below.
    const TInfection* row = chosenRow(data, scenario, infection);
    if (!row) {
        // ADD_FAILURE marks the test as failed and carries on. The fatal gtest macros return
        // without a value and so do not compile in a function that returns a SearchResult.
        ADD_FAILURE() << "no \"" << infection << "\" in " << scenario;
        // Returning here keeps the null row away from ShowConditions and Search. The caller still
        // compares this default result with the case, so more failures may follow; the first
        // message, which names the infection, is the one to act on.
        return {};
    }
    // Three things must be kept apart here: no list at all (nullopt), the blank entry at the head
    // of a list, and a real label. The first means that the infection offers no risk group.
    const std::optional<std::vector<std::string>> conditions = ShowConditions(row, data.suppls);
    // Stays nullopt while the list is hidden, and the search then receives "no list" rather than a
    // blank choice, just as the window would pass it on.
    std::optional<std::string_view> chosen;
    if (conditions) {
        // Guards the case itself: a misspelt label, or one that the infection does not offer,
        // could otherwise be searched as if it had been picked and give an answer that looks like
        // a fault in the data.
        EXPECT_TRUE(contains(*conditions, condition)) << "no condition \"" << condition << '"';
        // A label can raise the rank of a cause. In sepsis with the blank entry Listeria
        // monocytogenes is uncommon; with "Pregnancy/postpartum" it is common. The view refers to
        // the text in the case, which outlives the search.
        chosen = condition;
    } else {
        // When an infection loses its last label, a case that still picks one fails here instead
        // of being searched silently without its condition. That tells the maintainer to change
        // the case to the blank entry or to restore the label.
        EXPECT_EQ(condition, BlankCondition) << "the condition list is hidden";
    }
    // The selection and the mode go in together from the same Features value, so the filler in the
    // groups that the mode does not read has no effect on the result.
    return Search(row, chosen, features.selected, features.mode, data.bacterias, data.suppls);
}

// Each case is what a microbiology textbook or guideline teaches for that
// finding in that patient.
const ClinicalCase ClinicalCaseTable[] = {
    // Tuberculosis: a smear shows acid-fast rods; no bundled bacterium is a cord.
    {.label = "pulmonary_tb_acid_fast_rods", .scenario = Respiratory, .infection = "Pulmonary tuberculosis",
     .condition = " ", .features = stainShape("Acid-fast", "Rod"), .common = {"Mycobacterium tuberculosis"},
     .mostLikely = "Mycobacterium tuberculosis"},
    {.label = "no_bundled_bacterium_is_a_cord", .scenario = Respiratory, .infection = "Pulmonary tuberculosis",
     .condition = " ", .features = stainShape("Acid-fast", "Cord"), .mostLikely = "???"},
    // Non-tuberculous mycobacteria, the commoner cause in young children, are
    // recorded exactly like tuberculosis: both are named.
    {.label = "lymphadenitis_acid_fast_rods_uncommon", .scenario = HeadAndNeck,
     .infection = "Cervical lymphadenitis", .condition = " ", .features = stainShape("Acid-fast", "Rod"),
     .uncommon = {"Mycobacterium tuberculosis", "Mycobacterium avium complex"},
     .mostLikely = "Mycobacterium avium complex, Mycobacterium tuberculosis"},
    {.label = "extrapulmonary_tb_acid_fast_rods", .scenario = Other, .infection = "Extrapulmonary tuberculosis",
     .condition = " ", .features = wallShape("Contains mycolic acid", "Rod"),
     .common = {"Mycobacterium tuberculosis"}, .mostLikely = "Mycobacterium tuberculosis"},

    // Treponema's Gram-negative-type envelope cannot be recorded: its wall is "None".
    // The third review's case 9: a painless genital ulcer, spirochaetes on dark-field.
    {.label = "syphilis_found_with_the_wall_none", .scenario = Urogenital, .infection = "Genital ulcer disease",
     .condition = " ", .features = wallShape("None", "Spindle"), .common = {"Treponema pallidum"},
     .uncommon = {"Chlamydia trachomatis"}, .absent = {"Borrelia burgdorferi", "Leptospira interrogans"},
     .mostLikely = "Treponema pallidum"},
    {.label = "syphilis_not_found_with_its_envelope_type", .scenario = Urogenital,
     .infection = "Genital ulcer disease", .condition = " ", .features = wallShape("Thin + membrane", "Spindle"),
     .mostLikely = "???"},
    {.label = "syphilis_has_no_gram_stain", .scenario = Urogenital, .infection = "Genital ulcer disease",
     .condition = " ", .features = stainShape("Gram-negative", "Spindle"), .mostLikely = "???"},

    // Respiratory infections.
    {.label = "pneumonia_gram_positive_diplococci", .scenario = Respiratory,
     .infection = "Community-acquired pneumonia", .condition = " ", .features = stainShape("Gram-positive", "Sphere"),
     .common = {"Streptococcus pneumoniae"}, .mostLikely = "Streptococcus pneumoniae"},
    {.label = "pneumonia_aerobic_gram_negative_rods_legionella_common", .scenario = Respiratory,
     .infection = "Community-acquired pneumonia", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Aerobical"), .common = {"Legionella pneumophila"},
     .uncommon = {"Pseudomonas aeruginosa"}, .mostLikely = "Legionella pneumophila, Burkholderia pseudomallei, Pseudomonas aeruginosa"},
    // Pregnancy took the entry of alcoholism: Klebsiella is uncommon and still named.
    {.label = "pneumonia_gram_negative_rods_klebsiella_uncommon", .scenario = Respiratory,
     .infection = "Community-acquired pneumonia", .condition = " ", .features = stainShape("Gram-negative", "Rod"),
     .common = {"Haemophilus influenzae"},
     .uncommon = {"Klebsiella pneumoniae", "Pseudomonas aeruginosa", "Staphylococcus aureus"},
     .mostLikely = "Haemophilus influenzae, Legionella pneumophila, Burkholderia pseudomallei, Klebsiella pneumoniae, Pseudomonas aeruginosa"},
    {.label = "pneumonia_no_cell_wall_rods", .scenario = Respiratory, .infection = "Community-acquired pneumonia",
     .condition = " ", .features = wallShape("None", "Rod"), .common = {"Mycoplasma pneumoniae"},
     .mostLikely = "Mycoplasma pneumoniae"},
    {.label = "hospital_pneumonia_names_mrsa", .scenario = Respiratory,
     .infection = "Hospital-acquired pneumonia (HAP/VAP)", .condition = " ",
     .features = stainShape("Gram-positive", "Clump"), .common = {"Staphylococcus aureus (incl. MRSA)"},
     .absent = {"Staphylococcus aureus"}, .mostLikely = "Staphylococcus aureus (incl. MRSA)"},
    {.label = "aspiration_gram_positive_diplococci", .scenario = Respiratory,
     .infection = "Aspiration pneumonia", .condition = " ",
     .features = stainShape("Gram-positive", "Sphere"), .common = {"Streptococcus pneumoniae"},
     .mostLikely = "Streptococcus pneumoniae"},
    {.label = "aspiration_in_hospital_gram_negative_rods", .scenario = Respiratory,
     .infection = "Aspiration pneumonia", .condition = "Hospital-acquired",
     .features = stainShape("Gram-negative", "Rod"),
     .common = {"Escherichia coli", "Klebsiella pneumoniae", "Pseudomonas aeruginosa", "Staphylococcus aureus"},
     .uncommon = {"Haemophilus influenzae", "Prevotella / Porphyromonas species"}, .absent = {"Bacteroides fragilis"},
     .mostLikely = "Escherichia coli, Klebsiella pneumoniae, Pseudomonas aeruginosa, Haemophilus influenzae, "
                   "Prevotella / Porphyromonas species"},

    // Bacteria and infections added after the third review.
    // The third review's case 3: an alcoholic with currant-jelly sputum.
    {.label = "review_alcoholic_pneumonia_names_klebsiella_as_uncommon", .scenario = Respiratory,
     .infection = "Community-acquired pneumonia", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"),
     .common = {"Haemophilus influenzae"}, .uncommon = {"Klebsiella pneumoniae"},
     .mostLikely = "Haemophilus influenzae, Klebsiella pneumoniae"},
    // The third review's case 6: oxidase, a bench test, separates the two.
    {.label = "review_ventilator_pneumonia_aerobic_gram_negative_rods", .scenario = Respiratory,
     .infection = "Hospital-acquired pneumonia (HAP/VAP)", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Aerobical"),
     .common = {"Pseudomonas aeruginosa", "Acinetobacter baumannii"}, .uncommon = {"Legionella pneumophila"},
     .mostLikely = "Acinetobacter baumannii, Pseudomonas aeruginosa, Legionella pneumophila"},
    {.label = "copd_gram_negative_diplococci_moraxella", .scenario = Respiratory,
     .infection = "COPD exacerbation (bacterial)", .condition = " ",
     .features = stainShape("Gram-negative", "Sphere"), .common = {"Moraxella catarrhalis"},
     .absent = {"Neisseria meningitidis", "Neisseria gonorrhoeae"}, .mostLikely = "Moraxella catarrhalis"},
    {.label = "hospital_pneumonia_facultative_gram_negative_rods", .scenario = Respiratory,
     .infection = "Hospital-acquired pneumonia (HAP/VAP)", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"),
     .common = {"Enterobacter cloacae complex", "Escherichia coli", "Klebsiella pneumoniae"},
     .uncommon = {"Haemophilus influenzae"},
     .mostLikely = "Enterobacter cloacae complex, Escherichia coli, Klebsiella pneumoniae, Citrobacter freundii, Haemophilus influenzae, Serratia marcescens"},
    {.label = "whooping_cough_gram_negative_rods", .scenario = Respiratory, .infection = "Whooping cough (pertussis)",
     .condition = " ", .features = stainShape("Gram-negative", "Rod"), .common = {"Bordetella pertussis"},
     .absent = {"Haemophilus influenzae"}, .mostLikely = "Bordetella pertussis"},
    {.label = "pneumonia_no_cell_wall_spheres_chlamydia_pneumoniae", .scenario = Respiratory,
     .infection = "Community-acquired pneumonia", .condition = " ", .features = wallShape("None", "Sphere"),
     .uncommon = {"Chlamydia pneumoniae"}, .absent = {"Chlamydia trachomatis"}, .mostLikely = "Chlamydia pneumoniae"},
    // The oral anaerobes first; B. fragilis and F. necrophorum are told apart
    // from them by catalase, bile and the kanamycin disc.
    {.label = "lung_abscess_anaerobic_gram_negative_rods", .scenario = Respiratory, .infection = "Lung abscess",
     .condition = " ", .features = stainShapeGrowth("Gram-negative", "Rod", "Anaerobical"),
     .common = {"Prevotella / Porphyromonas species", "Streptococcus anginosus group"},
     .uncommon = {"Bacteroides fragilis", "Fusobacterium necrophorum"},
     .mostLikely = "Prevotella / Porphyromonas species, Bacteroides fragilis, Fusobacterium necrophorum"},
    {.label = "lung_abscess_gram_positive_chains", .scenario = Respiratory, .infection = "Lung abscess",
     .condition = " ", .features = stainShape("Gram-positive", "Chain"), .common = {"Streptococcus anginosus group"},
     .uncommon = {"Viridans group streptococci"}, .absent = {"Streptococcus pyogenes"},
     .mostLikely = "Streptococcus anginosus group, Viridans group streptococci"},

    // Head and neck infections.
    {.label = "sinusitis_in_hospital_gram_positive_clusters", .scenario = HeadAndNeck,
     .infection = "Acute bacterial sinusitis", .condition = "Hospital-acquired",
     .features = stainShape("Gram-positive", "Clump"), .common = {"Staphylococcus aureus", "Pseudomonas aeruginosa"},
     .uncommon = {"Streptococcus pyogenes"}, .mostLikely = "Staphylococcus aureus"},
    // The third review's case 10: a sexually active teenager with tonsillitis.
    {.label = "pharyngitis_gram_positive_chains", .scenario = HeadAndNeck, .infection = "Pharyngitis / tonsillitis",
     .condition = " ", .features = stainShape("Gram-positive", "Chain"), .common = {"Streptococcus pyogenes"},
     .uncommon = {"Neisseria gonorrhoeae", "Streptococcus dysgalactiae"},
     .mostLikely = "Streptococcus pyogenes, Streptococcus dysgalactiae"},
    // Gonococcal pharyngitis is mostly silent: uncommon even in the sexually active.
    {.label = "pharyngitis_gram_negative_diplococci_gonococcus_uncommon", .scenario = HeadAndNeck,
     .infection = "Pharyngitis / tonsillitis", .condition = " ", .features = stainShape("Gram-negative", "Sphere"),
     .common = {"Streptococcus pyogenes"}, .uncommon = {"Neisseria gonorrhoeae"},
     .absent = {"Neisseria meningitidis", "Moraxella catarrhalis"}, .mostLikely = "Neisseria gonorrhoeae"},
    // Neonatal conjunctivitis has a line of its own, which freed a label entry.
    {.label = "ophthalmia_neonatorum_gram_negative_diplococci", .scenario = HeadAndNeck,
     .infection = "Ophthalmia neonatorum", .condition = " ", .features = stainShape("Gram-negative", "Sphere"),
     .common = {"Neisseria gonorrhoeae", "Chlamydia trachomatis", "Staphylococcus aureus"},
     .absent = {"Moraxella catarrhalis"}, .mostLikely = "Neisseria gonorrhoeae"},
    {.label = "ophthalmia_neonatorum_no_cell_wall", .scenario = HeadAndNeck, .infection = "Ophthalmia neonatorum",
     .condition = " ", .features = wallShape("None", "Sphere"), .common = {"Chlamydia trachomatis"},
     .mostLikely = "Chlamydia trachomatis"},
    {.label = "conjunctivitis_gonococcus_is_uncommon_without_a_risk", .scenario = HeadAndNeck,
     .infection = "Bacterial conjunctivitis", .condition = " ", .features = stainShape("Gram-negative", "Sphere"),
     .uncommon = {"Neisseria gonorrhoeae", "Chlamydia trachomatis", "Moraxella catarrhalis"},
     .mostLikely = "Moraxella catarrhalis, Neisseria gonorrhoeae"},
    {.label = "conjunctivitis_sexually_active_no_cell_wall", .scenario = HeadAndNeck,
     .infection = "Bacterial conjunctivitis", .condition = "Sexually active", .features = wallShape("None", "Sphere"),
     .common = {"Chlamydia trachomatis", "Neisseria gonorrhoeae"}, .mostLikely = "Chlamydia trachomatis"},
    {.label = "otitis_externa_aerobic_gram_negative_rods", .scenario = HeadAndNeck, .infection = "Otitis externa",
     .condition = " ", .features = stainShapeGrowth("Gram-negative", "Rod", "Aerobical"),
     .common = {"Pseudomonas aeruginosa"}, .mostLikely = "Pseudomonas aeruginosa"},

    // Bacteria and infections added after the third review.
    {.label = "otitis_media_gram_negative_diplococci_moraxella", .scenario = HeadAndNeck,
     .infection = "Acute otitis media", .condition = " ", .features = stainShape("Gram-negative", "Sphere"),
     .common = {"Moraxella catarrhalis", "Streptococcus pneumoniae", "Haemophilus influenzae"},
     .mostLikely = "Moraxella catarrhalis"},
    {.label = "actinomycosis_anaerobic_gram_positive_rods", .scenario = HeadAndNeck,
     .infection = "Cervicofacial actinomycosis", .condition = " ",
     .features = stainShapeGrowth("Gram-positive", "Rod", "Anaerobical"), .common = {"Actinomyces israelii"},
     .absent = {"Nocardia species"}, .mostLikely = "Actinomyces israelii"},
    // F. necrophorum is reported as pleomorphic Gram-negative rods, not as
    // the fusiform rods of F. nucleatum.
    {.label = "lemierre_anaerobic_gram_negative_rods", .scenario = HeadAndNeck, .infection = "Lemierre syndrome",
     .condition = " ", .features = stainShapeGrowth("Gram-negative", "Rod", "Anaerobical"),
     .common = {"Fusobacterium necrophorum"}, .uncommon = {"Prevotella / Porphyromonas species"},
     .absent = {"Bacteroides fragilis"},
     .mostLikely = "Fusobacterium necrophorum, Prevotella / Porphyromonas species"},
    {.label = "lemierre_fusiform_rods_are_no_longer_its_shape", .scenario = HeadAndNeck,
     .infection = "Lemierre syndrome", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Spindle", "Anaerobical"), .mostLikely = "???"},
    {.label = "pharyngitis_anaerobic_gram_negative_rods", .scenario = HeadAndNeck,
     .infection = "Pharyngitis / tonsillitis", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Anaerobical"), .uncommon = {"Fusobacterium necrophorum"},
     .mostLikely = "Fusobacterium necrophorum"},
    {.label = "pharyngitis_gram_negative_rods", .scenario = HeadAndNeck, .infection = "Pharyngitis / tonsillitis",
     .condition = " ", .features = stainShape("Gram-negative", "Rod"),
     .uncommon = {"Fusobacterium necrophorum", "Francisella tularensis"},
     .mostLikely = "Francisella tularensis, Fusobacterium necrophorum"},
    {.label = "diphtheria_gram_positive_rods", .scenario = HeadAndNeck, .infection = "Diphtheria", .condition = " ",
     .features = stainShape("Gram-positive", "Rod"), .common = {"Corynebacterium diphtheriae"},
     .absent = {"Listeria monocytogenes"}, .mostLikely = "Corynebacterium diphtheriae"},
    {.label = "pharyngitis_gram_positive_rods_diphtheria_uncommon", .scenario = HeadAndNeck,
     .infection = "Pharyngitis / tonsillitis", .condition = " ", .features = stainShape("Gram-positive", "Rod"),
     .uncommon = {"Corynebacterium diphtheriae"}, .mostLikely = "Corynebacterium diphtheriae"},
    {.label = "child_lymphadenitis_gram_negative_rods_bartonella", .scenario = HeadAndNeck,
     .infection = "Cervical lymphadenitis", .condition = " ", .features = stainShape("Gram-negative", "Rod"),
     .common = {"Staphylococcus aureus", "Streptococcus pyogenes"},
     .uncommon = {"Bartonella henselae", "Francisella tularensis"},
     .mostLikely = "Bartonella henselae, Francisella tularensis"},
    // A contact-lens wearer with a corneal ulcer.
    {.label = "contact_lens_keratitis_aerobic_gram_negative_rods", .scenario = HeadAndNeck,
     .infection = "Bacterial keratitis", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Aerobical"), .common = {"Pseudomonas aeruginosa"},
     .uncommon = {"Haemophilus influenzae"}, .mostLikely = "Pseudomonas aeruginosa"},
    {.label = "dental_abscess_anaerobic_gram_positive_rods_actinomyces", .scenario = HeadAndNeck,
     .infection = "Dental (odontogenic) abscess", .condition = " ",
     .features = stainShapeGrowth("Gram-positive", "Rod", "Anaerobical"),
     .common = {"Viridans group streptococci", "Streptococcus anginosus group"}, .uncommon = {"Actinomyces israelii"},
     .mostLikely = "Actinomyces israelii"},

    // Urogenital infections.
    {.label = "cystitis_gram_negative_rods", .scenario = Urogenital, .infection = "Cystitis (lower UTI)",
     .condition = " ", .features = stainShape("Gram-negative", "Rod"), .common = {"Escherichia coli"},
     .uncommon = {"Klebsiella pneumoniae", "Pseudomonas aeruginosa", "Proteus mirabilis"},
     .mostLikely = "Escherichia coli, Citrobacter freundii, Enterobacter cloacae complex, Klebsiella pneumoniae, "
                   "Morganella morganii, Proteus mirabilis, "
                   "Pseudomonas aeruginosa"},
    {.label = "cystitis_in_hospital_gram_positive_chains", .scenario = Urogenital,
     .infection = "Cystitis (lower UTI)", .condition = "Hospital-acquired",
     .features = stainShape("Gram-positive", "Chain"), .common = {"Enterococcus faecalis", "Klebsiella pneumoniae"},
     .uncommon = {"Streptococcus agalactiae"}, .mostLikely = "Enterococcus faecalis, Streptococcus agalactiae"},
    {.label = "pyelonephritis_in_hospital_aerobic_gram_negative_rods", .scenario = Urogenital,
     .infection = "Pyelonephritis", .condition = "Hospital-acquired",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Aerobical"),
     .common = {"Pseudomonas aeruginosa", "Klebsiella pneumoniae"}, .mostLikely = "Pseudomonas aeruginosa"},
    {.label = "urethritis_gram_negative_diplococci", .scenario = Urogenital, .infection = "Urethritis / cervicitis",
     .condition = " ", .features = stainShape("Gram-negative", "Sphere"), .common = {"Neisseria gonorrhoeae"},
     .mostLikely = "Neisseria gonorrhoeae"},
    // Chlamydia carries no Gram stain: only the wall modes can name it.
    {.label = "urethritis_no_cell_wall", .scenario = Urogenital, .infection = "Urethritis / cervicitis",
     .condition = " ", .features = wallShape("None", "Sphere"), .common = {"Chlamydia trachomatis"},
     .mostLikely = "Chlamydia trachomatis"},
    {.label = "epididymitis_in_hospital_tuberculosis_stays_uncommon", .scenario = Urogenital,
     .infection = "Acute epididymitis", .condition = "Hospital-acquired", .features = stainShape("Acid-fast", "Rod"),
     .common = {"Pseudomonas aeruginosa", "Klebsiella pneumoniae"}, .uncommon = {"Mycobacterium tuberculosis"},
     .mostLikely = "Mycobacterium tuberculosis"},
    {.label = "epididymitis_in_hospital_gram_negative_rods", .scenario = Urogenital,
     .infection = "Acute epididymitis", .condition = "Hospital-acquired",
     .features = stainShape("Gram-negative", "Rod"), .common = {"Escherichia coli"},
     .uncommon = {"Brucella species"},
     .mostLikely = "Escherichia coli, Klebsiella pneumoniae, Pseudomonas aeruginosa, Brucella species"},

    // Bacteria and infections added after the third review.
    // The third review's case 4: dysuria after intercourse in a young woman.
    {.label = "review_cystitis_gram_positive_clusters_saprophyticus", .scenario = Urogenital,
     .infection = "Cystitis (lower UTI)", .condition = " ", .features = stainShape("Gram-positive", "Clump"),
     .uncommon = {"Staphylococcus saprophyticus"}, .absent = {"Staphylococcus aureus", "Staphylococcus epidermidis"},
     .mostLikely = "Staphylococcus saprophyticus"},
    {.label = "review_cystitis_sexually_active_saprophyticus_common", .scenario = Urogenital,
     .infection = "Cystitis (lower UTI)", .condition = "Sexually active",
     .features = stainShape("Gram-positive", "Clump"), .common = {"Staphylococcus saprophyticus", "Escherichia coli"},
     .uncommon = {"Streptococcus agalactiae"}, .mostLikely = "Staphylococcus saprophyticus"},
    {.label = "cystitis_in_pregnancy_gram_positive_chains", .scenario = Urogenital,
     .infection = "Cystitis (lower UTI)", .condition = "Pregnancy/postpartum",
     .features = stainShape("Gram-positive", "Chain"), .common = {"Streptococcus agalactiae"},
     .uncommon = {"Enterococcus faecalis", "Staphylococcus saprophyticus"},
     .mostLikely = "Streptococcus agalactiae, Enterococcus faecalis"},
    {.label = "pyelonephritis_in_pregnancy_gram_positive_chains", .scenario = Urogenital,
     .infection = "Pyelonephritis", .condition = "Pregnancy/postpartum",
     .features = stainShape("Gram-positive", "Chain"), .common = {"Streptococcus agalactiae", "Escherichia coli"},
     .uncommon = {"Enterococcus faecalis"}, .mostLikely = "Streptococcus agalactiae, Enterococcus faecalis"},
    {.label = "catheter_cystitis_facultative_gram_negative_rods", .scenario = Urogenital,
     .infection = "Cystitis (lower UTI)", .condition = "Hospital-acquired",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"),
     .common = {"Proteus mirabilis", "Enterobacter cloacae complex", "Klebsiella pneumoniae"},
     .mostLikely = "Citrobacter freundii, Enterobacter cloacae complex, Escherichia coli, Klebsiella pneumoniae, Morganella morganii, Proteus mirabilis"},
    {.label = "chancroid_gram_negative_rods", .scenario = Urogenital, .infection = "Genital ulcer disease",
     .condition = " ", .features = stainShape("Gram-negative", "Rod"), .uncommon = {"Haemophilus ducreyi"},
     .absent = {"Haemophilus influenzae"}, .mostLikely = "Haemophilus ducreyi"},
    {.label = "urethritis_no_cell_wall_rods_mycoplasma_genitalium", .scenario = Urogenital,
     .infection = "Urethritis / cervicitis", .condition = " ", .features = wallShape("None", "Rod"),
     .common = {"Mycoplasma genitalium"}, .uncommon = {"Ureaplasma species"},
     .absent = {"Mycoplasma pneumoniae"}, .mostLikely = "Mycoplasma genitalium, Ureaplasma species"},
    {.label = "intra_amniotic_no_cell_wall_rods_ureaplasma", .scenario = Urogenital,
     .infection = "Intra-amniotic infection / endometritis", .condition = " ", .features = wallShape("None", "Rod"),
     .common = {"Ureaplasma species"}, .uncommon = {"Chlamydia trachomatis"}, .absent = {"Mycoplasma pneumoniae"},
     .mostLikely = "Ureaplasma species"},
    {.label = "intra_amniotic_gram_positive_chains", .scenario = Urogenital,
     .infection = "Intra-amniotic infection / endometritis", .condition = " ",
     .features = stainShape("Gram-positive", "Chain"), .common = {"Streptococcus agalactiae", "Escherichia coli"},
     .uncommon = {"Streptococcus pyogenes", "Enterococcus faecalis"},
     .mostLikely = "Streptococcus agalactiae, Enterococcus faecalis, Streptococcus pyogenes"},
    {.label = "prostatitis_gram_negative_rods", .scenario = Urogenital, .infection = "Acute bacterial prostatitis",
     .condition = " ", .features = stainShape("Gram-negative", "Rod"),
     .common = {"Escherichia coli", "Klebsiella pneumoniae"},
     .uncommon = {"Proteus mirabilis", "Pseudomonas aeruginosa"},
     .mostLikely = "Escherichia coli, Klebsiella pneumoniae, Proteus mirabilis, Pseudomonas aeruginosa"},
    {.label = "prostatitis_sexually_active_gram_negative_diplococci", .scenario = Urogenital,
     .infection = "Acute bacterial prostatitis", .condition = "Sexually active",
     .features = stainShape("Gram-negative", "Sphere"), .common = {"Neisseria gonorrhoeae"},
     .uncommon = {"Enterococcus faecalis", "Chlamydia trachomatis"}, .mostLikely = "Neisseria gonorrhoeae"},
    {.label = "pid_no_cell_wall_rods_mycoplasma_genitalium", .scenario = Urogenital,
     .infection = "Pelvic inflammatory disease", .condition = " ", .features = wallShape("None", "Rod"),
     .common = {"Chlamydia trachomatis", "Neisseria gonorrhoeae"},
     .uncommon = {"Mycoplasma genitalium", "Actinomyces israelii"}, .absent = {"Mycoplasma pneumoniae"},
     .mostLikely = "Mycoplasma genitalium"},

    // Skin, soft tissue, bone and joint infections.
    {.label = "skin_abscess_names_mrsa", .scenario = SkinBoneJoint, .infection = "Skin abscess / furuncle",
     .condition = " ", .features = stainShape("Gram-positive", "Clump"),
     .common = {"Staphylococcus aureus (incl. MRSA)"}, .absent = {"Staphylococcus aureus"},
     .mostLikely = "Staphylococcus aureus (incl. MRSA)"},
    {.label = "osteomyelitis_newborn_gram_positive_chains", .scenario = SkinBoneJoint, .infection = "Osteomyelitis",
     .condition = "Newborn", .features = stainShape("Gram-positive", "Chain"),
     .common = {"Streptococcus agalactiae", "Staphylococcus aureus"},
     .uncommon = {"Streptococcus pyogenes", "Staphylococcus epidermidis", "Mycobacterium tuberculosis"},
     .mostLikely = "Streptococcus agalactiae, Streptococcus pyogenes"},
    {.label = "osteomyelitis_newborn_gram_negative_rods", .scenario = SkinBoneJoint, .infection = "Osteomyelitis",
     .condition = "Newborn", .features = stainShape("Gram-negative", "Rod"), .common = {"Escherichia coli"},
     .uncommon = {"Pseudomonas aeruginosa", "Salmonella enterica", "Kingella kingae", "Brucella species"},
     .mostLikely = "Escherichia coli, Brucella species, Kingella kingae, Pseudomonas aeruginosa, Salmonella enterica"},
    {.label = "osteomyelitis_with_hardware_gram_positive_clusters", .scenario = SkinBoneJoint,
     .infection = "Osteomyelitis", .condition = "Indwelling device", .features = stainShape("Gram-positive", "Clump"),
     .common = {"Staphylococcus aureus", "Staphylococcus epidermidis"},
     .uncommon = {"Streptococcus agalactiae", "Escherichia coli", "Mycobacterium tuberculosis"},
     .mostLikely = "Staphylococcus aureus, Staphylococcus epidermidis"},
    {.label = "septic_arthritis_gram_positive_chains", .scenario = SkinBoneJoint,
     .infection = "Septic arthritis (native joint)", .condition = " ",
     .features = stainShape("Gram-positive", "Chain"), .common = {"Streptococcus pyogenes"},
     .uncommon = {"Streptococcus agalactiae"}, .mostLikely = "Streptococcus pyogenes, Streptococcus agalactiae, Streptococcus dysgalactiae"},
    {.label = "septic_arthritis_newborn_gram_positive_chains", .scenario = SkinBoneJoint,
     .infection = "Septic arthritis (native joint)", .condition = "Newborn",
     .features = stainShape("Gram-positive", "Chain"), .common = {"Streptococcus agalactiae", "Streptococcus pyogenes"},
     .uncommon = {"Neisseria gonorrhoeae", "Escherichia coli"},
     .mostLikely = "Streptococcus agalactiae, Streptococcus pyogenes, Streptococcus dysgalactiae"},
    {.label = "septic_arthritis_sexually_active_gram_negative_diplococci", .scenario = SkinBoneJoint,
     .infection = "Septic arthritis (native joint)", .condition = "Sexually active",
     .features = stainShape("Gram-negative", "Sphere"), .common = {"Neisseria gonorrhoeae"},
     .uncommon = {"Escherichia coli", "Streptococcus agalactiae"}, .mostLikely = "Neisseria gonorrhoeae"},
    {.label = "septic_arthritis_elderly_gram_negative_rods", .scenario = SkinBoneJoint,
     .infection = "Septic arthritis (native joint)", .condition = "Elderly",
     .features = stainShape("Gram-negative", "Rod"), .common = {"Escherichia coli"},
     .uncommon = {"Pseudomonas aeruginosa", "Neisseria gonorrhoeae", "Kingella kingae"},
     .mostLikely = "Escherichia coli, Kingella kingae, Pseudomonas aeruginosa, Salmonella enterica"},

    // Bacteria and infections added after the third review.
    // The third review's case 8: an 8-year-old with sickle cell disease.
    {.label = "review_sickle_cell_osteomyelitis_facultative_gram_negative_rods", .scenario = SkinBoneJoint,
     .infection = "Osteomyelitis", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"),
     .uncommon = {"Escherichia coli", "Salmonella enterica", "Kingella kingae", "Brucella species"},
     .mostLikely = "Escherichia coli, Kingella kingae, Salmonella enterica"},
    // Salmonella osteomyelitis is the classic infection of sickle cell disease.
    {.label = "sickle_cell_osteomyelitis_names_salmonella_common", .scenario = SkinBoneJoint,
     .infection = "Osteomyelitis", .condition = "Sickle cell disease",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"),
     .common = {"Salmonella enterica", "Staphylococcus aureus"}, .uncommon = {"Escherichia coli", "Kingella kingae"},
     .mostLikely = "Salmonella enterica, Escherichia coli, Kingella kingae"},
    // A dog bite: Pasteurella, not Pseudomonas.
    {.label = "dog_bite_facultative_gram_negative_rods", .scenario = SkinBoneJoint,
     .infection = "Dog or cat bite wound infection", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"),
     .common = {"Pasteurella multocida", "Prevotella / Porphyromonas species"},
     .absent = {"Pseudomonas aeruginosa", "Bacteroides fragilis"},
     .mostLikely = "Pasteurella multocida"},
    {.label = "prosthetic_shoulder_anaerobic_gram_positive_rods", .scenario = SkinBoneJoint,
     .infection = "Prosthetic joint infection", .condition = " ",
     .features = stainShapeGrowth("Gram-positive", "Rod", "Anaerobical"), .uncommon = {"Cutibacterium acnes"},
     .mostLikely = "Cutibacterium acnes"},
    {.label = "toddler_septic_arthritis_facultative_gram_negative_rods", .scenario = SkinBoneJoint,
     .infection = "Septic arthritis (native joint)", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"),
     .uncommon = {"Kingella kingae", "Escherichia coli"}, .absent = {"HACEK group"},
     .mostLikely = "Escherichia coli, Kingella kingae, Salmonella enterica"},
    {.label = "surgical_site_gram_positive_clusters", .scenario = SkinBoneJoint,
     .infection = "Surgical site infection", .condition = " ", .features = stainShape("Gram-positive", "Clump"),
     .common = {"Staphylococcus aureus (incl. MRSA)", "Staphylococcus epidermidis"},
     .absent = {"Staphylococcus aureus"},
     .mostLikely = "Staphylococcus aureus (incl. MRSA), Staphylococcus epidermidis"},
    {.label = "diabetic_foot_facultative_gram_negative_rods", .scenario = SkinBoneJoint,
     .infection = "Diabetic foot infection", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"),
     .uncommon = {"Escherichia coli", "Klebsiella pneumoniae", "Proteus mirabilis"},
     .mostLikely = "Escherichia coli, Klebsiella pneumoniae, Proteus mirabilis"},

    // Gastrointestinal infections.
    // The third review's case 7: bloody diarrhoea after undercooked chicken.
    // Cholera's vibrios are curved too; growth separates them.
    {.label = "gastroenteritis_curved_gram_negative_rods", .scenario = Gastrointestinal,
     .infection = "Acute bacterial gastroenteritis", .condition = " ",
     .features = stainShape("Gram-negative", "Spindle"), .common = {"Campylobacter jejuni"},
     .uncommon = {"Vibrio cholerae"}, .mostLikely = "Campylobacter jejuni, Vibrio cholerae, Vibrio parahaemolyticus"},
    {.label = "gastroenteritis_aerobic_curved_gram_negative_rods", .scenario = Gastrointestinal,
     .infection = "Acute bacterial gastroenteritis", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Spindle", "Aerobical"), .common = {"Campylobacter jejuni"},
     .mostLikely = "Campylobacter jejuni"},
    {.label = "food_poisoning_gram_positive_clusters", .scenario = Gastrointestinal,
     .infection = "Acute bacterial gastroenteritis", .condition = " ",
     .features = stainShape("Gram-positive", "Clump"), .common = {"Staphylococcus aureus"},
     .mostLikely = "Staphylococcus aureus"},
    {.label = "antibiotic_colitis_anaerobic_gram_positive_rods", .scenario = Gastrointestinal,
     .infection = "Antibiotic-associated colitis", .condition = " ",
     .features = stainShapeGrowth("Gram-positive", "Rod", "Anaerobical"), .common = {"Clostridioides difficile"},
     .mostLikely = "Clostridioides difficile"},
    {.label = "typhoid_gram_negative_rods", .scenario = Gastrointestinal, .infection = "Enteric (typhoid) fever",
     .condition = " ", .features = stainShape("Gram-negative", "Rod"), .common = {"Salmonella enterica"},
     .mostLikely = "Salmonella enterica"},
    {.label = "peritonitis_gram_positive_chains", .scenario = Gastrointestinal,
     .infection = "Secondary peritonitis / abscess", .condition = " ",
     .features = stainShape("Gram-positive", "Chain"),
     .common = {"Viridans group streptococci", "Streptococcus anginosus group"}, .uncommon = {"Enterococcus faecalis"},
     .mostLikely = "Streptococcus anginosus group, Viridans group streptococci, Enterococcus faecalis"},
    {.label = "peritonitis_after_surgery_gram_negative_rods", .scenario = Gastrointestinal,
     .infection = "Secondary peritonitis / abscess", .condition = "Hospital-acquired",
     .features = stainShape("Gram-negative", "Rod"),
     .common = {"Klebsiella pneumoniae", "Pseudomonas aeruginosa", "Enterococcus faecalis"},
     .mostLikely = "Bacteroides fragilis, Escherichia coli, Klebsiella pneumoniae, Pseudomonas aeruginosa"},
    {.label = "nosocomial_sbp_gram_positive_chains", .scenario = Gastrointestinal,
     .infection = "Spontaneous bacterial peritonitis", .condition = "Hospital-acquired",
     .features = stainShape("Gram-positive", "Chain"), .common = {"Enterococcus faecalis"},
     .uncommon = {"Viridans group streptococci"},
     .mostLikely = "Enterococcus faecalis, Viridans group streptococci"},
    {.label = "cholangitis_after_stenting_gram_negative_rods", .scenario = Gastrointestinal,
     .infection = "Acute cholangitis / cholecystitis", .condition = "Hospital-acquired",
     .features = stainShape("Gram-negative", "Rod"), .common = {"Pseudomonas aeruginosa"},
     .uncommon = {"Bacteroides fragilis"},
     .mostLikely = "Enterobacter cloacae complex, Escherichia coli, Klebsiella pneumoniae, Pseudomonas aeruginosa, "
                   "Bacteroides fragilis"},

    // Bacteria and infections added after the third review.
    {.label = "food_poisoning_facultative_gram_positive_rods", .scenario = Gastrointestinal,
     .infection = "Acute bacterial gastroenteritis", .condition = " ",
     .features = stainShapeGrowth("Gram-positive", "Rod", "Facultative anaerobe"),
     .common = {"Clostridium perfringens"}, .uncommon = {"Bacillus cereus", "Listeria monocytogenes"},
     .absent = {"Clostridioides difficile"}, .mostLikely = "Bacillus cereus, Listeria monocytogenes"},
    {.label = "food_poisoning_gram_positive_rods", .scenario = Gastrointestinal,
     .infection = "Acute bacterial gastroenteritis", .condition = " ", .features = stainShape("Gram-positive", "Rod"),
     .common = {"Clostridium perfringens"}, .uncommon = {"Bacillus cereus", "Listeria monocytogenes"},
     .mostLikely = "Clostridium perfringens, Bacillus cereus, Listeria monocytogenes"},
    {.label = "gastroenteritis_facultative_gram_negative_rods", .scenario = Gastrointestinal,
     .infection = "Acute bacterial gastroenteritis", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"),
     .common = {"Shigella species", "Salmonella enterica", "Escherichia coli"},
     .uncommon = {"Yersinia enterocolitica"},
     .mostLikely = "Escherichia coli, Salmonella enterica, Shigella species, Aeromonas hydrophila group, Yersinia enterocolitica"},
    {.label = "cholera_curved_gram_negative_rods", .scenario = Gastrointestinal, .infection = "Cholera",
     .condition = " ", .features = stainShape("Gram-negative", "Spindle"), .common = {"Vibrio cholerae"},
     .absent = {"Campylobacter jejuni"}, .mostLikely = "Vibrio cholerae"},
    {.label = "dysentery_gram_negative_rods", .scenario = Gastrointestinal,
     .infection = "Bacillary dysentery (shigellosis)", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"), .common = {"Shigella species"},
     .uncommon = {"Escherichia coli", "Salmonella enterica", "Campylobacter jejuni"},
     .mostLikely = "Shigella species, Escherichia coli, Salmonella enterica"},
    {.label = "peptic_ulcer_curved_gram_negative_rods", .scenario = Gastrointestinal,
     .infection = "Peptic ulcer disease / gastritis", .condition = " ",
     .features = stainShape("Gram-negative", "Spindle"), .common = {"Helicobacter pylori"},
     .absent = {"Campylobacter jejuni"}, .mostLikely = "Helicobacter pylori"},
    {.label = "liver_abscess_gram_positive_chains_anginosus", .scenario = Gastrointestinal,
     .infection = "Pyogenic liver abscess", .condition = " ", .features = stainShape("Gram-positive", "Chain"),
     .common = {"Streptococcus anginosus group"}, .uncommon = {"Viridans group streptococci"},
     .mostLikely = "Streptococcus anginosus group, Viridans group streptococci"},

    // Other infections.
    {.label = "prosthetic_valve_endocarditis_gram_positive_clusters", .scenario = Other,
     .infection = "Infective endocarditis", .condition = "Indwelling device",
     .features = stainShape("Gram-positive", "Clump"),
     .common = {"Staphylococcus aureus", "Staphylococcus epidermidis"},
     .uncommon = {"Streptococcus pneumoniae", "Pseudomonas aeruginosa"},
     .mostLikely = "Staphylococcus aureus, Staphylococcus epidermidis"},
    {.label = "line_infection_gram_positive_clusters", .scenario = Other,
     .infection = "Catheter-related bloodstream infection", .condition = " ",
     .features = stainShape("Gram-positive", "Clump"),
     .common = {"Staphylococcus aureus (incl. MRSA)", "Staphylococcus epidermidis"},
     .mostLikely = "Staphylococcus aureus (incl. MRSA), Staphylococcus epidermidis"},
    {.label = "line_infection_gram_positive_chains", .scenario = Other,
     .infection = "Catheter-related bloodstream infection", .condition = " ",
     .features = stainShape("Gram-positive", "Chain"), .common = {"Enterococcus faecalis"},
     .mostLikely = "Enterococcus faecalis"},
    {.label = "brain_abscess_anaerobic_gram_negative_rods", .scenario = Other, .infection = "Brain abscess",
     .condition = " ", .features = stainShapeGrowth("Gram-negative", "Rod", "Anaerobical"),
     .common = {"Prevotella / Porphyromonas species"}, .uncommon = {"Bacteroides fragilis"},
     .mostLikely = "Prevotella / Porphyromonas species, Bacteroides fragilis"},
    {.label = "otogenic_brain_abscess_aerobic_gram_negative_rods", .scenario = Other, .infection = "Brain abscess",
     .condition = " ", .features = stainShapeGrowth("Gram-negative", "Rod", "Aerobical"),
     .uncommon = {"Pseudomonas aeruginosa", "Escherichia coli"}, .mostLikely = "Pseudomonas aeruginosa"},

    // Bacteria and infections added after the third review.
    // Gram-negative rods in endocarditis: HACEK, not Pseudomonas.
    {.label = "endocarditis_facultative_gram_negative_rods_hacek", .scenario = Other,
     .infection = "Infective endocarditis", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"), .uncommon = {"HACEK group"},
     .absent = {"Haemophilus influenzae", "Kingella kingae"}, .mostLikely = "HACEK group"},
    {.label = "endocarditis_gram_negative_rods", .scenario = Other, .infection = "Infective endocarditis",
     .condition = " ", .features = stainShape("Gram-negative", "Rod"),
     .uncommon = {"HACEK group", "Bartonella henselae", "Pseudomonas aeruginosa"},
     .mostLikely = "Bartonella henselae, Brucella species, HACEK group, Pseudomonas aeruginosa"},
    {.label = "endocarditis_gram_positive_chains_gallolyticus", .scenario = Other,
     .infection = "Infective endocarditis", .condition = " ", .features = stainShape("Gram-positive", "Chain"),
     .common = {"Viridans group streptococci", "Enterococcus faecalis"}, .uncommon = {"Streptococcus gallolyticus"},
     .absent = {"Streptococcus pyogenes"},
     .mostLikely = "Enterococcus faecalis, Viridans group streptococci, Streptococcus agalactiae, Streptococcus dysgalactiae, "
                   "Streptococcus gallolyticus"},
    // Branching rods in an immunosuppressed patient: growth separates Nocardia from Listeria.
    {.label = "brain_abscess_aerobic_gram_positive_rods_nocardia", .scenario = Other, .infection = "Brain abscess",
     .condition = " ", .features = stainShapeGrowth("Gram-positive", "Rod", "Aerobical"),
     .uncommon = {"Nocardia species", "Listeria monocytogenes"}, .mostLikely = "Nocardia species"},
    {.label = "brain_abscess_gram_positive_rods", .scenario = Other, .infection = "Brain abscess", .condition = " ",
     .features = stainShape("Gram-positive", "Rod"),
     .uncommon = {"Nocardia species", "Listeria monocytogenes", "Actinomyces israelii"},
     .mostLikely = "Actinomyces israelii, Listeria monocytogenes, Nocardia species"},
    {.label = "brain_abscess_gram_positive_chains_anginosus", .scenario = Other, .infection = "Brain abscess",
     .condition = " ", .features = stainShape("Gram-positive", "Chain"), .common = {"Streptococcus anginosus group"},
     .uncommon = {"Viridans group streptococci"},
     .mostLikely = "Streptococcus anginosus group, Viridans group streptococci"},
    {.label = "lyme_disease_spirochaete_without_a_wall", .scenario = Other, .infection = "Lyme disease",
     .condition = " ", .features = wallShape("None", "Spindle"), .common = {"Borrelia burgdorferi"},
     .absent = {"Treponema pallidum", "Leptospira interrogans"}, .mostLikely = "Borrelia burgdorferi"},
    {.label = "leptospirosis_spirochaete_without_a_wall", .scenario = Other, .infection = "Leptospirosis",
     .condition = " ", .features = wallShape("None", "Spindle"), .common = {"Leptospira interrogans"},
     .absent = {"Treponema pallidum", "Borrelia burgdorferi"}, .mostLikely = "Leptospira interrogans"},
    // Spirochaetes carry no Gram stain: only the wall modes name them.
    {.label = "leptospira_has_no_gram_stain", .scenario = Other, .infection = "Leptospirosis", .condition = " ",
     .features = stainShape("Gram-negative", "Spindle"), .common = {"Leptospira interrogans"}, .mostLikely = "???"},
    {.label = "cat_scratch_gram_negative_rods", .scenario = Other, .infection = "Cat-scratch disease",
     .condition = " ", .features = stainShape("Gram-negative", "Rod"), .common = {"Bartonella henselae"},
     .mostLikely = "Bartonella henselae"},
    {.label = "brucellosis_aerobic_gram_negative_rods", .scenario = Other, .infection = "Brucellosis",
     .condition = " ", .features = stainShapeGrowth("Gram-negative", "Rod", "Aerobical"),
     .common = {"Brucella species"}, .mostLikely = "Brucella species"},
    {.label = "tularaemia_gram_negative_rods", .scenario = Other, .infection = "Tularaemia", .condition = " ",
     .features = stainShape("Gram-negative", "Rod"), .common = {"Francisella tularensis"},
     .mostLikely = "Francisella tularensis"},

    // Emergencies.
    {.label = "meningitis_gram_positive_diplococci", .scenario = Emergencies,
     .infection = "Community-acquired meningitis", .condition = " ",
     .features = stainShape("Gram-positive", "Sphere"), .common = {"Streptococcus pneumoniae"},
     .mostLikely = "Streptococcus pneumoniae"},
    // The third review's case 1: a 19-year-old with petechiae.
    {.label = "meningitis_gram_negative_diplococci", .scenario = Emergencies,
     .infection = "Community-acquired meningitis", .condition = " ",
     .features = stainShape("Gram-negative", "Sphere"), .common = {"Neisseria meningitidis"},
     .absent = {"Neisseria gonorrhoeae", "Moraxella catarrhalis"}, .mostLikely = "Neisseria meningitidis"},
    {.label = "meningitis_gram_positive_rods_uncommon", .scenario = Emergencies,
     .infection = "Community-acquired meningitis", .condition = " ", .features = stainShape("Gram-positive", "Rod"),
     .uncommon = {"Listeria monocytogenes"}, .mostLikely = "Listeria monocytogenes"},
    // The third review's case 2: a 72-year-old on prednisolone.
    {.label = "meningitis_in_the_elderly_gram_positive_rods", .scenario = Emergencies,
     .infection = "Community-acquired meningitis", .condition = "Elderly",
     .features = stainShape("Gram-positive", "Rod"), .common = {"Listeria monocytogenes"},
     .uncommon = {"Mycobacterium tuberculosis", "Staphylococcus aureus", "Streptococcus agalactiae"},
     .absent = {"Staphylococcus epidermidis", "Pseudomonas aeruginosa"}, .mostLikely = "Listeria monocytogenes"},
    {.label = "meningitis_in_the_elderly_tuberculosis_stays_uncommon", .scenario = Emergencies,
     .infection = "Community-acquired meningitis", .condition = "Elderly", .features = stainShape("Acid-fast", "Rod"),
     .uncommon = {"Mycobacterium tuberculosis"}, .mostLikely = "Mycobacterium tuberculosis"},
    {.label = "meningitis_immunocompromised_gram_negative_rods", .scenario = Emergencies,
     .infection = "Community-acquired meningitis", .condition = "Immunocompromised",
     .features = stainShape("Gram-negative", "Rod"),
     .common = {"Listeria monocytogenes"},
     .uncommon = {"Escherichia coli", "Klebsiella pneumoniae", "Haemophilus influenzae"},
     .mostLikely = "Escherichia coli, Haemophilus influenzae, Klebsiella pneumoniae"},
    {.label = "shunt_meningitis_gram_positive_clusters", .scenario = Emergencies,
     .infection = "Post-neurosurgical / shunt meningitis", .condition = " ",
     .features = stainShape("Gram-positive", "Clump"),
     .common = {"Staphylococcus epidermidis", "Staphylococcus aureus"},
     .mostLikely = "Staphylococcus aureus, Staphylococcus epidermidis"},
    {.label = "shunt_meningitis_aerobic_gram_negative_rods", .scenario = Emergencies,
     .infection = "Post-neurosurgical / shunt meningitis", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Aerobical"),
     .common = {"Pseudomonas aeruginosa", "Acinetobacter baumannii"}, .absent = {"Neisseria meningitidis"},
     .mostLikely = "Acinetobacter baumannii, Pseudomonas aeruginosa"},
    {.label = "sepsis_anaerobic_gram_negative_rods", .scenario = Emergencies, .infection = "Sepsis / septic shock",
     .condition = " ", .features = stainShapeGrowth("Gram-negative", "Rod", "Anaerobical"),
     .uncommon = {"Bacteroides fragilis"}, .mostLikely = "Bacteroides fragilis"},
    {.label = "sepsis_with_a_line_gram_positive_clusters", .scenario = Emergencies,
     .infection = "Sepsis / septic shock", .condition = "Indwelling device",
     .features = stainShape("Gram-positive", "Clump"),
     .common = {"Staphylococcus aureus", "Staphylococcus epidermidis"},
     .uncommon = {"Enterococcus faecalis", "Listeria monocytogenes"},
     .mostLikely = "Staphylococcus aureus, Staphylococcus epidermidis"},
    {.label = "sepsis_in_hospital_aerobic_gram_negative_rods", .scenario = Emergencies,
     .infection = "Sepsis / septic shock", .condition = "Hospital-acquired",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Aerobical"),
     .common = {"Pseudomonas aeruginosa", "Enterococcus faecalis", "Enterobacter cloacae complex"},
     .uncommon = {"Staphylococcus epidermidis", "Listeria monocytogenes", "Acinetobacter baumannii"},
     .mostLikely = "Pseudomonas aeruginosa, Acinetobacter baumannii, Burkholderia pseudomallei"},
    // Listeria bacteraemia belongs to pregnancy, not to old age.
    {.label = "sepsis_in_pregnancy_gram_positive_rods", .scenario = Emergencies, .infection = "Sepsis / septic shock",
     .condition = "Pregnancy/postpartum", .features = stainShape("Gram-positive", "Rod"),
     .common = {"Listeria monocytogenes", "Streptococcus agalactiae", "Streptococcus pyogenes"},
     .uncommon = {"Enterococcus faecalis"}, .mostLikely = "Listeria monocytogenes"},
    {.label = "sepsis_listeria_uncommon_without_pregnancy", .scenario = Emergencies,
     .infection = "Sepsis / septic shock", .condition = " ", .features = stainShape("Gram-positive", "Rod"),
     .common = {"Escherichia coli", "Staphylococcus aureus"}, .uncommon = {"Listeria monocytogenes"},
     .mostLikely = "Listeria monocytogenes"},
    // Group B streptococci now strike elderly and diabetic adults most.
    {.label = "sepsis_in_an_elderly_diabetic_gram_positive_chains", .scenario = Emergencies,
     .infection = "Sepsis / septic shock", .condition = " ", .features = stainShape("Gram-positive", "Chain"),
     .uncommon = {"Streptococcus agalactiae", "Streptococcus pyogenes", "Enterococcus faecalis"},
     .mostLikely = "Enterococcus faecalis, Streptococcus agalactiae, Streptococcus pyogenes"},
    {.label = "sepsis_haemophilus_uncommon", .scenario = Emergencies, .infection = "Sepsis / septic shock",
     .condition = " ", .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"),
     .common = {"Escherichia coli", "Klebsiella pneumoniae"},
     .uncommon = {"Haemophilus influenzae", "Enterobacter cloacae complex"},
     .mostLikely = "Escherichia coli, Klebsiella pneumoniae, Enterobacter cloacae complex, Haemophilus influenzae"},
    // The third review's case 5: a 2-day-old, mother colonised with group B streptococci.
    {.label = "neonatal_sepsis_gram_positive_chains", .scenario = Emergencies,
     .infection = "Neonatal sepsis / meningitis", .condition = " ", .features = stainShape("Gram-positive", "Chain"),
     .common = {"Streptococcus agalactiae"}, .uncommon = {"Enterococcus faecalis"},
     .mostLikely = "Streptococcus agalactiae, Enterococcus faecalis"},
    {.label = "late_onset_neonatal_sepsis_gram_positive_clusters", .scenario = Emergencies,
     .infection = "Neonatal sepsis / meningitis", .condition = "Hospital-acquired",
     .features = stainShape("Gram-positive", "Clump"),
     .common = {"Staphylococcus epidermidis", "Staphylococcus aureus", "Enterococcus faecalis"},
     .uncommon = {"Listeria monocytogenes"}, .mostLikely = "Staphylococcus aureus, Staphylococcus epidermidis"},
    {.label = "toxic_shock_gram_positive_clusters", .scenario = Emergencies, .infection = "Toxic shock syndrome",
     .condition = " ", .features = stainShape("Gram-positive", "Clump"), .common = {"Staphylococcus aureus"},
     .mostLikely = "Staphylococcus aureus"},
    {.label = "neutropenia_gram_positive_chains", .scenario = Emergencies, .infection = "Febrile neutropenia",
     .condition = " ", .features = stainShape("Gram-positive", "Chain"),
     .common = {"Viridans group streptococci", "Enterococcus faecalis"}, .uncommon = {"Streptococcus pyogenes"},
     .mostLikely = "Enterococcus faecalis, Viridans group streptococci, Streptococcus pyogenes"},
    {.label = "neutropenia_gram_positive_diplococci", .scenario = Emergencies, .infection = "Febrile neutropenia",
     .condition = " ", .features = stainShape("Gram-positive", "Sphere"), .uncommon = {"Streptococcus pneumoniae"},
     .mostLikely = "Streptococcus pneumoniae"},
    // Bacteria and infections added after the third review.
    // Boxcar rods in a crepitant wound.
    {.label = "gas_gangrene_gram_positive_rods", .scenario = Emergencies,
     .infection = "Gas gangrene (clostridial myonecrosis)", .condition = " ",
     .features = stainShape("Gram-positive", "Rod"), .common = {"Clostridium perfringens"},
     .absent = {"Clostridioides difficile", "Clostridium tetani"}, .mostLikely = "Clostridium perfringens"},
    {.label = "necrotizing_fasciitis_anaerobic_gram_positive_rods", .scenario = Emergencies,
     .infection = "Necrotizing fasciitis", .condition = " ",
     .features = stainShapeGrowth("Gram-positive", "Rod", "Anaerobical"), .uncommon = {"Clostridium perfringens"},
     .mostLikely = "Clostridium perfringens"},
    {.label = "tetanus_anaerobic_gram_positive_rods", .scenario = Emergencies, .infection = "Tetanus",
     .condition = " ", .features = stainShapeGrowth("Gram-positive", "Rod", "Anaerobical"),
     .common = {"Clostridium tetani"}, .absent = {"Clostridium perfringens", "Clostridium botulinum"},
     .mostLikely = "Clostridium tetani"},
    {.label = "botulism_anaerobic_gram_positive_rods", .scenario = Emergencies, .infection = "Botulism",
     .condition = " ", .features = stainShapeGrowth("Gram-positive", "Rod", "Anaerobical"),
     .common = {"Clostridium botulinum"}, .absent = {"Clostridium tetani"}, .mostLikely = "Clostridium botulinum"},

    // The fourth review: the oral anaerobes, its new lines and label, and its cases.
    {.label = "dental_abscess_anaerobic_gram_negative_rods", .scenario = HeadAndNeck,
     .infection = "Dental (odontogenic) abscess", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Anaerobical"),
     .common = {"Prevotella / Porphyromonas species"}, .absent = {"Bacteroides fragilis"},
     .mostLikely = "Prevotella / Porphyromonas species"},
    {.label = "neutropenia_aerobic_gram_negative_rods", .scenario = Emergencies, .infection = "Febrile neutropenia",
     .condition = " ", .features = stainShapeGrowth("Gram-negative", "Rod", "Aerobical"),
     .common = {"Pseudomonas aeruginosa"}, .uncommon = {"Acinetobacter baumannii"},
     .mostLikely = "Pseudomonas aeruginosa, Acinetobacter baumannii"},
    {.label = "neutropenia_facultative_gram_negative_rods", .scenario = Emergencies, .infection = "Febrile neutropenia",
     .condition = " ", .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"),
     .common = {"Enterobacter cloacae complex", "Escherichia coli", "Klebsiella pneumoniae"},
     .mostLikely = "Enterobacter cloacae complex, Escherichia coli, Klebsiella pneumoniae"},
    {.label = "empyema_gram_positive_chains_anginosus", .scenario = Respiratory,
     .infection = "Empyema / pleural infection", .condition = " ", .features = stainShape("Gram-positive", "Chain"),
     .common = {"Streptococcus anginosus group"}, .uncommon = {"Viridans group streptococci", "Streptococcus pyogenes"},
     .mostLikely = "Streptococcus anginosus group, Streptococcus pyogenes, Viridans group streptococci"},
    {.label = "empyema_in_hospital_aerobic_gram_negative_rods", .scenario = Respiratory,
     .infection = "Empyema / pleural infection", .condition = "Hospital-acquired",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Aerobical"),
     .common = {"Pseudomonas aeruginosa", "Enterobacter cloacae complex"}, .uncommon = {"Escherichia coli"},
     .mostLikely = "Pseudomonas aeruginosa"},
    {.label = "peritonsillar_abscess_anaerobic_gram_negative_rods", .scenario = HeadAndNeck,
     .infection = "Peritonsillar / deep neck abscess", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Anaerobical"),
     .common = {"Fusobacterium necrophorum", "Prevotella / Porphyromonas species", "Streptococcus pyogenes"},
     .mostLikely = "Fusobacterium necrophorum, Prevotella / Porphyromonas species"},
    {.label = "clenched_fist_facultative_gram_negative_rods_eikenella", .scenario = SkinBoneJoint,
     .infection = "Human bite / clenched-fist injury", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"),
     .common = {"HACEK group", "Staphylococcus aureus"}, .absent = {"Pasteurella multocida"},
     .mostLikely = "HACEK group"},
    {.label = "proctitis_gram_negative_diplococci", .scenario = Urogenital, .infection = "Proctitis",
     .condition = " ", .features = stainShape("Gram-negative", "Sphere"), .common = {"Neisseria gonorrhoeae"},
     .uncommon = {"Treponema pallidum"}, .mostLikely = "Neisseria gonorrhoeae"},
    {.label = "proctitis_no_cell_wall_spheres_chlamydia", .scenario = Urogenital, .infection = "Proctitis",
     .condition = " ", .features = wallShape("None", "Sphere"), .common = {"Chlamydia trachomatis"},
     .uncommon = {"Mycoplasma genitalium"}, .mostLikely = "Chlamydia trachomatis"},
    {.label = "ntm_disease_acid_fast_rods", .scenario = Other, .infection = "Non-tuberculous mycobacterial disease",
     .condition = " ", .features = stainShape("Acid-fast", "Rod"), .common = {"Mycobacterium avium complex"},
     .absent = {"Mycobacterium tuberculosis"}, .mostLikely = "Mycobacterium avium complex"},
    // Overwhelming post-splenectomy infection: the encapsulated organisms.
    // Meningococcal septicaemia strikes healthy young people (its risk group
    // is complement deficiency), so asplenia does not make it common.
    {.label = "sepsis_asplenia_gram_negative_diplococci", .scenario = Emergencies, .infection = "Sepsis / septic shock",
     .condition = "Asplenia", .features = stainShape("Gram-negative", "Sphere"),
     .common = {"Haemophilus influenzae", "Streptococcus pneumoniae"}, .uncommon = {"Neisseria meningitidis"},
     .mostLikely = "Neisseria meningitidis"},
    {.label = "cholangitis_facultative_gram_negative_rods_enterobacter", .scenario = Gastrointestinal,
     .infection = "Acute cholangitis / cholecystitis", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"),
     .common = {"Escherichia coli", "Klebsiella pneumoniae"}, .uncommon = {"Enterobacter cloacae complex"},
     .mostLikely = "Escherichia coli, Klebsiella pneumoniae, Enterobacter cloacae complex"},

    // Bacteria added after the fifth review: the look-alikes met where the
    // listed organisms are.
    {.label = "gastroenteritis_facultative_curved_rods_after_seafood", .scenario = Gastrointestinal,
     .infection = "Acute bacterial gastroenteritis", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Spindle", "Facultative anaerobe"),
     .uncommon = {"Vibrio cholerae", "Vibrio parahaemolyticus"}, .absent = {"Vibrio vulnificus"},
     .mostLikely = "Vibrio cholerae, Vibrio parahaemolyticus"},
    {.label = "cellulitis_after_seawater_curved_rods", .scenario = SkinBoneJoint, .infection = "Cellulitis / erysipelas",
     .condition = " ", .features = stainShape("Gram-negative", "Spindle"), .uncommon = {"Vibrio vulnificus"},
     .mostLikely = "Vibrio vulnificus"},
    {.label = "cellulitis_after_fresh_water_facultative_rods", .scenario = SkinBoneJoint,
     .infection = "Cellulitis / erysipelas", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"),
     .uncommon = {"Aeromonas hydrophila group", "Pseudomonas aeruginosa"},
     .mostLikely = "Aeromonas hydrophila group"},
    {.label = "cellulitis_beta_haemolytic_chains_group_c_or_g", .scenario = SkinBoneJoint,
     .infection = "Cellulitis / erysipelas", .condition = " ", .features = stainShape("Gram-positive", "Chain"),
     .common = {"Streptococcus pyogenes"}, .uncommon = {"Streptococcus agalactiae", "Streptococcus dysgalactiae"},
     .mostLikely = "Streptococcus pyogenes, Streptococcus agalactiae, Streptococcus dysgalactiae"},
    {.label = "hap_facultative_rods_serratia_and_citrobacter_uncommon", .scenario = Respiratory,
     .infection = "Hospital-acquired pneumonia (HAP/VAP)", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"),
     .common = {"Escherichia coli", "Klebsiella pneumoniae", "Enterobacter cloacae complex"},
     .uncommon = {"Serratia marcescens", "Citrobacter freundii", "Haemophilus influenzae"},
     .mostLikely = "Enterobacter cloacae complex, Escherichia coli, Klebsiella pneumoniae, Citrobacter freundii, "
                   "Haemophilus influenzae, Serratia marcescens"},
    {.label = "catheterised_cystitis_morganella_and_citrobacter", .scenario = Urogenital,
     .infection = "Cystitis (lower UTI)", .condition = "Hospital-acquired",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"),
     .common = {"Escherichia coli", "Proteus mirabilis", "Morganella morganii", "Citrobacter freundii"},
     .mostLikely = "Citrobacter freundii, Enterobacter cloacae complex, Escherichia coli, Klebsiella pneumoniae, "
                   "Morganella morganii, Proteus mirabilis"},
    {.label = "contact_lens_keratitis_facultative_rods_serratia", .scenario = HeadAndNeck,
     .infection = "Bacterial keratitis", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"),
     .uncommon = {"Serratia marcescens", "Haemophilus influenzae"}, .absent = {"Moraxella catarrhalis"},
     .mostLikely = "Haemophilus influenzae, Serratia marcescens"},
    // Melioidosis: travel to South-East Asia or northern Australia.
    {.label = "pneumonia_aerobic_rods_melioidosis_uncommon", .scenario = Respiratory,
     .infection = "Community-acquired pneumonia", .condition = " ",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Aerobical"), .common = {"Legionella pneumophila"},
     .uncommon = {"Pseudomonas aeruginosa", "Burkholderia pseudomallei"},
     .mostLikely = "Legionella pneumophila, Burkholderia pseudomallei, Pseudomonas aeruginosa"},
    {.label = "septic_arthritis_sickle_cell_gram_negative_rods", .scenario = SkinBoneJoint,
     .infection = "Septic arthritis (native joint)", .condition = "Sickle cell disease",
     .features = stainShapeGrowth("Gram-negative", "Rod", "Facultative anaerobe"),
     .common = {"Staphylococcus aureus", "Salmonella enterica"}, .uncommon = {"Escherichia coli", "Kingella kingae"},
     .mostLikely = "Salmonella enterica, Escherichia coli, Kingella kingae"},
};

}  // namespace

// Carries no state of its own; it just binds the suite to ClinicalCase as its parameter, so that a
// row of the table becomes a test that can be run, filtered and reported on its own.
class ClinicalCases : public ::testing::TestWithParam<ClinicalCase> {};

// Makes two kinds of check on one search. The two lines of possible causes are checked name by
// name and may hold more than the case mentions, so a new uncommon cause in the data need not
// break the case. The most likely cause is checked as a whole string, so a new cause that also
// fits the marks does break it and must be added to `mostLikely` at the right place.
TEST_P(ClinicalCases, AnswerAsTheTextbookTeaches)
{
    const ClinicalCase& c = GetParam();
    // Complaints about the case itself, such as an unknown infection or label, are raised inside
    // this call and count against the running test.
    const SearchResult result = searchAsTheUser(c.scenario, c.infection, c.condition, c.features);
    // The two headings are read apart, so that a name has to be on the right line. That the name
    // occurs somewhere in the text would not be enough.
    const std::vector<std::string> common = namesOnLine(result.causes, "Common: ");
    const std::vector<std::string> uncommon = namesOnLine(result.causes, "Uncommon: ");
    // These are expectations, not assertions, so one run reports all the names that are not where
    // they should be. The message shows the full text, because the usual cause is a name that
    // moved to the other line.
    for (const std::string& name : c.common)
        EXPECT_TRUE(contains(common, name)) << name << " is not common in\n" << result.causes;
    for (const std::string& name : c.uncommon)
        EXPECT_TRUE(contains(uncommon, name)) << name << " is not uncommon in\n" << result.causes;
    // Looks at both lines, as a look-alike listed as uncommon is just as wrong as one listed as
    // common. The names must be spelt as the window shows them: a name that no bacterium has would
    // pass here without checking anything.
    for (const std::string& name : c.absent)
        EXPECT_FALSE(contains(common, name) || contains(uncommon, name)) << name << " is listed in\n" << result.causes;
    // Compared to the character, including the ", " between names. If the search began to sort
    // differently, this would fail even though all the right names are there.
    EXPECT_EQ(result.cause, c.mostLikely);
}

// ValuesIn takes its own copy of the rows. gtest evaluates it from InitGoogleTest, when the table
// with its strings has already been constructed. The label ends the full test name, as in
// Bundled/ClinicalCases.AnswerAsTheTextbookTeaches/cholera_curved_gram_negative_rods, which is the
// name to give to a filter.
INSTANTIATE_TEST_SUITE_P(Bundled, ClinicalCases, ::testing::ValuesIn(ClinicalCaseTable),
                         [](const ::testing::TestParamInfo<ClinicalCase>& info) { return std::string(info.param.label); });

// A risk group that no case picks is a label nobody has checked against a
// textbook.
TEST(ClinicalCasesCoverage, EveryInfectionWithConditionLabelsHasACaseThatPicksOne)
{
    // Starts from the data and not from the cases, so an infection added to the files with a risk
    // group is asked for a case at once.
    const BundledData& data = bundledData();
    for (const TInfection& infection : data.infections) {
        // A hidden list offers nothing to pick, so such an infection needs no case here. The value
        // tested is the optional itself: nullopt means hidden, and the labels are not looked at.
        if (!ShowConditions(&infection, data.suppls))
            continue;
        // One case with a label is enough for an infection, whichever label it picks.
        // Osteomyelitis offers four, and a single case with "Newborn" would satisfy this check;
        // the remaining labels are not asked for. Whether the label of a case really exists is
        // checked when the case runs, in searchAsTheUser.
        const bool covered = std::any_of(std::begin(ClinicalCaseTable), std::end(ClinicalCaseTable),
                                         [&](const ClinicalCase& c) {
                                             // The scenario is compared as it stands in the row,
                                             // while the name below is stripped of its padding
                                             // first, because the cases are written without it.
                                             // Comparing the padded name would leave shorter names
                                             // without a match.
                                             return c.scenario == infection.Scenario
                                                 && c.infection == unpadded(infection.Name)
                                                 && c.condition != BlankCondition;
                                         });
        // An expectation inside the loop, so that one run lists all the infections that still need
        // a case.
        EXPECT_TRUE(covered) << "no case picks a condition of \"" << unpadded(infection.Name) << '"';
    }
}

// The whole possible-causes text, as the window shows it, of familiar
// infections with and without a risk group.
struct WholeText {
    // Used as the test name, with the same rules as the labels above. It need not differ from
    // those in ClinicalCaseTable, as the two suites have different names.
    const char* label;
    std::string_view scenario;
    std::string_view infection;
    // Handled as in ClinicalCase: a label that the infection offers, or the blank entry, which is
    // also what to write while the list is hidden.
    std::string_view condition;
    Features features;
    // Both lines in full: "\r\n" stands between them and nothing follows the last name. Within a
    // line the names are in alphabetical order, whether or not they fit the marks. A bacterium
    // added to one of these infections has to be inserted here at its place.
    std::string causes;
    // The answer for the marks, drawn from the names above. In the cystitis text Enterococcus
    // faecalis is among the uncommon causes but not here, because it does not fit Gram-negative
    // rods.
    std::string cause;
};

// Needed for this type as well, since gtest picks the printer by the parameter's type. It prints
// the label in place of the long expected texts.
void PrintTo(const WholeText& c, std::ostream* os) { *os << c.label; }

class ClinicalTexts : public ::testing::TestWithParam<WholeText> {};

// Catches what the name-by-name cases let through: an extra cause, a changed order, a different
// line break or a stray blank. The price is that any change to the causes of these infections has
// to be repeated in the expected texts, which is why just a few infections are treated in this
// way.
TEST_P(ClinicalTexts, ToTheByte)
{
    const WholeText& c = GetParam();
    const SearchResult result = searchAsTheUser(c.scenario, c.infection, c.condition, c.features);
    // If this fails while the next comparison holds, the causes changed in a way that the marks do
    // not show, for instance by a new cause with another stain.
    EXPECT_EQ(result.causes, c.causes);
    EXPECT_EQ(result.cause, c.cause);
}

// The first two texts differ only in the condition and show what a label does. Without it
// Escherichia coli alone is common and nine causes are uncommon; with "Hospital-acquired" eight
// are common and two uncommon. The ten names are the same, only their ranks change. The most
// likely causes follow: Escherichia coli leads while it alone is common, and stands third, in
// alphabetical order, once the others are common too.
INSTANTIATE_TEST_SUITE_P(
    Bundled, ClinicalTexts,
    ::testing::Values(
        WholeText{"cystitis", Urogenital, "Cystitis (lower UTI)", " ", stainShape("Gram-negative", "Rod"),
                  "Common: Escherichia coli\r\n"
                  "Uncommon: Citrobacter freundii, Enterobacter cloacae complex, Enterococcus faecalis, Klebsiella pneumoniae, "
                  "Morganella morganii, Proteus mirabilis, Pseudomonas aeruginosa, Staphylococcus saprophyticus, Streptococcus agalactiae",
                  "Escherichia coli, Citrobacter freundii, Enterobacter cloacae complex, Klebsiella pneumoniae, "
                  "Morganella morganii, Proteus mirabilis, "
                  "Pseudomonas aeruginosa"},
        WholeText{"cystitis_hospital_acquired", Urogenital, "Cystitis (lower UTI)", "Hospital-acquired",
                  stainShape("Gram-negative", "Rod"),
                  "Common: Citrobacter freundii, Enterobacter cloacae complex, Enterococcus faecalis, Escherichia coli, "
                  "Klebsiella pneumoniae, Morganella morganii, Proteus mirabilis, Pseudomonas aeruginosa\r\n"
                  "Uncommon: Staphylococcus saprophyticus, Streptococcus agalactiae",
                  "Citrobacter freundii, Enterobacter cloacae complex, Escherichia coli, Klebsiella pneumoniae, "
                  "Morganella morganii, Proteus mirabilis, "
                  "Pseudomonas aeruginosa"},
        WholeText{"meningitis_elderly", Emergencies, "Community-acquired meningitis", "Elderly",
                  stainShape("Gram-positive", "Rod"),
                  "Common: Listeria monocytogenes, Neisseria meningitidis, Streptococcus pneumoniae\r\n"
                  "Uncommon: Borrelia burgdorferi, Escherichia coli, Haemophilus influenzae, Klebsiella pneumoniae, "
                  "Leptospira interrogans, Mycobacterium tuberculosis, Staphylococcus aureus, Streptococcus agalactiae, "
                  "Treponema pallidum",
                  "Listeria monocytogenes"},
        WholeText{"shunt_meningitis", Emergencies, "Post-neurosurgical / shunt meningitis", " ",
                  stainShape("Gram-negative", "Rod"),
                  "Common: Acinetobacter baumannii, Escherichia coli, Klebsiella pneumoniae, Pseudomonas aeruginosa, "
                  "Staphylococcus aureus, Staphylococcus epidermidis\r\n"
                  "Uncommon: Cutibacterium acnes, Enterobacter cloacae complex, Streptococcus pneumoniae",
                  "Acinetobacter baumannii, Escherichia coli, Klebsiella pneumoniae, Pseudomonas aeruginosa, "
                  "Enterobacter cloacae complex"}),
    [](const ::testing::TestParamInfo<WholeText>& info) { return std::string(info.param.label); });

// Tests the list of risk groups by itself, without a search, so that a wrong list is reported as
// such and not through the answers that depend on it.
struct ConditionCase {
    const char* label;
    std::string_view scenario;
    std::string_view infection;
    // A list that is shown begins with the blank entry " ", so an infection with one label has two
    // entries. An empty vector is a different value from nullopt and would not stand for a hidden
    // list.
    std::optional<std::vector<std::string>> expected;  // nullopt: the list is hidden
};

void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.label; }

class ConditionLists : public ::testing::TestWithParam<ConditionCase> {};

// Compares the whole list, so the order of the labels, duplicates and the leading blank entry all
// count. This goes further than searchAsTheUser, which asks just whether the label of one case is
// somewhere in the list.
TEST_P(ConditionLists, ShowTheRiskGroupsOfTheChosenInfection)
{
    const ConditionCase& c = GetParam();
    // Looked up as in the searches, by scenario and unpadded name, so that both suites mean the
    // same row by the same words.
    const TInfection* row = chosenRow(bundledData(), c.scenario, c.infection);
    // A fatal check is possible here because a test body returns nothing. It ends the test before
    // the null pointer is passed on.
    ASSERT_NE(row, nullptr);
    // Two optionals are equal when both are empty or when both hold equal lists. A list that
    // appears where nullopt is expected therefore fails, and so does a hidden one where labels are
    // expected.
    EXPECT_EQ(ShowConditions(row, bundledData().suppls), c.expected);
}

// Seven rows expect a list and five expect none. A supplementary entry need not offer a label:
// hospital-acquired pneumonia renames Staphylococcus aureus to "Staphylococcus aureus (incl.
// MRSA)" and still shows no list. Labels come in the order in which the causes first use them, not
// alphabetically: septic arthritis has "Newborn" before "Elderly". Giving a label to an earlier
// cause in the files can thus reorder a list and fail a row here although the set of labels is
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Bundled, ConditionLists,
    ::testing::Values(
        ConditionCase{"pair_of_labels_split", SkinBoneJoint, "Osteomyelitis",
                      std::vector<std::string>{" ", "Indwelling device", "Newborn", "Asplenia", "Sickle cell disease"}},
        ConditionCase{"conjunctivitis_offers_sexual_risk_alone", HeadAndNeck, "Bacterial conjunctivitis",
                      std::vector<std::string>{" ", "Sexually active"}},
        ConditionCase{"one_label", Urogenital, "Acute epididymitis",
                      std::vector<std::string>{" ", "Hospital-acquired"}},
        ConditionCase{"a_label_first_used_beyond_the_23rd_bacterium_comes_last", Urogenital, "Cystitis (lower UTI)",
                      std::vector<std::string>{" ", "Pregnancy/postpartum", "Hospital-acquired", "Sexually active"}},
        ConditionCase{"sepsis_offers_pregnancy_and_no_longer_old_age", Emergencies, "Sepsis / septic shock",
                      std::vector<std::string>{" ", "Indwelling device", "Pregnancy/postpartum", "Hospital-acquired",
                                               "Asplenia", "Sickle cell disease"}},
        ConditionCase{"pharyngitis_offers_no_sexual_risk", HeadAndNeck, "Pharyngitis / tonsillitis", std::nullopt},
        ConditionCase{"pneumonia_offers_no_alcoholism", Respiratory, "Community-acquired pneumonia", std::nullopt},
        ConditionCase{"a_pair_carried_by_several_causes_listed_once", Emergencies, "Community-acquired meningitis",
                      std::vector<std::string>{" ", "Elderly", "Immunocompromised"}},
        ConditionCase{"labels_in_order_of_first_use", SkinBoneJoint, "Septic arthritis (native joint)",
                      std::vector<std::string>{" ", "Newborn", "Sexually active", "Elderly", "Immunocompromised",
                                               "Asplenia", "Sickle cell disease"}},
        ConditionCase{"only_plain_and_uncommon_causes_hide_the_list", Emergencies,
                      "Post-neurosurgical / shunt meningitis", std::nullopt},
        ConditionCase{"only_uncommon_and_substitution_hide_the_list", Respiratory,
                      "Hospital-acquired pneumonia (HAP/VAP)", std::nullopt},
        ConditionCase{"no_qualified_cause_hides_the_list", Respiratory, "Pulmonary tuberculosis", std::nullopt}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.label); });
