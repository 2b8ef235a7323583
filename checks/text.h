// Small byte-text helpers for the checker's messages and hints.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmoran::check {

// The text in double quotes, with control bytes and bytes that are not valid
// UTF-8 written as \xNN, so that a message stays one readable line.
std::string inQuotes(std::string_view text);
// The same without the quotes and leaving quotes in the text as they are.
std::string escaped(std::string_view text);

std::string asciiUpper(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool containsIgnoringCase(std::string_view text, std::string_view part);

// The entry of `known` that equals `text` except for letter case, if any.
std::optional<std::string_view> sameExceptCase(std::string_view text, std::span<const std::string_view> known);

// "Rod, Sphere or Cord"
std::string listedWithOr(std::span<const std::string_view> items);

// "1 error", "2 warnings", "3 bacteria"
std::string counted(std::size_t count, std::string_view singular, std::string_view plural = {});

// Offset of the first byte that does not begin a well-formed UTF-8 sequence,
// or npos when the whole text is well-formed.
std::size_t firstInvalidUtf8(std::string_view text);
bool isUtf8Continuation(char byte);

}  // namespace velmoran::check
