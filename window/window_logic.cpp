#include "window/window_logic.h"

#include <system_error>

#include "data/captions.h"

namespace velmoran {

namespace {

// The items chosen when the window is created: the first of each group, and
// "Facultative anaerobe" for growth.
constexpr std::array<int, 4> InitialFeatureItems = {0, 0, 0, 2};

constexpr std::string_view FileNotFound = "File not found";

std::size_t groupIndex(Feature group)
{
    return static_cast<std::size_t>(group);
}

template <std::size_t N>
std::string captionAt(const std::array<std::string_view, N>& captions, int item)
{
    if (item < 0 || static_cast<std::size_t>(item) >= N)
        return {};
    return std::string(captions[static_cast<std::size_t>(item)]);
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

std::string startAdvice(const StartAdvice& advice)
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
            + ": the infections from that line on are missing. Pick a scenario to list the infections that were "
              "loaded. suppl.txt was not read: conditions and name substitutions are missing, so every cause "
              "counts as common.";
    if (file == InfectionsFileName)
        return "infections.txt was not read" + reason + ", nor was suppl.txt: no infection can be chosen.";
    if (file == SupplFileName)
        return "suppl.txt was not read" + reason
            + ": conditions and name substitutions are missing, so every cause counts as common.";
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

void WindowLogic::load(const std::filesystem::path& folder)
{
    bacterias_ = {};
    infections_.clear();
    suppls_ = {};
    loadProblem_.reset();
    // An answer's row points into the tables, which are about to change.
    answered_.reset();
    // The menu shows "Stain + shape" checked from the start, so the mode is
    // set before loading: a loading error must not leave the search unfiltered.
    mode_ = StainShape;
    try {
        ReadData(bacterias_, infections_, suppls_, folder);
    } catch (const LoadError& error) {
        const std::filesystem::path where = absoluteFolder(folder);
        const bool noFiles = !hasReferenceFile(where, BacteriaFileName) && !hasReferenceFile(where, InfectionsFileName)
            && !hasReferenceFile(where, SupplFileName);
        loadProblem_ = LoadProblem{error, where, noFiles};
        throw;
    }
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
    return {captionAt(StainCaptions, featureItem(Feature::Stain)),
            captionAt(WallCaptions, featureItem(Feature::Wall)),
            captionAt(ShapeCaptions, featureItem(Feature::Shape)),
            captionAt(GrowthCaptions, featureItem(Feature::Growth))};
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
    box.text = withFullStop(loadError != nullptr ? loadError->message() : std::string(error.what()))
        + "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.";
    if (loadError != nullptr && !loadError->file().empty()) {
        box.informativeText = placeOf(*loadError);
        if (loadError->message() == FileNotFound)
            box.informativeText += "\n\n" + startAdvice(advice);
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
            + ". " + startAdvice(advice);
    std::string notice = whatIsMissing(problem.error) + "\n" + placeOf(problem.error);
    if (problem.error.message() == FileNotFound)
        notice.append("\n").append(startAdvice(advice));
    return notice;
}

}  // namespace velmoran
