// The checks of each file, and what one file's check tells the next: the
// infections refer to bacteria and supplementary entries, and a
// substitution to the bacteria's names.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/lines.h"
#include "data/tables.h"
#include "checks/report.h"

namespace velmoran::check {

struct BacteriaFacts {
    int count = 0;  // bacteria the window holds
    TBacterias table;
};

struct SupplFacts {
    int count = 0;  // entries the window holds
    TSuppls table;
    std::array<int, SupplCapacity + 1> lineOf{};  // entry n is on line lineOf[n]
};

// --- every file ---

// The file's lines as the window reads them, after the checks that concern
// the file as a whole: byte-order mark, Ctrl-Z, no entries at all (reported
// as `ifEmpty`).
std::vector<SourceLine> checkedLines(std::string_view bytes, std::string_view entries, Severity ifEmpty,
                                     FileReport& report);
// True, after one error at the first NUL byte, when the file holds binary
// data: then its lines are not checked one by one.
bool checkBinary(std::string_view bytes, std::string_view entries, FileReport& report);
// Control bytes, UTF-8, leading blanks.
void checkLineBytes(const SourceLine& line, FileReport& report);
// For the files of fixed capacity: true when the window ignores line `k`.
bool checkSurplusLine(const SourceLine& line, int k, int capacity, std::string_view entries, FileReport& report);
// A field whose cut falls inside a multi-byte character.
void checkFieldCut(const SourceLine& line, std::size_t column, std::size_t count, std::string_view what,
                   FileReport& report);
// Bytes in columns the window skips, which mean a shifted field.
void checkUnreadColumns(const SourceLine& line, std::size_t column, std::size_t count, std::string_view what,
                        FileReport& report);
// The column of the first non-blank byte of a field (its own column when blank).
std::size_t columnOfContent(std::string_view text, std::size_t column, std::size_t count);

// --- each file ---

BacteriaFacts checkBacteria(std::string_view bytes, FileReport& report);
// The bacteria the other files refer to, bacteria.txt checked into
// `report`: none when it cannot be read or holds no bacteria. Then it is
// the one root cause of every code, name and result there that refers to a
// bacterium: those are not checked, and only its own error is listed.
std::optional<BacteriaFacts> referredBacteria(const ReferenceFile& bacteria, FileReport& report);
SupplFacts checkSuppl(std::string_view bytes, const BacteriaFacts* bacteria, FileReport& report);
void checkInfections(std::string_view bytes, const BacteriaFacts* bacteria, const SupplFacts* suppl,
                     FileReport& report);

}  // namespace velmoran::check
