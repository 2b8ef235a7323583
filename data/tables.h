// The reference records and the three tables that hold them.
//
// Texts are raw bytes (std::string), never converted: every comparison in the
// program is exact and byte-wise. Bacteria and supplementary entries are
// numbered from 1, because an infection's code k names bacterium k and a
// code digit n names supplementary entry n.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

// The bacteria table always holds at least this many entries, so that a code
// naming an entry the file does not reach still names an (empty) bacterium;
// a bacteria.txt with more lines makes the table, and every infection's
// codes, as long as it is.
inline constexpr int ClassicBacteriaCount = 23;
inline constexpr int SupplCapacity = 9;  // the code digits "1" to "9"

// A fixed array indexed from 1, as the file formats number their entries.
// Indexing outside 1..N throws instead of touching memory outside the table.
template <typename T, int N>
class OneBased {
public:
    static constexpr int size() { return N; }
    T& operator[](int k) { return items_.at(checked(k)); }
    const T& operator[](int k) const { return items_.at(checked(k)); }
    void fill(const T& value) { items_.fill(value); }
    bool operator==(const OneBased&) const = default;

private:
    static std::size_t checked(int k)
    {
        if (k < 1 || k > N)
            throw std::out_of_range("index " + std::to_string(k) + " outside 1.." + std::to_string(N));
        return static_cast<std::size_t>(k - 1);
    }
    std::array<T, N> items_{};
};

// A growable list indexed from 1, as the file formats number their entries.
// Indexing outside 1..size() throws instead of touching memory outside it.
template <typename T>
class OneBasedList {
public:
    OneBasedList() = default;
    OneBasedList(int count, const T& value) : items_(static_cast<std::size_t>(count), value) {}
    int size() const { return static_cast<int>(items_.size()); }
    T& operator[](int k) { return items_.at(checked(k)); }
    const T& operator[](int k) const { return items_.at(checked(k)); }
    // Entry k, growing the list with `filler` entries as far as k.
    T& grownTo(int k, const T& filler)
    {
        if (k > size())
            items_.resize(static_cast<std::size_t>(k), filler);
        return (*this)[k];
    }
    bool operator==(const OneBasedList&) const = default;

private:
    std::size_t checked(int k) const
    {
        if (k < 1 || k > size())
            throw std::out_of_range("index " + std::to_string(k) + " outside 1.." + std::to_string(size()));
        return static_cast<std::size_t>(k - 1);
    }
    std::vector<T> items_;
};

struct TBacteria {
    std::string Name;
    std::string Stain;   // "Gram-positive", "Gram-negative", "Acid-fast" or empty
    std::string Shape;   // free text; matches only when it equals a shape caption
    std::string Wall;    // derived from Stain and Growth when loaded
    std::string Growth;  // "Aerobical", "Anaerobical", "Facultative anaerobe", "Non culturable" or empty
    // Read beyond the classic columns; no answer of the main window uses them.
    bool HazardGroup3 = false;  // its cultures belong at containment level 3
    std::string ReportAfter{};  // the test whose result a laboratory waits for before it reports it
    bool operator==(const TBacteria&) const = default;
};
// Entry k holds the k-th non-empty line of bacteria.txt; at least
// ClassicBacteriaCount entries, those the file does not reach empty.
class TBacterias : public OneBasedList<TBacteria> {
public:
    TBacterias() : OneBasedList(ClassicBacteriaCount, TBacteria{}) {}
};

// Code meanings: '-' not a cause; '1'..'9' a cause qualified by that
// supplementary entry; any other byte (a blank too) a plain cause.
inline constexpr char NotACause = '-';

struct TInfection {
    std::string Scenario;  // the scenario caption, not its number
    std::string Name;      // 40 bytes from the file, trailing blanks kept
    // Code k names bacterium k: one per entry of the bacteria table the row
    // was read against, at least ClassicBacteriaCount.
    OneBasedList<char> Codes{ClassicBacteriaCount, NotACause};
    // Code k, or "not a cause" for a bacterium the row has no code for.
    char codeOf(int k) const { return k >= 1 && k <= Codes.size() ? Codes[k] : NotACause; }
    bool operator==(const TInfection&) const = default;
};
using TInfections = std::vector<TInfection>;

// "---" in suppl.txt marks a condition or substitution as absent; the
// condition "Uncommon" qualifies a cause without offering a label to choose.
inline constexpr std::string_view AbsentMark = "---";
inline constexpr std::string_view UncommonCondition = "Uncommon";
// The hazard marker of bacteria.txt.
inline constexpr std::string_view HazardGroup3Mark = "HG3";

struct TSuppl {
    std::string Condition;    // empty, "Uncommon", one label, or two labels joined by ", "
    std::string FindText;     // replaced in a cause's name; empty disables the substitution
    std::string ReplaceText;
    bool operator==(const TSuppl&) const = default;
};
using TSuppls = OneBased<TSuppl, SupplCapacity>;

// Code digit '1'..'9' as a supplementary entry number, 0 for any other byte.
inline int supplIndexOf(char code)
{
    return (code >= '1' && code <= '9') ? code - '0' : 0;
}

}  // namespace velmoran
