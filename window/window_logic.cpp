#include "window/window_logic.h"

#include <system_error>

#include "data/captions.h"

namespace velmoran {

namespace {

// The items chosen when the window is created: the first of each group, and
// "Facultative anaerobe" for growth.
constexpr std::array<int, 4> InitialFeatureItems = {0, 0, 0, 2};

// Loading stopped the start-up before it filled the lists; the infections
// that were loaded are there all the same.
constexpr std::string_view ListsFilledByScenario =
    "The infection and condition lists stay empty until you choose a scenario in Scenario selection, which "
    "fills them with what was loaded.";

std::size_t groupIndex(Feature group)
{
    return static_cast<std::size_t>(group);
}

bool isValidIndex(int index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

bool hasReferenceFile(const std::filesystem::path& folder, std::string_view name)
{
    std::error_code ignored;
    return std::filesystem::exists(folder / name, ignored);
}

std::filesystem::path absoluteFolder(const std::filesystem::path& folder)
{
    std::error_code ignored;
    std::filesystem::path where = std::filesystem::absolute(folder, ignored).lexically_normal();
    // "/home/u/ref/." becomes "/home/u/ref/": the folder is named without
    // the separator, as a user types it.
    if (!where.has_filename() && where.has_relative_path())
        where = where.parent_path();
    return where.empty() ? folder : where;
}

std::string withFullStop(std::string message)
{
    if (message.empty() || message.back() != '.')
        message += '.';
    return message;
}

std::string fileNameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

std::string adviceText(const StartAdvice& advice)
{
    if (advice.startedFromZip)
        return "Velmoran was started from inside its zip file, which holds the reference files beside it but does "
               "not give them to a program started there. Extract all files first (right-click the zip file, then "
               "\"Extract All\"), and start velmoran.exe in the extracted folder.";
    return std::string("Velmoran reads its reference files from the folder it is started in. Start it ")
        + (advice.menuEntryStartsThere ? "from its menu entry, or " : "") + "in " + advice.bundledFolder
        + " for the bundled files, or in the folder that holds your own files.";
}

std::string placeOf(const LoadError& error)
{
    std::string place = "File: " + error.file();
    if (error.line() > 0)
        place += "\nLine: " + std::to_string(error.line());
    return place;
}

// The position of a reference file in the loading order, 3 for no such file.
int loadingOrder(std::string_view file)
{
    if (file == BacteriaFileName)
        return 0;
    if (file == InfectionsFileName)
        return 1;
    return file == SupplFileName ? 2 : 3;
}

// Whether loading read the place `diagnostic` names: every file before the
// one it stopped at, and that file's lines before the wrong one.
bool wasLoaded(const check::Diagnostic& diagnostic, const std::optional<LoadProblem>& stop)
{
    if (!stop)
        return true;
    const int file = loadingOrder(diagnostic.file);
    const int failed = loadingOrder(fileNameOf(stop->error.file()));
    return file < failed || (file == failed && diagnostic.line > 0 && diagnostic.line < stop->error.line());
}

// The checks' errors in what was loaded, the files named without their
// folder, which the notice names once.
std::vector<check::Diagnostic> answerChangingProblems(ReadFileBytes bytes, const std::optional<LoadProblem>& stop)
{
    if (stop && stop->noFilesAtAll)
        return {};
    // The bytes the load read: a file it did not reach holds no problem the
    // notice names, since it names only what was loaded.
    const auto asRead = [](std::string_view name, std::optional<std::string>& read) {
        const std::string why = read ? "" : "not read";
        return check::ReferenceFile{std::string(name), std::move(read), why, {}};
    };
    check::ReferenceFiles files{asRead(BacteriaFileName, bytes.bacteria), asRead(InfectionsFileName, bytes.infections),
                                asRead(SupplFileName, bytes.suppl)};
    std::vector<check::Diagnostic> problems;
    for (check::Diagnostic& diagnostic : check::checkReferenceFiles(files)) {
        if (check::changesAnswers(diagnostic) && wasLoaded(diagnostic, stop))
            problems.push_back(std::move(diagnostic));
    }
    return problems;
}

// What is missing when loading stopped at `error`: the files are read in the
// order bacteria.txt, infections.txt, suppl.txt, and the first error ends it.
std::string whatIsMissing(const LoadError& error)
{
    const std::string file = fileNameOf(error.file());
    const std::string reason = " (" + error.message() + ")";
    if (file == BacteriaFileName)
        return "bacteria.txt was not read" + reason
            + ", nor were infections.txt and suppl.txt: nothing is loaded, and no infection can be chosen.";
    if (file == InfectionsFileName && error.line() > 0)
        return "infections.txt was read only up to line " + std::to_string(error.line()) + ", which is wrong" + reason
            + ": the infections from that line on are missing. suppl.txt was not read: conditions and name "
              "substitutions are missing, so every cause counts as common. "
            + std::string(ListsFilledByScenario);
    if (file == InfectionsFileName)
        return "infections.txt was not read" + reason + ", nor was suppl.txt: no infection can be chosen.";
    if (file == SupplFileName)
        return "suppl.txt was not read" + reason
            + ": conditions and name substitutions are missing, so every cause counts as common. "
            + std::string(ListsFilledByScenario);
    return "The reference files were not read" + reason + ".";
}

}  // namespace

GroupVisibility visibleGroups(int mode)
{
    // The groups a mode shows are exactly those its search compares.
    // The stain and cell-wall groups share one place: the stain group shows
    // whenever the wall group does not.
    const bool byWall = isCompared(Feature::Wall, mode);
    return {!byWall, byWall, true, isCompared(Feature::Growth, mode)};
}

std::array<bool, 4> modeCheckMarks(int mode)
{
    return {mode == 1, mode == 2, mode == 3, mode == 4};
}

WindowLogic::WindowLogic()
    : featureItems_(InitialFeatureItems)
{
}

void WindowLogic::load(const std::filesystem::path& folder, Checks checks)
{
    bacterias_ = {};
    infections_.clear();
    suppls_ = {};
    loadProblem_.reset();
    answerProblems_.clear();
    checked_ = false;
    // An answer's row points into the tables, which are about to change.
    answered_.reset();
    // The menu shows "Stain + shape" checked from the start, so the mode is
    // set before loading: a loading error must not leave the search unfiltered.
    mode_ = StainShape;
    folder_ = absoluteFolder(folder);
    try {
        ReadData(bacterias_, infections_, suppls_, folder, &readBytes_);
    } catch (const LoadError& error) {
        const bool noFiles = !hasReferenceFile(folder_, BacteriaFileName)
            && !hasReferenceFile(folder_, InfectionsFileName) && !hasReferenceFile(folder_, SupplFileName);
        loadProblem_ = LoadProblem{error, folder_, noFiles};
        if (checks == Checks::Now)
            checkLoadedFiles();
        throw;
    }
    if (checks == Checks::Now)
        checkLoadedFiles();
}

void WindowLogic::checkLoadedFiles()
{
    if (checked_)
        return;
    answerProblems_ = answerChangingProblems(std::move(readBytes_), loadProblem_);
    readBytes_ = {};
    checked_ = true;
}

void WindowLogic::fillInfections()
{
    const std::string_view caption =
        isValidIndex(scenario_, ScenarioCaptions.size()) ? ScenarioCaptions[static_cast<std::size_t>(scenario_)] : "";
    infectionEntries_ = ShowInfections(caption, infections_);
    infectionIndex_ = infectionEntries_.empty() ? -1 : 0;
}

void WindowLogic::fillConditions()
{
    auto entries = ShowConditions(chosenInfection(), suppls_);
    if (!entries) {
        conditionsVisible_ = false;
        return;
    }
    conditionEntries_ = std::move(*entries);
    conditionIndex_ = 0;
    conditionsVisible_ = true;
}

void WindowLogic::pickScenario(int index)
{
    if (!isValidIndex(index, ScenarioCaptions.size()))
        return;
    scenario_ = index;
    fillInfections();
    fillConditions();
}

void WindowLogic::pickInfection(int index)
{
    if (!isValidIndex(index, infectionEntries_.size()))
        return;
    infectionIndex_ = index;
    fillConditions();
}

void WindowLogic::selectInfection(int index)
{
    if (isValidIndex(index, infectionEntries_.size()))
        infectionIndex_ = index;
}

void WindowLogic::pickCondition(int index)
{
    if (isValidIndex(index, conditionEntries_.size()))
        conditionIndex_ = index;
}

void WindowLogic::selectFeature(Feature group, int item)
{
    featureItems_[groupIndex(group)] = item;
}

void WindowLogic::chooseMode(int mode)
{
    mode_ = mode;
}

SearchResult WindowLogic::search()
{
    const SearchQuery now = inputs();
    SearchResult result = Search(now.row, now.chosenCondition(), now.selected, now.mode, bacterias_, suppls_);
    answered_ = now;
    return result;
}

int WindowLogic::featureItem(Feature group) const
{
    return featureItems_[groupIndex(group)];
}

FeatureSelection WindowLogic::selectedFeatures() const
{
    const auto chosen = [this](Feature group) { return std::string(captionOf(group, featureItem(group))); };
    return {chosen(Feature::Stain), chosen(Feature::Wall), chosen(Feature::Shape), chosen(Feature::Growth)};
}

const TInfection* WindowLogic::chosenInfection() const
{
    if (!isValidIndex(infectionIndex_, infectionEntries_.size()))
        return nullptr;
    const std::size_t row = infectionEntries_[static_cast<std::size_t>(infectionIndex_)].row;
    return row < infections_.size() ? &infections_[row] : nullptr;
}

std::optional<std::string> WindowLogic::chosenCondition() const
{
    if (!conditionsVisible_)
        return std::nullopt;
    if (!isValidIndex(conditionIndex_, conditionEntries_.size()))
        return std::string{};
    return conditionEntries_[static_cast<std::size_t>(conditionIndex_)];
}

SearchQuery WindowLogic::inputs() const
{
    return {chosenInfection(), chosenCondition(), selectedFeatures(), mode_};
}

bool WindowLogic::answerIsStale() const
{
    return answered_ && *answered_ != inputs();
}

BoxTexts errorBoxTexts(const std::exception& error, const std::string& programName, const StartAdvice& advice)
{
    const auto* loadError = dynamic_cast<const LoadError*>(&error);
    BoxTexts box;
    box.title = programName;
    // The design's text, verbatim, although the program writes no data it could corrupt.
    box.text = withFullStop(loadError != nullptr ? loadError->message() : std::string(error.what()))
        + "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.";
    if (loadError != nullptr && !loadError->file().empty()) {
        box.informativeText = placeOf(*loadError);
        if (loadError->readFailure() == ReadFailure::NotFound)
            box.informativeText += "\n\n" + adviceText(advice);
    }
    return box;
}

BoxTexts aboutBoxTexts()
{
    return {std::string(AboutTitle), std::string(AboutText), {}};
}

std::string loadNotice(const LoadProblem& problem, const StartAdvice& advice)
{
    if (problem.noFilesAtAll)
        return "No reference files: bacteria.txt, infections.txt and suppl.txt are not in " + problem.folder.string()
            + ". " + adviceText(advice);
    std::string notice = whatIsMissing(problem.error) + "\n" + placeOf(problem.error);
    if (problem.error.readFailure() == ReadFailure::NotFound)
        notice.append("\n").append(adviceText(advice));
    return notice;
}

std::string referenceNotice(const WindowLogic& logic, const StartAdvice& advice)
{
    std::string notice;
    if (logic.loadProblem())
        notice = loadNotice(*logic.loadProblem(), advice);
    const std::string problems = answerProblemsNotice(logic.answerProblems(), logic.folder());
    if (!notice.empty() && !problems.empty())
        notice += "\n\n";
    return notice + problems;
}

}  // namespace velmoran
