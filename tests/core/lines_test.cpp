/*
 * Checks how raw bytes become numbered, trimmed lines and how columns are cut from a line. Two
 * helpers run splitLines and keep either the texts or the line numbers, so that a test can compare
 * plain vectors. The cases cover line ends, blank lines, trimming, the Ctrl-Z end mark and the
 * byte order mark, and then the 1-based cuts of field and fieldToEnd.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/lines.h"

using namespace velmoran;

namespace {

std::vector<std::string> texts(std::string_view bytes)
{
    std::vector<std::string> out;
    for (const SourceLine& line : splitLines(bytes))
        out.emplace_back(line.text);
    return out;
}

std::vector<int> numbers(std::string_view bytes)
{
    std::vector<int> out;
    for (const SourceLine& line : splitLines(bytes))
        out.push_back(line.number);
    return out;
}

}  // namespace

TEST(SplitLines, EveryLineEndReadsTheSame)
{
    const std::vector<std::string> expected{"a", "b", "c"};
    EXPECT_EQ(texts("a\nb\nc\n"), expected);
    EXPECT_EQ(texts("a\rb\rc\r"), expected);
    EXPECT_EQ(texts("a\r\nb\r\nc\r\n"), expected);
    EXPECT_EQ(texts("a\r\nb\rc"), expected) << "mixed ends, last line without an end";
}

TEST(SplitLines, BlankLinesCountForNothingButKeepTheirNumbers)
{
    const std::string bytes = "\n  \t\nfirst\n\r\n \x01\x1f \nsecond\n\n";
    EXPECT_EQ(texts(bytes), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(numbers(bytes), (std::vector<int>{3, 6}));
    EXPECT_EQ(numbers("x\r\n\r\ny"), (std::vector<int>{1, 3})) << "CR LF is one line end";
}

TEST(SplitLines, TrimsBytesUpToBlankAtBothEnds)
{
    const auto lines = splitLines(std::string_view("\t  text with  inner  \x7f blanks \x01\x02  \n", 33));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "text with  inner  \x7f blanks");
    // The tab and two blanks. Adding leading to a position in text gives the position in raw.
    EXPECT_EQ(lines[0].leading, 3u);
    EXPECT_EQ(lines[0].raw.substr(lines[0].leading, 4), "text");
}

TEST(SplitLines, CtrlZEndsTheFile)
{
    // The mark cuts in mid-line, and what stands before it is still a line.
    EXPECT_EQ(texts("one\ntwo\x1a" "three\nfour\n"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(texts("\x1a" "never read"), std::vector<std::string>{});
}

TEST(SplitLines, SkipsAByteOrderMark)
{
    // The literal is split because "a" would otherwise be read as a further digit of the
    // hexadecimal escape.
    EXPECT_TRUE(startsWithByteOrderMark("\xEF\xBB\xBF" "abc"));
    EXPECT_EQ(texts("\xEF\xBB\xBF" "1  Name\nx"), (std::vector<std::string>{"1  Name", "x"}));
    EXPECT_EQ(texts("a\n\xEF\xBB\xBF" "b"), (std::vector<std::string>{"a", "\xEF\xBB\xBF" "b"}))
        << "only a mark at the very start is skipped";
}

TEST(Field, CutsByOneBasedColumnAndStopsAtTheEnd)
{
    EXPECT_EQ(field("abcdef", 1, 3), "abc");
    EXPECT_EQ(field("abcdef", 5, 3), "ef") << "cut short";
    EXPECT_EQ(field("abcdef", 7, 3), "") << "starts past the end";
    EXPECT_EQ(field("abcdef", 0, 3), "");
    EXPECT_EQ(fieldToEnd("abcdef", 3), "cdef");
    EXPECT_EQ(fieldToEnd("abcdef", 9), "");
}
