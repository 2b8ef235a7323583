/*
 * Checks how the explanation of an answer is built and worded. The fixture holds a small bacteria
 * table and one infection row; short code strings set the row, Explain turns it and the marked
 * features into candidates with a mark per feature, and explanationLines puts the result into
 * sentences. The tests go through the outcomes: one match, several matches with a feature that may
 * separate them, no match with the nearest candidates, and nothing to compare. One sweep holds the
 * explanation against Search over a grid of choices, so that the two cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/captions.h"
#include "ident/explain.h"
#include "ident/reference_guide.h"

using namespace velmoran;

namespace {

using Marks = std::array<FeatureMark, 4>;
// Short names keep the expected marks readable; a Marks array runs stain, cell wall, shape,
// growth, the order of FeatureSelection and of the recorded values.
constexpr FeatureMark Match = FeatureMark::Match;
constexpr FeatureMark Differs = FeatureMark::Differs;
constexpr FeatureMark NotCompared = FeatureMark::NotCompared;

// Bacteria chosen so that each feature can tell some of them apart, and
// supplementary entries of every kind: 1 "Uncommon", 2 a label, 3 a pair,
// 4 a substitution, 5 a substitution that empties the name.
class ExplainFixture : public ::testing::Test {
protected:
    ExplainFixture()
    {
        bacterias_[1] = {"Escherichia coli", "Gram-negative", "Rod", "Thin + membrane", "Facultative anaerobe"};
        bacterias_[2] = {"Staphylococcus aureus", "Gram-positive", "Clump", "Thick", "Facultative anaerobe"};
        bacterias_[3] = {"Pseudomonas aeruginosa", "Gram-negative", "Rod", "Thin + membrane", "Aerobical"};
        bacterias_[4] = {"Bacteroides fragilis", "Gram-negative", "Rod", "Thin + membrane", "Anaerobical"};
        bacterias_[5] = {"Treponema pallidum", "", "Spindle", "None", "Non culturable"};
        bacterias_[6] = {"Campylobacter jejuni", "Gram-negative", "Spindle", "Thin + membrane", "Aerobical"};
        bacterias_[7] = {"Staphylococcus epidermidis", "Gram-positive", "Clump", "Thick", "Facultative anaerobe"};
        bacterias_[8] = {"Coccus oddus", "Gram-positive", "Coccus", "Thick", ""};
        bacterias_[9] = {"Chlamydia trachomatis", "", "Sphere", "None", "Non culturable"};
        // Shares shape, wall and growth with bacterium 9 and differs in the stain alone, which the
        // separation test needs.
        bacterias_[10] = {"Neisseria nocultura", "Gram-negative", "Sphere", "None", "Non culturable"};
        // Has neither stain nor cell wall, so changing from a stain mode to a wall mode would not
        // help it.
        bacterias_[11] = {"Nothing recorded", "", "Rod", "", "Aerobical"};
        suppls_[1] = {"Uncommon", "", ""};
        suppls_[2] = {"Hospital-acquired", "", ""};
        suppls_[3] = {"Newborn, Sexually active", "", ""};
        // Only the matching part of the name is replaced, so "Staphylococcus aureus" becomes
        // "Staphylococcus aureus (incl. MRSA)".
        suppls_[4] = {"", "aureus", "aureus (incl. MRSA)"};
        suppls_[5] = {"", "Escherichia coli", ""};
    }

    // codes[k - 1] is the code of bacterium k; the rest are "-".
    const TInfection& row(const std::string& codes)
    {
        // The fresh row drops the codes of the previous call; without it a longer earlier string
        // would leave causes behind. There is one row_ for the fixture, so a reference or pointer
        // from an earlier call sees the new codes too.
        row_ = TInfection{};
        for (std::size_t k = 0; k < codes.size(); ++k)
            row_.Codes[static_cast<int>(k) + 1] = codes[k];
        return row_;
    }

    Explanation explain(const std::string& codes, std::optional<std::string_view> condition,
                        const FeatureSelection& selected, int mode = StainShape)
    {
        return Explain(&row(codes), condition, selected, mode, bacterias_, suppls_);
    }

    // Takes the answer from Search, so that the sweep over the choices can hold the explanation's
    // answer against it.
    std::string mostLikely(const std::string& codes, std::optional<std::string_view> condition,
                           const FeatureSelection& selected, int mode)
    {
        return Search(&row(codes), condition, selected, mode, bacterias_, suppls_).cause;
    }

    static std::vector<std::string> names(const Explanation& explanation, const std::vector<std::size_t>& indices)
    {
        std::vector<std::string> out;
        for (const std::size_t i : indices)
            out.push_back(explanation.candidates[i].name);
        return out;
    }

    static std::vector<std::string> allNames(const Explanation& explanation)
    {
        std::vector<std::string> out;
        for (const CandidateExplanation& candidate : explanation.candidates)
            out.push_back(candidate.name);
        return out;
    }

    TBacterias bacterias_;
    TSuppls suppls_;
    TInfection row_;
};

// The parameter order, stain, shape, growth, wall, differs from the order of the returned
// selection, so calls and fields must not be matched by position. The defaults for growth and wall
// count only in modes that compare them.
FeatureSelection marked(std::string stain, std::string shape, std::string growth = "Facultative anaerobe",
                        std::string wall = "Thick")
{
    return {std::move(stain), std::move(wall), std::move(shape), std::move(growth)};
}

}  // namespace

// Common causes come first and uncommon ones after them, each group by name. The blank condition
// chooses no label, so the hospital-acquired and the Newborn entries fall into the second group.
TEST_F(ExplainFixture, CandidatesInTheOrderOfThePossibleCausesWithTheirFeatures)
{
    // E. coli plain, S. aureus substituted, P. aeruginosa hospital-acquired,
    // B. fragilis "Uncommon", C. jejuni Newborn or Sexually active.
    const Explanation explanation = explain("x421-3", " ", marked("Gram-negative", "Rod"));

    EXPECT_EQ(allNames(explanation),
              (std::vector<std::string>{"Escherichia coli", "Staphylococcus aureus (incl. MRSA)", "Bacteroides fragilis",
                                        "Campylobacter jejuni", "Pseudomonas aeruginosa"}));
    const CandidateExplanation& coli = explanation.candidates[0];
    EXPECT_TRUE(coli.common);
    EXPECT_EQ(coli.bacterium, 1);
    EXPECT_EQ(coli.recorded, (std::array<std::string, 4>{"Gram-negative", "Thin + membrane", "Rod", "Facultative anaerobe"}));
    EXPECT_EQ(coli.marks, (Marks{Match, NotCompared, Match, NotCompared}));
    EXPECT_TRUE(coli.matches);

    // The substitution changes the shown name and not the comparison: Gram-positive against
    // Gram-negative and Clump against Rod give two differences.
    const CandidateExplanation& aureus = explanation.candidates[1];
    EXPECT_EQ(aureus.marks, (Marks{Differs, NotCompared, Differs, NotCompared}));
    EXPECT_EQ(aureus.differing, 2);
    EXPECT_FALSE(aureus.matches);

    EXPECT_FALSE(explanation.candidates[2].common);
    EXPECT_TRUE(explanation.candidates[2].commonWhen.empty()) << "an Uncommon entry is never common";
    EXPECT_EQ(explanation.candidates[3].commonWhen, (std::vector<std::string>{"Newborn", "Sexually active"}));
    EXPECT_EQ(explanation.candidates[4].commonWhen, (std::vector<std::string>{"Hospital-acquired"}));
    EXPECT_EQ(explanation.candidates[3].marks, (Marks{Match, NotCompared, Differs, NotCompared}));
}

TEST_F(ExplainFixture, LikelihoodSaysWhichLabelMakesACauseCommon)
{
    // E. coli plain, P. aeruginosa hospital-acquired, C. jejuni Newborn or
    // Sexually active, S. epidermidis "Uncommon".
    const std::string codes = "x-2--31";
    struct Case {
        std::optional<std::string_view> condition;
        std::vector<std::string> expected;  // in candidate order
    };
    // The expected texts move with the candidates: under Sexually active, C. jejuni becomes common
    // and, by name, stands before E. coli; under Hospital-acquired, P. aeruginosa becomes common
    // and stands after it. The label in use is given in brackets, and a null condition reads like
    // the blank one.
    const std::vector<Case> cases = {
        {" ", {"Common", "Uncommon; common with Newborn or Sexually active", "Uncommon; common with Hospital-acquired",
               "Uncommon"}},
        {std::nullopt, {"Common", "Uncommon; common with Newborn or Sexually active",
                        "Uncommon; common with Hospital-acquired", "Uncommon"}},
        {"Sexually active", {"Common (Newborn or Sexually active)", "Common", "Uncommon; common with Hospital-acquired",
                             "Uncommon"}},
        {"Hospital-acquired", {"Common", "Common (Hospital-acquired)", "Uncommon; common with Newborn or Sexually active",
                               "Uncommon"}},
    };
    for (const Case& c : cases) {
        const Explanation explanation = explain(codes, c.condition, marked("Gram-negative", "Rod"));
        std::vector<std::string> texts;
        for (const CandidateExplanation& candidate : explanation.candidates)
            texts.push_back(frequencyText(candidate));
        EXPECT_EQ(texts, c.expected) << (c.condition ? std::string(*c.condition) : "hidden list");
    }
}

TEST_F(ExplainFixture, OneFullMatch)
{
    // Growth is compared here and decides: of the two Gram-negative rods, E. coli is a facultative
    // anaerobe, so only B. fragilis is left. A single match needs no separation.
    const Explanation explanation = explain("xx-x", " ", marked("Gram-negative", "Rod", "Anaerobical"), StainShapeGrowth);
    EXPECT_EQ(names(explanation, explanation.matches), std::vector<std::string>{"Bacteroides fragilis"});
    EXPECT_TRUE(explanation.nearest.empty());
    EXPECT_FALSE(explanation.separation);
    EXPECT_EQ(explanationLines(explanation),
              std::vector<std::string>{"1 of 3 candidates matches every compared feature: Bacteroides fragilis."});
}

TEST_F(ExplainFixture, SeveralMatchesAreSplitByTheFeatureTheModeLeavesOut)
{
    // The three rods share stain, shape and wall, so growth, which StainShape leaves out, is the
    // feature that can split them. It makes three groups of one, listed by value, while the names
    // in the first sentence keep candidate order.
    const Explanation explanation = explain("xxxx", " ", marked("Gram-negative", "Rod"));
    EXPECT_EQ(names(explanation, explanation.matches),
              (std::vector<std::string>{"Bacteroides fragilis", "Escherichia coli", "Pseudomonas aeruginosa"}));
    ASSERT_TRUE(explanation.separation);
    EXPECT_EQ(explanation.separation->feature, Feature::Growth);
    EXPECT_EQ(explanationLines(explanation),
              (std::vector<std::string>{
                  "3 of 4 candidates match every compared feature: Bacteroides fragilis, Escherichia coli, "
                  "Pseudomonas aeruginosa.",
                  "To tell them apart, look at growth: Aerobical: Pseudomonas aeruginosa; Anaerobical: Bacteroides "
                  "fragilis; Facultative anaerobe: Escherichia coli."}));
}

TEST_F(ExplainFixture, TheFeatureWithTheMostGroupsWinsAndNothingRecordedComesLast)
{
    // Wall None and Sphere: growth is the same for both (one group), the
    // stain is recorded for one only (two groups).
    const Explanation explanation =
        explain("--------xx", " ", marked("", "Sphere", "Facultative anaerobe", "None"), WallShape);
    ASSERT_TRUE(explanation.separation);
    EXPECT_EQ(explanation.separation->feature, Feature::Stain);
    ASSERT_EQ(explanation.separation->groups.size(), 2u);
    EXPECT_EQ(explanation.separation->groups[0].value, "Gram-negative");
    // As a plain string the empty value would sort first; it is expected last and is worded as
    // "not recorded".
    EXPECT_EQ(explanation.separation->groups[1].value, "");
    EXPECT_EQ(explanationLines(explanation)[1],
              "To tell them apart, look at stain: Gram-negative: Neisseria nocultura; not recorded: Chlamydia trachomatis.");
}

TEST_F(ExplainFixture, MatchesThatNoLeftOutFeatureSeparatesAreSaidSo)
{
    const Explanation explanation = explain("-x----x", " ", marked("Gram-positive", "Clump"));
    EXPECT_EQ(explanation.matches.size(), 2u);
    EXPECT_FALSE(explanation.separation);
    EXPECT_EQ(explanationLines(explanation).back(), "No recorded feature that this mode leaves out tells them apart.");
}

TEST_F(ExplainFixture, NoMatchNamesTheNearestAndWhatDiffers)
{
    // Gram-negative rods: C. jejuni differs in shape only, T. pallidum in
    // stain and shape, S. aureus in both.
    const Explanation explanation = explain("-x--xx", " ", marked("Gram-negative", "Rod"));
    EXPECT_TRUE(explanation.matches.empty());
    // Only candidates with the smallest number of differences enter the list: C. jejuni has one,
    // the other two have two each. T. pallidum is not among the nearest, yet its note is still
    // printed.
    EXPECT_EQ(names(explanation, explanation.nearest), std::vector<std::string>{"Campylobacter jejuni"});
    EXPECT_EQ(mostLikelyCauseText(explanation), "???");
    EXPECT_EQ(explanationLines(explanation),
              (std::vector<std::string>{
                  "No candidate matches every compared feature, hence \"???\".",
                  "Nearest, with 1 differing feature:",
                  "  Campylobacter jejuni: shape: recorded Spindle, marked Rod",
                  "Note on Treponema pallidum: No Gram stain is recorded, so no stain choice matches it: Options > "
                  "Identification > Cell wall + shape compares its cell wall (None) instead."}));
}

TEST_F(ExplainFixture, NearestAreAllThoseWithTheFewestDifferences)
{
    // Acid-fast spindles: T. pallidum (no stain) and C. jejuni (Gram-negative)
    // differ in the stain alone; S. aureus in both.
    const Explanation explanation = explain("-x--xx", " ", marked("Acid-fast", "Spindle"));
    // An empty recorded stain counts as a difference just like a wrong one, so T. pallidum ties
    // with C. jejuni at one.
    EXPECT_EQ(names(explanation, explanation.nearest),
              (std::vector<std::string>{"Campylobacter jejuni", "Treponema pallidum"}));
    const std::vector<std::string> lines = explanationLines(explanation);
    EXPECT_EQ(lines[2], "  Campylobacter jejuni: stain: recorded Gram-negative, marked Acid-fast");
    EXPECT_EQ(lines[3], "  Treponema pallidum: stain: not recorded, marked Acid-fast");
}

// One bacterium and mode with the notes expected. The label also names the generated test, so it
// must be unique and contain only letters, digits and underscores.
struct NoteCase {
    const char* label;
    int bacterium;
    int mode;
    std::vector<std::string> notes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NoteCase; a failure then shows the label instead of the bytes of the struct.
void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.label; }

class ExplainNotes : public ExplainFixture, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(ExplainNotes, SayWhatToDoWhenNoChoiceCanMatch)
{
    // For bacterium 5 this gives "----x": one plain cause, the bacterium of the case, and no other
    // candidate whose notes could be mistaken for its own.
    std::string codes(static_cast<std::size_t>(GetParam().bacterium), '-');
    codes.back() = 'x';
    const Explanation explanation = explain(codes, " ", marked("Gram-negative", "Rod"), GetParam().mode);
    ASSERT_EQ(explanation.candidates.size(), 1u);
    EXPECT_EQ(explanation.candidates[0].notes, GetParam().notes);
}

// The proposed mode keeps the growth setting: StainShape leads to cell wall + shape,
// StainShapeGrowth to the same with growth. It is proposed only where it can help, so bacterium
// 11, which has no wall either, is sent to the reference guide. Bacterium 8 collects a shape note
// and, once growth is compared, a growth note after it. The marks are the same in each case, so
// what varies is the record and the mode.
INSTANTIATE_TEST_SUITE_P(
    Notes, ExplainNotes,
    ::testing::Values(
        NoteCase{"no_stain_in_stain_mode", 5, StainShape,
                 {"No Gram stain is recorded, so no stain choice matches it: Options > Identification > Cell wall + "
                  "shape compares its cell wall (None) instead."}},
        NoteCase{"no_stain_with_growth", 5, StainShapeGrowth,
                 {"No Gram stain is recorded, so no stain choice matches it: Options > Identification > Cell wall + "
                  "shape + growth compares its cell wall (None) instead."}},
        NoteCase{"no_stain_in_wall_mode_is_fine", 5, WallShape, {}},
        NoteCase{"shape_that_is_no_choice", 8, WallShape,
                 {"Its recorded shape \"Coccus\" is no shape choice, so no shape choice matches it: the reference "
                  "files must record one of the shape choices; see the reference guide, " VELMORAN_REFERENCE_GUIDE_PLACE "."}},
        NoteCase{"no_growth", 8, StainShapeGrowth,
                 {"Its recorded shape \"Coccus\" is no shape choice, so no shape choice matches it: the reference "
                  "files must record one of the shape choices; see the reference guide, " VELMORAN_REFERENCE_GUIDE_PLACE ".",
                  "No growth requirement is recorded, so no growth choice matches it: Options > Identification > "
                  "Stain + shape leaves growth out."}},
        NoteCase{"neither_stain_nor_wall", 11, StainShape,
                 {"No Gram stain is recorded, so no stain choice matches it: see the reference guide, "
                  VELMORAN_REFERENCE_GUIDE_PLACE " for how it is recorded."}},
        NoteCase{"no_wall", 11, WallShapeGrowth,
                 {"No cell wall is recorded, so no cell wall choice matches it: see the reference guide, "
                  VELMORAN_REFERENCE_GUIDE_PLACE " for how it is recorded."}},
        NoteCase{"every_mode_can_match", 1, WallShapeGrowth, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ExplainFixture, FullMatchesAreTheMostLikelyCauseForEveryChoice)
{
    // A cause whose name the substitution empties (E. coli here) is named
    // nowhere, so it is never a most likely cause.
    const std::string codes = "5x2x3xx-xx1";
    // A hidden list reads as the blank entry (the search's own tests show it).
    for (const std::optional<std::string_view> condition :
         {std::optional<std::string_view>(" "), std::optional<std::string_view>("Newborn")}) {
        // Mode 0 compares nothing, and the explanation and the search must agree there as well.
        for (int mode = 0; mode <= 5; ++mode) {
            // Each mode runs through every combination of the captions, those it ignores included,
            // so a feature that wrongly influences one of the two answers shows up.
            for (const std::string_view stain : StainCaptions)
                for (const std::string_view wall : WallCaptions)
                    for (const std::string_view shape : ShapeCaptions)
                        for (const std::string_view growth : GrowthCaptions) {
                            const FeatureSelection selected{std::string(stain), std::string(wall), std::string(shape),
                                                            std::string(growth)};
                            const Explanation explanation = explain(codes, condition, selected, mode);
                            ASSERT_EQ(mostLikelyCauseText(explanation), mostLikely(codes, condition, selected, mode))
                                << "mode " << mode << ", " << stain << ", " << wall << ", " << shape << ", " << growth;
                            // Exactly one of the two lists is filled. This holds because the row
                            // has candidates; with none, both would be empty.
                            ASSERT_EQ(explanation.matches.empty(), !explanation.nearest.empty());
                        }
        }
    }
}

// An infection of the whole table, codes[k - 1] the code of bacterium k.
TInfection infectionRow(const std::string& name, const std::string& codes)
{
    TInfection infection;
    // Pads to 40 characters: Cystitis gets 32 blanks. The subtraction is unsigned, so a name may
    // have at most 40 characters.
    infection.Name = name + std::string(40 - name.size(), ' ');
    for (std::size_t k = 0; k < codes.size(); ++k)
        infection.Codes[static_cast<int>(k) + 1] = codes[k];
    return infection;
}

TEST_F(ExplainFixture, WithoutAMatchTheBacteriaThatMatchElsewhereAreNamed)
{
    bacterias_[12] = {"Klebsiella oxytoca", "Gram-negative", "Rod", "Thin + membrane", "Facultative anaerobe"};
    // E. coli plain in Cystitis (twice, in two scenarios) and with a label in
    // Pneumonia; P. aeruginosa plain in Pneumonia; B. fragilis "Uncommon" in
    // Cystitis; K. oxytoca nowhere.
    const TInfections infections = {infectionRow("Cystitis", "x--1"), infectionRow("Pneumonia", "2-x"),
                                    infectionRow("Cystitis", "x")};
    // S. aureus and C. jejuni, marked Gram-negative rods: no match.
    const SearchQuery query{&row("-x---x"), " ", marked("Gram-negative", "Rod"), StainShape};
    // Passing the table of infections turns on the search for matches elsewhere. The expected
    // lines show its rules: Cystitis occurs twice and is named once, a label such as
    // Hospital-acquired does not count as uncommon, and code 1 does.
    const Explanation explanation = Explain(query, bacterias_, suppls_, &infections);
    ASSERT_TRUE(explanation.matches.empty());
    const std::vector<std::string> lines = explanationLines(explanation);
    const std::vector<std::string> elsewhere(lines.begin() + 3, lines.begin() + 7);
    EXPECT_EQ(elsewhere,
              (std::vector<std::string>{
                  "Elsewhere: Escherichia coli matches; it is listed under Cystitis and Pneumonia.",
                  "Elsewhere: Pseudomonas aeruginosa matches; it is listed under Pneumonia.",
                  "Elsewhere: Bacteroides fragilis matches; it is listed as uncommon under Cystitis.",
                  "Elsewhere: Klebsiella oxytoca matches; no infection lists it."}))
        << ::testing::PrintToString(lines);

    // Not without the table, and not when a candidate matches.
    EXPECT_TRUE(Explain(query, bacterias_, suppls_).elsewhere.empty());
    // This call overwrites row_, to which query points as well, so query must not be used again
    // after it.
    const SearchQuery matching{&row("x"), " ", marked("Gram-negative", "Rod"), StainShape};
    EXPECT_TRUE(Explain(matching, bacterias_, suppls_, &infections).elsewhere.empty());

    // Past five bacteria, the rest share a line; an infection without
    // candidates names them too.
    for (int k = 13; k <= 15; ++k)
        bacterias_[k] = {"Rod " + std::to_string(k), "Gram-negative", "Rod", "Thin + membrane", "Aerobical"};
    // Seven bacteria are Gram-negative rods now: 1, 3, 4, 12, 13, 14 and 15. Five get a line each,
    // 14 and 15 share the last, and the opening sentence makes seven lines. No Nearest line
    // appears, as there is no candidate to measure.
    const SearchQuery noCause{&row(""), std::nullopt, marked("Gram-negative", "Rod"), StainShape};
    const std::vector<std::string> many = explanationLines(Explain(noCause, bacterias_, suppls_, &infections));
    ASSERT_EQ(many.size(), 7u) << ::testing::PrintToString(many);
    EXPECT_EQ(many[0], "There is no candidate to compare: the infection lists no cause.");
    EXPECT_EQ(many[5], "Elsewhere: Rod 13 matches; no infection lists it.");
    EXPECT_EQ(many[6], "Elsewhere, 2 more match: Rod 14 and Rod 15.");
}

TEST_F(ExplainFixture, NothingToExplain)
{
    // No row and a row without causes are separate results: the first says that nothing is chosen,
    // the second that there is nothing to compare.
    const Explanation none = Explain(nullptr, " ", marked("Gram-negative", "Rod"), StainShape, bacterias_, suppls_);
    EXPECT_EQ(explanationLines(none), std::vector<std::string>{"No infection is chosen."});
    const Explanation noCause = explain("", " ", marked("Gram-negative", "Rod"));
    EXPECT_EQ(explanationLines(noCause),
              std::vector<std::string>{"There is no candidate to compare: the infection lists no cause."});
    EXPECT_EQ(mostLikelyCauseText(noCause), "???");
}

TEST(ExplainTexts, MarkedFeaturesFollowTheMode)
{
    // The texts go in the order stain or cell wall, shape, growth, and a feature the mode ignores
    // is left out although it is marked.
    const FeatureSelection selected{"Gram-positive", "Thick", "Chain", "Aerobical"};
    EXPECT_EQ(markedFeaturesText(StainShape, selected), "stain Gram-positive, shape Chain");
    EXPECT_EQ(markedFeaturesText(StainShapeGrowth, selected), "stain Gram-positive, shape Chain, growth Aerobical");
    EXPECT_EQ(markedFeaturesText(WallShape, selected), "cell wall Thick, shape Chain");
    EXPECT_EQ(markedFeaturesText(WallShapeGrowth, selected), "cell wall Thick, shape Chain, growth Aerobical");
    EXPECT_EQ(markedFeaturesText(0, selected), "none compared");
}
