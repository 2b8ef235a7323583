// What the main window decides, whichever toolkit draws it.
//
// The Qt window (app/) and the native Windows window (win32/) hold the same
// state and answer the user in the same way: the reference tables, the
// scenario, infection and condition lists, the feature items, the
// identification mode, the last answer and whether it still fits the
// choices, and what a failed load leaves the user with. WindowLogic keeps
// all of it; a front end tells it what the user did and maps its state onto
// the controls. Standard library only.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "checks/check.h"
#include "data/read_data.h"
#include "data/tables.h"
#include "ident/explain.h"
#include "ident/lists.h"
#include "ident/search.h"

namespace velmoran {

// Which feature groups a mode shows. The shape group shows in every mode;
// the stain and cell-wall groups share one place, so exactly one shows.
struct GroupVisibility {
    bool stain = true;
    bool wall = false;
    bool shape = true;
    bool growth = false;
    bool operator==(const GroupVisibility&) const = default;
};
GroupVisibility visibleGroups(int mode);

// The check marks of the four Options > Identification items, 1 to 4.
std::array<bool, 4> modeCheckMarks(int mode);

// A load that stopped at an error: the error itself, the folder the files
// were looked for in, and whether none of the three files was there.
struct LoadProblem {
    LoadError error;
    std::filesystem::path folder;
    bool noFilesAtAll = false;
};

class WindowLogic {
public:
    WindowLogic();

    // --- start-up ---

    // Clears the tables, sets mode 1 and loads the three files from `folder`.
    // On an error the tables keep what was loaded, the problem is kept for
    // loadProblem(), and the error is thrown on for the error box; the
    // window then opens with unfilled lists, as after any failed start-up step.
    // Either way the checks of the reference files run on what was loaded,
    // and their errors are kept for answerProblems(); with Checks::Later they
    // wait for checkLoadedFiles(), which a window calls once it has shown.
    enum class Checks { Now, Later };
    void load(const std::filesystem::path& folder, Checks checks = Checks::Now);
    // Runs the checks on the files the last load read; the second call and
    // later ones do nothing.
    void checkLoadedFiles();
    bool loadedFilesChecked() const { return checked_; }
    // The infections of the chosen scenario, the first one chosen.
    void fillInfections();
    // The conditions of the chosen infection, the blank entry chosen; with no
    // labels the list is hidden and keeps its entries and choice.
    void fillConditions();

    // --- what the user does ---

    void pickScenario(int index);
    void pickInfection(int index);
    // The infection list's choice moved without a pick of the user's (the
    // list's own selecting, or a test's): that entry is chosen, and the
    // condition list stays as it is, as no pick refilled it.
    void selectInfection(int index);
    void pickCondition(int index);
    void selectFeature(Feature group, int item);
    void chooseMode(int mode);
    // Runs the search on the current choices and remembers what it answered.
    SearchResult search();

    // --- state, for the front end to show ---

    const TBacterias& bacterias() const { return bacterias_; }
    const TInfections& infections() const { return infections_; }
    const TSuppls& suppls() const { return suppls_; }

    int scenario() const { return scenario_; }
    const std::vector<InfectionEntry>& infectionEntries() const { return infectionEntries_; }
    int infectionIndex() const { return infectionIndex_; }  // -1: nothing chosen
    const std::vector<std::string>& conditionEntries() const { return conditionEntries_; }
    int conditionIndex() const { return conditionIndex_; }  // -1: nothing chosen
    bool conditionsVisible() const { return conditionsVisible_; }

    int mode() const { return mode_; }
    int featureItem(Feature group) const;
    FeatureSelection selectedFeatures() const;

    // The row the infection list's choice stands for, nullptr when none.
    const TInfection* chosenInfection() const;
    // The condition list's text; std::nullopt while the list is hidden, which
    // counts as its blank entry.
    std::optional<std::string> chosenCondition() const;
    // Everything a search reads; two searches on equal inputs answer alike.
    SearchQuery inputs() const;

    // A search has answered, and an input it read has changed since: the
    // answer on screen belongs to earlier choices.
    bool answerIsStale() const;
    const std::optional<SearchQuery>& answeredInputs() const { return answered_; }

    const std::optional<LoadProblem>& loadProblem() const { return loadProblem_; }
    // The errors the checks found in what was loaded: each changes an
    // answer, a list or what was loaded, though loading went on. A problem
    // the load stopped at is the load problem's, not one of these.
    const std::vector<check::Diagnostic>& answerProblems() const { return answerProblems_; }
    // The folder the files were read from, absolute.
    const std::filesystem::path& folder() const { return folder_; }

private:
    TBacterias bacterias_;
    TInfections infections_;
    TSuppls suppls_;

    int scenario_ = 0;
    std::vector<InfectionEntry> infectionEntries_;
    int infectionIndex_ = -1;
    std::vector<std::string> conditionEntries_;
    int conditionIndex_ = -1;
    bool conditionsVisible_ = true;

    int mode_ = StainShape;
    std::array<int, 4> featureItems_;

    std::optional<SearchQuery> answered_;
    std::optional<LoadProblem> loadProblem_;
    ReadFileBytes readBytes_;  // what the load read, until the checks have read it
    std::vector<check::Diagnostic> answerProblems_;
    bool checked_ = false;
    std::filesystem::path folder_;
};

// --- texts of the boxes and notices ---

// A box's texts, UTF-8; line breaks are LF unless a text says otherwise.
struct BoxTexts {
    std::string title;
    std::string text;
    std::string informativeText;
    bool operator==(const BoxTexts&) const = default;
};

// Where the program's own reference files are, to tell a user who started
// it elsewhere: "/usr/share/velmoran", or the folder of velmoran.exe.
struct StartAdvice {
    std::string bundledFolder;
    // Whether an installed menu entry starts the program there (the Debian
    // package's does; the Windows zip has none).
    bool menuEntryStartsThere = false;
    // Whether the program was started from inside its zip file, which
    // Windows opens in a temporary folder holding the program alone: the
    // advice is then to extract all files first.
    bool startedFromZip = false;
};

// The error box: titled after the program file, the error's message with a
// full stop and the two lines on OK and Abort; a reference file's error adds
// its file and line and, when a file is missing, how to start the program
// where its files are.
BoxTexts errorBoxTexts(const std::exception& error, const std::string& programName, const StartAdvice& advice);

// The About box. Its text keeps the CR LF line breaks it is written with.
inline constexpr std::string_view AboutTitle = "About \"Velmoran\"";
inline constexpr std::string_view AboutText =
    "Basic bacterial identification.\r\n\r\nVersion 1.0, released 15 December 2026";
BoxTexts aboutBoxTexts();

// The exit status when the user aborts the program from an error box: a
// failure, not a success.
inline constexpr int AbortedExitStatus = 3;

// What a failed load leaves the user with, for a notice that stays in the
// window: which file was not read or read only in part, what is missing
// because of it, and the file and line; with no files at all, where the
// program looked and how to start it on the bundled files.
std::string loadNotice(const LoadProblem& problem, const StartAdvice& advice);

// The notice of the checks' errors is velmoran-identify's refusal too.
using check::answerProblemsNotice;
using check::ProblemsQuoted;

// The window's notice after loading: the load notice and the checks' notice,
// whichever there are; empty when there is neither.
std::string referenceNotice(const WindowLogic& logic, const StartAdvice& advice);

// Shown beside an answer whose inputs changed after the search.
inline constexpr std::string_view StaleAnswerNote = "Changed since the last search: press Search";

}  // namespace velmoran
