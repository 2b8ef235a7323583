/*
 * Draws a whole practice case out of a code and the reference tables, and words it for the reader.
 * drawCase checks the code, then draws the condition, the organism, the smear and the test results
 * from one Generator, so adding, dropping or moving a draw changes the cases that existing codes
 * give. newCodes goes the other way and makes codes for infections worth drawing. The later
 * functions work on the finished PracticeCase: startOf explains it from the smear as reported,
 * misreadings included, and organismCandidate finds the drawn organism in that explanation.
 */
#include "practice/practice_case.h"

#include <algorithm>
#include <set>

#include "data/captions.h"
#include "data/lines.h"
#include "ident/identify.h"
#include "ident/lists.h"
#include "ident/search.h"

namespace velmoran::practice {

namespace {

// The features a smear report can give, in the order they are drawn.
constexpr std::array<Feature, 3> ReportedFeatures = {Feature::Stain, Feature::Shape, Feature::Growth};

std::string& smearValue(FeatureSelection& smear, Feature feature)
{
    switch (feature) {
    case Feature::Stain: return smear.stain;
    case Feature::Wall: return smear.wall;
    case Feature::Shape: return smear.shape;
    case Feature::Growth: break;
    }
    return smear.growth;
}

// Where `misread` holds, another caption of the feature, alike.
std::string drawnFeature(Generator& generator, Feature feature, const std::string& recorded, bool& misread)
{
    // This number is drawn even when nothing is recorded, so an empty record takes one draw, as a
    // correct reading does; only a misreading takes a second.
    const bool readWrongly = generator.uniform() < FeatureMisreadRate;
    misread = readWrongly && !recorded.empty();
    if (!misread)
        return recorded;
    std::vector<std::string_view> others;
    for (const std::string_view caption : captionsOf(feature)) {
        if (caption != recorded)
            others.push_back(caption);
    }
    return std::string(others[generator.below(others.size())]);
}

std::optional<std::string> drawnCondition(Generator& generator, const TInfection& row, const TSuppls& suppls)
{
    const std::optional<std::vector<std::string>> offered = ShowConditions(&row, suppls);
    if (!offered)
        return std::nullopt;
    // Entry 0 stands for no condition: with three entries, a draw of 0.2 gives index 0 and no
    // condition, 0.5 gives the second entry. An infection that offers no list takes no draw.
    const std::size_t chosen = generator.below(offered->size());
    return chosen == 0 ? std::nullopt : std::optional((*offered)[chosen]);
}

Explanation causesOf(const TInfection& row, const std::optional<std::string>& condition,
                     const ReferenceTables& files)
{
    const std::optional<std::string_view> chosen
        = condition ? std::optional<std::string_view>(*condition) : std::nullopt;
    return Explain(&row, chosen, FeatureSelection{}, StainShape, files.bacterias, files.suppls);
}

// Returns a reference into causes, which must outlive it. weighted picks a place in weights, which
// runs parallel to named, and named leads back to the candidate; there must be at least one named
// candidate.
const CandidateExplanation& drawnOrganism(Generator& generator, const Explanation& causes)
{
    const std::vector<std::size_t> named = namedCandidates(causes);
    std::vector<double> weights;
    for (const std::size_t i : named)
        weights.push_back(causes.candidates[i].common ? CommonCauseWeight : 1.0);
    return causes.candidates[named[generator.weighted(weights)]];
}

void drawSmear(Generator& generator, const TBacteria& record, PracticeCase& drawn)
{
    for (const Feature feature : ReportedFeatures) {
        bool misread = false;
        const std::string value = drawnFeature(generator, feature, recordedValue(record, feature), misread);
        // Growth has been drawn by now in either mode, so the mode does not change how many draws
        // come before the results. A growth that is not reported stays out of misread as well.
        if (feature == Feature::Growth && drawn.mode != StainShapeGrowth)
            continue;
        smearValue(drawn.smear, feature) = value;
        if (misread)
            drawn.misread.push_back(feature);
    }
}

void drawResults(Generator& generator, const TBacteria& record, int bacterium, const TLabTests& tests,
                 PracticeCase& drawn)
{
    // The last growth caption is taken to mean an organism that cannot be cultured, so the order
    // of GrowthCaptions matters here.
    const bool notCulturable = record.Growth == GrowthCaptions.back();
    for (const TLabTest& test : tests) {
        // Drawn before anything is looked up, so each test uses up one number whether it is done
        // or not. With a share of 0.9, 0.85 gives positive and 0.95 negative; a share of 1 is sure
        // to be positive, as uniform stays below 1.
        const double number = generator.uniform();
        const char code = test.resultFor(bacterium);
        const std::optional<double> share = positiveShare(code);
        if (!share || (notCulturable && resultNeedsGrowth(test, code)))
            drawn.results.push_back(DrawnResult::NotDone);
        else
            drawn.results.push_back(number < *share ? DrawnResult::Positive : DrawnResult::Negative);
    }
}

std::string_view shapeWords(std::string_view shape)
{
    constexpr std::array<std::pair<std::string_view, std::string_view>, 6> words = {{
        {"Rod", "rods"},
        {"Sphere", "cocci"},
        {"Clump", "cocci in clumps"},
        {"Chain", "cocci in chains"},
        {"Spindle", "spindle-shaped rods"},
        {"Cord", "rods in cords"},
    }};
    for (const auto& [caption, text] : words) {
        if (shape == caption)
            return text;
    }
    return shape;
}

}  // namespace

std::vector<const TInfection*> namedInfections(const TInfections& infections)
{
    std::vector<const TInfection*> rows;
    std::set<std::string_view> seen;
    for (const TInfection& row : infections) {
        const std::string_view name = trimmed(row.Name);
        // A name's first row wins: rows A, B, A, C give A place 0, B 1 and C 2. These places are
        // the infection numbers in codes, and the pointers lead into infections, which must
        // outlive them.
        if (!name.empty() && seen.insert(name).second)
            rows.push_back(&row);
    }
    return rows;
}

std::size_t namedCauseCount(const TInfection& row, const ReferenceTables& files)
{
    return namedCandidates(causesOf(row, std::nullopt, files)).size();
}

std::vector<unsigned> drawableInfections(const ReferenceTables& files)
{
    const std::vector<const TInfection*> rows = namedInfections(files.infections);
    std::vector<unsigned> drawable;
    // Stops at 256 because a code has eight bits for the infection. The number kept is the place
    // among all named infections, not in this shorter list. With fewer than two named causes there
    // would be nothing to tell apart.
    for (std::size_t i = 0; i < rows.size() && i < MaxInfections; ++i) {
        if (namedCauseCount(*rows[i], files) >= 2)
            drawable.push_back(static_cast<unsigned>(i));
    }
    return drawable;
}

PracticeCase drawCase(const CaseCode& code, const ReferenceTables& files)
{
    if (code.fingerprint != files.fingerprint)
        throw CodeError("this code was made on other reference files");
    const std::vector<const TInfection*> rows = namedInfections(files.infections);
    // The bound is tested before the row is used. One named cause is enough here, though
    // drawableInfections asks for two.
    if (code.infection >= rows.size() || namedCauseCount(*rows[code.infection], files) == 0)
        throw CodeError("this code names an infection with no named cause in these reference files");

    PracticeCase drawn;
    drawn.code = code;
    // Points into files.infections, so the reference tables must outlive the case.
    drawn.row = rows[code.infection];
    drawn.mode = code.growth ? StainShapeGrowth : StainShape;
    Generator generator = caseGenerator(code);
    drawn.condition = drawnCondition(generator, *drawn.row, files.suppls);
    const Explanation causes = causesOf(*drawn.row, drawn.condition, files);
    const CandidateExplanation& organism = drawnOrganism(generator, causes);
    drawn.bacterium = organism.bacterium;
    drawn.organism = organism.name;
    drawn.common = organism.common;
    const TBacteria& record = files.bacterias[drawn.bacterium];
    drawSmear(generator, record, drawn);
    drawResults(generator, record, drawn.bacterium, files.tests, drawn);
    return drawn;
}

std::vector<CaseCode> newCodes(const ReferenceTables& files, std::optional<unsigned> infection, bool growth,
                               std::size_t count, std::uint64_t seed)
{
    const std::vector<unsigned> drawable = drawableInfections(files);
    if (!infection && drawable.empty())
        return {};
    Generator generator(seed);
    std::vector<CaseCode> codes;
    // A set asks for different cases; past the seeds an infection has, it
    // would only repeat them.
    for (std::size_t tries = 0; codes.size() < count && tries < 4 * count + 64; ++tries) {
        // The limit on tries, 104 for a count of 10, ends the loop when new seeds run short, so
        // fewer codes than count can come back.
        CaseCode code;
        code.fingerprint = files.fingerprint;
        code.growth = growth;
        code.infection = infection ? *infection : drawable[generator.below(drawable.size())];
        // Keeps the top 21 bits, by a shift of 43, so the seed fits its field and comes back
        // unchanged through codeText and parseCode.
        code.seed = static_cast<std::uint32_t>(generator.next() >> (64 - SeedBits));
        if (std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    }
    return codes;
}

Explanation startOf(const PracticeCase& drawn, const ReferenceTables& files)
{
    const std::optional<std::string_view> condition
        = drawn.condition ? std::optional<std::string_view>(*drawn.condition) : std::nullopt;
    return Explain(drawn.row, condition, drawn.smear, drawn.mode, files.bacterias, files.suppls);
}

std::size_t organismCandidate(const PracticeCase& drawn, const Explanation& explanation)
{
    for (std::size_t i = 0; i < explanation.candidates.size(); ++i) {
        const CandidateExplanation& candidate = explanation.candidates[i];
        if (candidate.bacterium == drawn.bacterium && !candidate.name.empty())
            return i;
    }
    return explanation.candidates.size();  // cannot happen: the organism was drawn among them
}

std::optional<bool> resultOf(const PracticeCase& drawn, std::size_t test)
{
    switch (drawn.results.at(test)) {
    case DrawnResult::Positive: return true;
    case DrawnResult::Negative: return false;
    case DrawnResult::NotDone: break;
    }
    return std::nullopt;
}

bool isAtypical(const PracticeCase& drawn, const TLabTests& tests, std::size_t test)
{
    const std::optional<bool> result = resultOf(drawn, test);
    const std::optional<double> share = positiveShare(tests.at(test).resultFor(drawn.bacterium));
    // Compares the chance of the result that was drawn: at a share of 0.9 a negative has 0.1 and
    // is atypical, a positive has 0.9 and is not. At exactly 0.5 neither is, and a test not done
    // never is.
    return result && share && (*result ? *share : 1 - *share) < 0.5;
}

std::string smearText(const FeatureSelection& smear)
{
    const std::string shape(shapeWords(smear.shape));
    // Both empty is asked first. Rod without a stain reads "rods, no Gram reaction"; a stain
    // without a shape is followed by the word bacteria.
    if (smear.stain.empty() && shape.empty())
        return "no bacteria reported";
    if (smear.stain.empty())
        return shape + ", no Gram reaction";
    return smear.stain + " " + (shape.empty() ? std::string("bacteria") : shape);
}

std::string caseText(const PracticeCase& drawn)
{
    std::string text = drawn.row->Scenario + ": " + std::string(trimmed(drawn.row->Name)) + ".";
    if (drawn.condition)
        text += " Condition: " + *drawn.condition + ".";
    text += " Gram stain: " + smearText(drawn.smear) + ".";
    if (drawn.mode == StainShapeGrowth)
        text += " Growth: " + (drawn.smear.growth.empty() ? std::string("not reported") : drawn.smear.growth) + ".";
    return text;
}

std::string drawnResultWord(DrawnResult result)
{
    switch (result) {
    case DrawnResult::Positive: return "positive";
    case DrawnResult::Negative: return "negative";
    case DrawnResult::NotDone: break;
    }
    return "not done for this organism";
}

}  // namespace velmoran::practice
