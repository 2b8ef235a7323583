// A practice case: an organism drawn from the reference files as a
// laboratory meets one, for a student to identify from the syndrome, the
// smear and the tests they order.
//
// The draws, in this order, each from the case's generator (case_code.h):
// - the condition, where the infection offers any: one of the blank entry
//   ("no particular condition") and the labels, alike;
// - the organism, among the infection's named causes, a common cause
//   weighing CommonCauseWeight against an uncommon one's 1: the prior the
//   identification starts from;
// - the smear: for the stain, the shape and the growth in that order, one
//   number; below FeatureMisreadRate the feature is misread, and a second
//   number picks another of its captions, alike. A feature the organism's
//   record leaves empty is reported as not seen, and never misread;
// - one number for each test of tests.txt, in the file's order: the result
//   is positive when the number is below the share positiveShare states for
//   the organism's cell. A "?" cell, and a bench result of an organism not
//   grown in culture (resultNeedsGrowth), is "not done for this organism":
//   the laboratory cannot report it for this isolate.
// Every test takes its number whether or not it gives a result, so that one
// cell changed in tests.txt changes no other result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/lab_tests.h"
#include "data/tables.h"
#include "ident/explain.h"
#include "ident/results.h"
#include "ident/test_words.h"
#include "practice/case_code.h"

namespace velmoran::practice {

// The reference files a case is drawn from, and their fingerprint.
struct ReferenceTables {
    const TBacterias& bacterias;
    const TInfections& infections;
    const TSuppls& suppls;
    const TLabTests& tests;
    unsigned fingerprint = 0;
};

// The infections a code can name: one row for each distinct name, the
// first in file order, as the command line chooses them.
std::vector<const TInfection*> namedInfections(const TInfections& infections);
// How many named causes an infection lists.
std::size_t namedCauseCount(const TInfection& row, const ReferenceTables& files);
// The places, among namedInfections, of those with two or more named
// causes: what "any infection" draws from.
std::vector<unsigned> drawableInfections(const ReferenceTables& files);

enum class DrawnResult { Positive, Negative, NotDone };

struct PracticeCase {
    CaseCode code;
    const TInfection* row = nullptr;
    std::optional<std::string> condition;  // std::nullopt: none offered, or the blank entry drawn
    int mode = 1;                           // StainShape, or StainShapeGrowth where the code says so
    int bacterium = 0;                      // its number in the bacteria table
    std::string organism;                   // as the possible causes name it
    bool common = true;
    FeatureSelection smear;                 // as the smear report gives it; empty: not seen
    std::vector<Feature> misread;           // the features reported other than recorded
    std::vector<DrawnResult> results;       // by test, hidden from the student
};

// Throws CodeError for a code made on other reference files, or one whose
// infection these files do not hold.
PracticeCase drawCase(const CaseCode& code, const ReferenceTables& files);

// A class set: `count` codes for different cases, for the infection at
// `infection` among namedInfections or, without one, each for one drawn
// from drawableInfections; the same `seed` gives the same set.
std::vector<CaseCode> newCodes(const ReferenceTables& files, std::optional<unsigned> infection, bool growth,
                               std::size_t count, std::uint64_t seed);

// What the student starts from: the case's infection, condition and smear,
// as the window would search them.
Explanation startOf(const PracticeCase& drawn, const ReferenceTables& files);
// The organism's place among the explanation's candidates.
std::size_t organismCandidate(const PracticeCase& drawn, const Explanation& explanation);

// The organism's result for a test, as a recorded result; std::nullopt when
// it is not done for this organism.
std::optional<bool> resultOf(const PracticeCase& drawn, std::size_t test);
// Whether a drawn result is the rarer one of the organism's cell.
bool isAtypical(const PracticeCase& drawn, const TLabTests& tests, std::size_t test);

// --- texts ---

// "Gram-negative rods", "Gram-positive cocci in chains", "no stain reported"
// for a smear that shows neither.
std::string smearText(const FeatureSelection& smear);
// The case as a clinician receives it: "Urogenital infections: Cystitis
// (lower UTI). Gram stain: Gram-negative rods." with the condition where one
// was drawn ("Condition: Newborn.") and the growth where the code gives it.
std::string caseText(const PracticeCase& drawn);
// "positive", "negative", "not done for this organism".
std::string drawnResultWord(DrawnResult result);

}  // namespace velmoran::practice
