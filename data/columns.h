// Where the fields of each reference file stand: 1-based byte columns of a
// line after its leading blanks are trimmed. The loader cuts these fields and
// the reference checker reports problems at them, from this one list.
#pragma once

#include <cstddef>

#include "data/tables.h"

namespace velmoran::columns {

namespace bacteria {
inline constexpr std::size_t NameColumn = 1, NameWidth = 45;
inline constexpr std::size_t StainColumn = 46, StainWidth = 2;
inline constexpr std::size_t UnreadColumn = 48, UnreadWidth = 3;
inline constexpr std::size_t ShapeColumn = 51, ShapeWidth = 10;
inline constexpr std::size_t GrowthColumn = 61, GrowthWidth = 3;
inline constexpr std::size_t AfterGrowthColumn = GrowthColumn + GrowthWidth;
// Beyond the classic fields, what a bench must know before it works on or
// reports the organism: a hazard marker, and the test a laboratory reports
// the organism only after, named as tests.txt names it, to the line's end.
inline constexpr std::size_t HazardColumn = 65, HazardWidth = 3;
inline constexpr std::size_t ReportAfterColumn = 69;
}  // namespace bacteria

namespace infections {
inline constexpr std::size_t ScenarioColumn = 1;
inline constexpr std::size_t GapColumn = 2, GapWidth = 2;
inline constexpr std::size_t NameColumn = 4, NameWidth = 40;

// The code of bacterium k, with a separator column after each: columns
// 44, 46, ... 88 for the classic 23 bacteria, 90, 92, ... beyond them.
constexpr std::size_t codeColumn(int k)
{
    return 42 + 2 * static_cast<std::size_t>(k);
}
inline constexpr std::size_t ClassicLastCodeColumn = codeColumn(ClassicBacteriaCount);
}  // namespace infections

namespace suppl {
inline constexpr std::size_t ConditionColumn = 1, ConditionWidth = 65;
inline constexpr std::size_t SubstitutionColumn = 66;  // to the end of the line
}  // namespace suppl

}  // namespace velmoran::columns
