// How well the reference files and the identification serve the bench,
// measured on the files themselves: each candidate's most typical results
// (its recorded stain, shape and growth, and every test at its likelier
// result; "v", "5" and "?" left out), identified
// - against its infection's candidates (the self-check: does it come out as
//   itself?),
// - against the same candidates without it (leave-one-out: an organism the
//   infection does not list must not be confidently named as another), and
// - with one firm result flipped at a time (one-flip: an atypical strain must
//   not be confidently named as another).
// No condition is chosen; an infection listed under two scenarios counts once.
#pragma once

#include <string>
#include <vector>

#include "data/lab_tests.h"
#include "data/tables.h"
#include "ident/identify.h"

namespace velmoran {

struct EvaluationMiss {
    std::string infection;
    std::string organism;
    std::string best;  // what its typical results were taken for
    double probability = 0;  // of that
    Verdict verdict = Verdict::NotIdentified;
    std::string flipped;  // one-flip: the test whose result was flipped
};

// Profiles named as another organism. "Flagged" means the answer says what
// is wrong: the fit warning, or a result against the organism named, or a
// recorded result its cells do not know.
struct CrossCheck {
    int profiles = 0;
    int identifiedAsAnother = 0;
    int probableAsAnother = 0;
    int probableAsAnotherUnflagged = 0;
    int flagged = 0;                        // of all profiles
    std::vector<EvaluationMiss> confident;  // identified as another, or probable as another unflagged
    // Pairs identified as each other whose files hold no firm difference:
    // no test coded "+" for one and "-" for the other, and no feature apart.
    std::vector<EvaluationMiss> indistinguishable;
};

struct Evaluation {
    int pairs = 0;       // infection and candidate
    int identified = 0;  // identified as themselves
    std::vector<EvaluationMiss> notIdentified;
    CrossCheck leaveOneOut;
    CrossCheck oneFlip;
};

Evaluation evaluateMatrix(const TBacterias& bacterias, const TInfections& infections, const TSuppls& suppls,
                          const TLabTests& tests);

}  // namespace velmoran
