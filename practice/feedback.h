// What a teacher marks on a worked practice case: the answer, the results
// that misled, what each ordered test told when it was ordered, and the path
// the identification itself takes from the same start.
//
// The laboratory's time is a stated figure per tier: a test waits for the
// result of the one before it, as the next choice depends on it, so a path's
// time is the sum of its tests'. A test not done for this organism costs no
// time: the laboratory says so at once.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ident/identify.h"
#include "practice/practice_case.h"

namespace velmoran::practice {

// Hours of laboratory time by tier (tests.txt): 1 read off the plate
// already grown, 2 a spot test in minutes, 3 overnight, 4 days or a
// reference laboratory; a test without a tier counts a day.
inline constexpr std::array<double, 5> HoursByTier = {24.0, 0.0, 0.25, 18.0, 72.0};
double hoursOf(int tier);

// An ordered test expected to tell less than this many bits about which
// candidate it is told nothing worth its cost: one that cannot split the
// candidates still in play.
inline constexpr double ToldNothingBits = 0.01;

// The engine's path ends after this many tests, at the latest.
inline constexpr std::size_t EnginePathCap = 12;

struct OrderedTest {
    std::size_t test = 0;
    DrawnResult result = DrawnResult::NotDone;
    int tier = NoTier;
    double information = 0;  // expected, in bits, when it was ordered
    bool toldNothing = false;
};

enum class PathEnd { Identified, NoTestProposed, Hazard, Cap };

struct EnginePath {
    std::vector<OrderedTest> steps;
    PathEnd end = PathEnd::NoTestProposed;
    double hours = 0;
    Identification last;  // after its last step
};

// The tests in the order given, each with what it was expected to tell
// after the results of those before it, and their laboratory time.
std::vector<OrderedTest> orderedTests(const PracticeCase& drawn, const ReferenceTables& files,
                                      const Explanation& start, const std::vector<std::size_t>& tests);
double hoursOf(const std::vector<OrderedTest>& tests);
// The identification's own path from the start: again and again the first
// proposed test (passing over one the laboratory has said is not done),
// with its drawn result, until the verdict is identified, no test is
// proposed, or EnginePathCap tests.
EnginePath enginePath(const PracticeCase& drawn, const ReferenceTables& files, const Explanation& start);
// The recorded results the tests gave, in their order.
RecordedResults recordedFrom(const std::vector<OrderedTest>& tests);

struct Feedback {
    bool right = false;
    std::vector<std::size_t> atypical;  // drawn results the rarer of the organism's cell, in tests.txt's order
    std::vector<OrderedTest> ordered;
    double hours = 0;
    EnginePath engine;
    Identification atEnd;  // after the student's results
    // What the identification gives the student's answer after the
    // student's results; std::nullopt for "not in the list".
    std::optional<double> answerProbability;
};

// `answer` is a candidate of `startOf(drawn)`, or std::nullopt for "not in
// the list".
Feedback feedbackOn(const PracticeCase& drawn, const ReferenceTables& files, const std::vector<std::size_t>& tests,
                    std::optional<std::size_t> answer);

// --- texts ---

// "no extra time", "15 min", "18 h", "3.8 days".
std::string durationText(double hours);
// "1. Oxidase (tier 2): positive, 0.92 bits" and " (told nothing)".
std::string orderedTestText(const TLabTests& tests, std::size_t number, const OrderedTest& ordered);
// How the engine's path ended: "identified", ...
std::string pathEndText(PathEnd end);
// The answer key: the code, the case, the organism, the smear against its
// record, every result (the atypical ones marked) and the engine's path.
std::vector<std::string> keyLines(const PracticeCase& drawn, const ReferenceTables& files);
// The feedback: right or wrong and the organism, the atypical results and
// misread smear, the student's tests and the engine's, and the probability
// of the answer.
std::vector<std::string> feedbackLines(const PracticeCase& drawn, const ReferenceTables& files,
                                       const Feedback& feedback, std::optional<std::size_t> answer);

}  // namespace velmoran::practice
