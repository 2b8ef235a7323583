/*
 * Packs a practice case's four numbers into eight typed characters, reads them back, and turns
 * them into a repeatable stream of random numbers. payloadOf sets the bit layout that codeText
 * writes and parseCode takes apart, so the three must change together. One hash, folded to five
 * bits, serves both the check character and the reference files' fingerprint. caseGenerator seeds
 * a Generator with the same payload; each draw advances its state, so the order of calls decides
 * which number a caller gets.
 */
#include "practice/case_code.h"

#include <numeric>

#include "data/lab_tests.h"
#include "data/read_data.h"

namespace velmoran::practice {

namespace {

constexpr std::uint64_t FnvOffset = 14695981039346656037ull;
constexpr std::uint64_t FnvPrime = 1099511628211ull;
constexpr int BitsPerCharacter = 5;
constexpr int PayloadBits = FingerprintBits + 1 + InfectionBits + SeedBits;
// 5 + 1 + 8 + 21 bits make a payload of 35; the five check bits bring it to 40, exactly eight
// characters. Widening one field without narrowing another stops the build here.
static_assert(PayloadBits + BitsPerCharacter == CodeCharacters * BitsPerCharacter);

void hashInto(std::uint64_t& hash, std::string_view bytes)
{
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= FnvPrime;
    }
}

void hashLengthInto(std::uint64_t& hash, std::size_t length)
{
    const auto value = static_cast<std::uint64_t>(length);
    for (int byte = 0; byte < 8; ++byte) {
        hash ^= (value >> (8 * byte)) & 0xff;
        hash *= FnvPrime;
    }
}

unsigned foldedToFiveBits(std::uint64_t hash)
{
    unsigned folded = 0;
    for (int shift = 0; shift < 64; shift += BitsPerCharacter)
        folded ^= static_cast<unsigned>(hash >> shift) & 0x1f;
    return folded;
}

unsigned checkOf(std::string_view payloadCharacters)
{
    std::uint64_t hash = FnvOffset;
    hashInto(hash, payloadCharacters);
    return foldedToFiveBits(hash);
}

// The masks cut each number to its field, so one too large cannot spill into its neighbour but
// loses its high bits: infection 256 would be written as 0. With only growth set the payload is 1
// << 29, which codeText writes as 0G00-000 and then the check character.
std::uint64_t payloadOf(const CaseCode& code)
{
    std::uint64_t bits = code.fingerprint & 0x1f;
    bits = (bits << 1) | (code.growth ? 1 : 0);
    bits = (bits << InfectionBits) | (code.infection & (MaxInfections - 1));
    return (bits << SeedBits) | (code.seed & (SeedCount - 1));
}

// A typed character as a digit of the alphabet; -1 for none.
int digitOf(char typed)
{
    char c = static_cast<char>(typed >= 'a' && typed <= 'z' ? typed - 'a' + 'A' : typed);
    if (c == 'I' || c == 'L')
        c = '1';
    else if (c == 'O')
        c = '0';
    const std::size_t at = CodeAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::uint64_t splitMix(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t rotatedLeft(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

}  // namespace

std::string codeText(const CaseCode& code)
{
    const std::uint64_t payload = payloadOf(code);
    std::string characters;
    for (int i = CodeCharacters - 2; i >= 0; --i)
        characters += CodeAlphabet[(payload >> (BitsPerCharacter * i)) & 0x1f];
    characters += CodeAlphabet[checkOf(characters)];
    return characters.substr(0, 4) + "-" + characters.substr(4);
}

CaseCode parseCode(std::string_view typed)
{
    std::string characters;
    std::uint64_t bits = 0;
    for (const char c : typed) {
        if (c == '-' || c == ' ')
            continue;
        const int digit = digitOf(c);
        if (digit < 0)
            throw CodeError("'" + std::string(1, c) + "' is no character of a case code");
        // Keeps the character as the alphabet has it, so that the check below runs over the same
        // text as in codeText even when the user typed l for 1.
        characters += CodeAlphabet[static_cast<std::size_t>(digit)];
        bits = (bits << BitsPerCharacter) | static_cast<unsigned>(digit);
    }
    // Has to come before bits is taken apart: with more or fewer digits the fields would not lie
    // where the shifts below look for them.
    if (characters.size() != CodeCharacters)
        throw CodeError("a case code has " + std::to_string(CodeCharacters) + " characters, as in K7Q2-MXAB, not "
                        + std::to_string(characters.size()));
    if (checkOf(std::string_view(characters).substr(0, CodeCharacters - 1)) != (bits & 0x1f))
        throw CodeError("no case code: a character is mistyped");
    const std::uint64_t payload = bits >> BitsPerCharacter;
    CaseCode code;
    code.seed = static_cast<std::uint32_t>(payload & (SeedCount - 1));
    code.infection = static_cast<unsigned>((payload >> SeedBits) & (MaxInfections - 1));
    code.growth = ((payload >> (SeedBits + InfectionBits)) & 1) != 0;
    code.fingerprint = static_cast<unsigned>(payload >> (SeedBits + InfectionBits + 1)) & 0x1f;
    return code;
}

ReferenceBytes readReferenceBytes(const std::filesystem::path& folder)
{
    ReferenceBytes bytes;
    bytes.bacteria = readFileBytes(folder / BacteriaFileName);
    bytes.infections = readFileBytes(folder / InfectionsFileName);
    bytes.suppl = readFileBytes(folder / SupplFileName);
    std::error_code unknown;
    // The overload with an error code reports a failed lookup as false instead of throwing, which
    // leaves tests empty just as a missing file does.
    if (std::filesystem::exists(folder / LabTestsFileName, unknown))
        bytes.tests = readFileBytes(folder / LabTestsFileName);
    return bytes;
}

unsigned referenceFingerprint(const ReferenceBytes& bytes)
{
    std::uint64_t hash = FnvOffset;
    for (const std::string* file : {&bytes.bacteria, &bytes.infections, &bytes.suppl, &bytes.tests}) {
        // The length marks where each file ends; without it, moving bytes from the end of one file
        // to the start of the next would leave the hash unchanged.
        hashLengthInto(hash, file->size());
        hashInto(hash, *file);
    }
    return foldedToFiveBits(hash);
}

Generator::Generator(std::uint64_t seed)
{
    for (std::uint64_t& word : state_)
        word = splitMix(seed);
}

std::uint64_t Generator::next()
{
    const std::uint64_t result = rotatedLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotatedLeft(state_[3], 45);
    return result;
}

double Generator::uniform()
{
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

std::size_t Generator::below(std::size_t count)
{
    const auto index = static_cast<std::size_t>(uniform() * static_cast<double>(count));
    // Guards against the product rounding up to count. With 3 items, 0.5 gives 1.5 and so index 1.
    return index < count ? index : count - 1;
}

std::size_t Generator::weighted(std::span<const double> weights)
{
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    const double point = uniform() * total;
    double sum = 0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Skipping these keeps last on an item that can be drawn. For weights 3 and 1, a draw of
        // 0.8 puts the point at 3.2, past the first sum of 3, so index 1 is returned.
        if (weights[i] <= 0)
            continue;
        sum += weights[i];
        last = i;
        if (point < sum)
            return i;
    }
    return last;  // rounding left the point at the total
}

Generator caseGenerator(const CaseCode& code)
{
    return Generator(payloadOf(code));
}

}  // namespace velmoran::practice
