// A practice case's code, and the random numbers it fixes.
//
// The code is eight characters of a base-32 alphabet, written in two groups
// of four: "K7Q2-MXAB". The alphabet is the digits and the capital letters
// without I, L, O and U (0123456789ABCDEFGHJKMNPQRSTVWXYZ), so that no two
// characters look alike; a reader takes lower case, I and L as 1, O as 0, and
// ignores dashes and blanks. The eight characters hold 40 bits, the first
// character's highest first:
//
//   bits 39-35  the reference files' fingerprint: the 64-bit FNV-1a hash of
//               bacteria.txt, infections.txt, suppl.txt and tests.txt (each
//               file's length as eight little-endian bytes, then its bytes;
//               a missing tests.txt counts as empty), its thirteen 5-bit
//               groups combined by exclusive or
//   bit  34     1: the smear report gives the growth as well
//   bits 33-26  the infection: its place (from 0) among the infections'
//               distinct names, in the order of infections.txt
//   bits 25-5   the case's seed
//   bits  4-0   the check character: the FNV-1a hash of the seven characters
//               before it, folded as the fingerprint is
//
// The check catches a mistyped code 31 times in 32; the fingerprint tells a
// code made on other reference files 31 times in 32, and then says so
// rather than draw another case from the same bits.
//
// Every draw of the case comes from xoshiro256** seeded through SplitMix64
// with bits 39-5, so that two codes for one infection differ in every draw.
// A number between 0 and 1 is the generator's top 53 bits times 2^-53; a
// choice among weighted items takes the first whose running sum of weights
// exceeds that number times the total. No draw uses the standard library's
// distributions, which differ between implementations: the same code gives
// the same case on Linux, on Windows and on the command line.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmoran::practice {

inline constexpr std::string_view CodeAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
inline constexpr int CodeCharacters = 8;
inline constexpr int FingerprintBits = 5;
inline constexpr int InfectionBits = 8;
inline constexpr int SeedBits = 21;
inline constexpr unsigned MaxInfections = 1u << InfectionBits;
inline constexpr std::uint32_t SeedCount = std::uint32_t{1} << SeedBits;

struct CaseCode {
    unsigned fingerprint = 0;
    bool growth = false;       // the smear report gives the growth
    unsigned infection = 0;    // among the infections' distinct names
    std::uint32_t seed = 0;
    bool operator==(const CaseCode&) const = default;
};

// A code that cannot be read: a wrong length or character, a failed check,
// or a code made on other reference files.
class CodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "K7Q2-MXAB".
std::string codeText(const CaseCode& code);
// What a user typed; throws CodeError. It does not compare the fingerprint:
// that needs the files.
CaseCode parseCode(std::string_view typed);

// The bytes the fingerprint is made of.
struct ReferenceBytes {
    std::string bacteria, infections, suppl, tests;
};
// The four files of `folder`; a missing tests.txt is empty. Throws LoadError
// for a classic file that cannot be read.
ReferenceBytes readReferenceBytes(const std::filesystem::path& folder);
unsigned referenceFingerprint(const ReferenceBytes& bytes);

// xoshiro256**, seeded through SplitMix64.
class Generator {
public:
    explicit Generator(std::uint64_t seed);
    std::uint64_t next();
    // In [0, 1), from the top 53 bits.
    double uniform();
    // An index in [0, count), count > 0.
    std::size_t below(std::size_t count);
    // The index of the item chosen by weight; the weights are not all zero.
    std::size_t weighted(std::span<const double> weights);

private:
    std::array<std::uint64_t, 4> state_{};
};

// The generator of a case: seeded with the code's bits before the check.
Generator caseGenerator(const CaseCode& code);

}  // namespace velmoran::practice
