/*
 * Keeps what a search produced so that both the Candidates answer and the summary can be built
 * from it later. searched() stores the query, scenario text and explanation and switches the
 * recorded results to that case; record() then adds to them. candidatesAnswer() loads tests.txt
 * through labTests(), while the const caseSummary() and summaryFiles() only look at what is loaded
 * already, so they know of further tests only once one of those two has run. The free functions at
 * the end put together sentences for the status bar and boxes.
 */
#include "window/case_session.h"

#include "data/captions.h"
#include "data/read_data.h"

namespace velmoran {

namespace {

std::string printerName(std::string_view printer)
{
    return printer.empty() ? std::string("the printer") : std::string(printer);
}


// "Mycobacterium tuberculosis, under Pulmonary tuberculosis".
std::string whereItMatches(const ElsewhereMatch& match)
{
    // Holds at most two entries. With both lists filled the text reads "X, under A and as uncommon
    // under B".
    std::vector<std::string> places;
    if (!match.infections.empty())
        places.push_back("under " + listedWithAnd(match.infections));
    if (!match.uncommonIn.empty())
        places.push_back("as uncommon under " + listedWithAnd(match.uncommonIn));
    if (places.empty())
        places.emplace_back("under no infection");
    return match.name + ", " + joinedWith(places, " and ");
}

// The status bar has room for one; the Candidates window names them all.
constexpr std::size_t ElsewhereNamed = 1;

}  // namespace

CaseSession::CaseSession(const WindowLogic& logic) : logic_(logic) {}

void CaseSession::searched()
{
    // Without an answered query the previous search, its explanation and its results all stay in
    // place.
    const std::optional<SearchQuery>& query = logic_.answeredInputs();
    if (!query)
        return;
    // The cast lets one comparison cover both ends: a negative index would turn into a huge
    // number, fail the bound and give an empty text.
    const auto scenario = static_cast<std::size_t>(logic_.scenario());
    last_ = LastSearch{*query, scenario < ScenarioCaptions.size() ? std::string(ScenarioCaptions[scenario]) : std::string()};
    explanation_ = Explain(*query, logic_.bacterias(), logic_.suppls(), &logic_.infections());
    // record() passes no case along, so this call is what ties later results to the new query.
    recorded_.show(*query);
}

void CaseSession::record(std::size_t test, std::optional<bool> positive)
{
    recorded_.record(test, positive);
}

CandidatesAnswer CaseSession::candidatesAnswer()
{
    const LabTestsFile* tests = last_ ? &labTests() : nullptr;
    return velmoran::candidatesAnswer(caseLine(), last_ ? &explanation_ : nullptr, tests, recorded_, folderText());
}

BoxTexts CaseSession::quitQuestion() const
{
    return {std::string(QuitQuestionTitle), resultsNotTakenText(recorded_.casesNotTaken()), std::string(QuitQuestion)};
}

std::string CaseSession::caseLine() const
{
    return last_ ? velmoran::caseLine(last_->query) : std::string();
}

const LabTestsFile& CaseSession::labTests()
{
    // Whatever the read returns is kept, also a result whose `found` is false, so a tests.txt
    // added later is not noticed by this session.
    if (!labTests_)
        labTests_ = ReadLabTests(logic_.folder(), static_cast<int>(logic_.bacterias().size()));
    return *labTests_;
}

std::string CaseSession::folderText() const
{
    // u8string() gives UTF-8 in char8_t units, which std::string does not accept directly; the
    // iterator pair copies them byte by byte. Normalising first turns "data/../tables" into
    // "tables".
    const std::u8string text = logic_.folder().lexically_normal().make_preferred().u8string();
    return std::string(text.begin(), text.end());
}

std::vector<std::string_view> CaseSession::summaryFiles() const
{
    std::vector<std::string_view> names = {BacteriaFileName, InfectionsFileName, SupplFileName};
    if (labTests_ && labTests_->found)
        names.push_back(LabTestsFileName);
    return names;
}

std::vector<SummaryLine> CaseSession::caseSummary(const std::string& madeAt, const FileStamp& stamp) const
{
    if (!last_)
        return {};
    std::vector<ReferenceFileStamp> files;
    for (const std::string_view name : summaryFiles())
        files.push_back(stamp(name));
    const CaseSummaryInputs inputs{madeAt, last_->scenario, last_->query, folderText(), std::move(files)};
    RecordedTests tests;
    // Stays default while tests.txt is unread; otherwise it points into labTests_, which is not
    // replaced once filled.
    if (labTests_)
        tests = {&labTests_->tests, recorded_.results()};
    return velmoran::caseSummary(inputs, logic_.bacterias(), logic_.suppls(), &logic_.infections(), tests);
}

std::string searchStatusText(const Explanation& explanation)
{
    if (!explanation.matches.empty() || explanation.elsewhere.empty())
        return {};
    std::vector<std::string> named;
    for (std::size_t i = 0; i < explanation.elsewhere.size() && i < ElsewhereNamed; ++i)
        named.push_back(whereItMatches(explanation.elsewhere[i]));
    // With three matches elsewhere the first is named and "and 2 more" follows.
    if (explanation.elsewhere.size() > ElsewhereNamed)
        named.push_back("and " + std::to_string(explanation.elsewhere.size() - ElsewhereNamed) + " more");
    return "Matches elsewhere: " + joinedWith(named, "; ") + "; Ctrl+K for more";
}

std::string resultsNotTakenText(std::size_t cases)
{
    const std::string which = cases == 1 ? "one case" : std::to_string(cases) + " cases";
    return "The results recorded for " + which + " were not copied, saved or printed.";
}

std::string summarySavedText(std::string_view path)
{
    return "Saved to " + std::string(path);
}

std::string summaryPrintedText(std::string_view printer)
{
    return "Case summary sent to " + printerName(printer);
}

std::string summaryNotSavedText(std::string_view path)
{
    return "The case summary could not be written to " + std::string(path) + ".";
}

std::string summaryNotPrintedText(std::string_view printer)
{
    return "The case summary could not be printed on " + printerName(printer) + ".";
}

}  // namespace velmoran
