// The words every text about tests.txt shares: a test's name inside a
// sentence, a result, the recorded results, candidates by name, and what
// the Candidates window says about the file itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/lab_tests.h"
#include "ident/explain.h"
#include "ident/results.h"

namespace velmoran {

// Between a test's result and where it leaves the candidates.
inline constexpr std::string_view Arrow = "\xE2\x86\x92";  // U+2192, rightwards arrow

// "positive" or "negative".
std::string resultWord(bool positive);
// A test's name inside a sentence: "Catalase" becomes "catalase", while
// "CAMP", "H2S production", "X factor requirement" and names after a person
// ("Voges–Proskauer", "Lancefield group A antigen") stay as written.
std::string testInSentence(std::string_view name);
// "catalase negative, bacitracin positive"
std::string recordedResultsText(const TLabTests& tests, const RecordedResults& recorded);
// "Klebsiella pneumoniae (uncommon)".
std::string candidateLabel(const Explanation& explanation, std::size_t candidate);
// "Klebsiella pneumoniae (uncommon), Haemophilus influenzae", or "none".
std::string candidateNames(const Explanation& explanation, const std::vector<std::size_t>& candidates);

// What the Candidates window says about tests.txt: where to put it when it
// is missing, or which lines were left out; empty when all is well.
std::string labTestsNotice(const LabTestsFile& file, std::string_view folder);

}  // namespace velmoran
