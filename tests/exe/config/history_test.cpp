/*
 * Tests the console line history by the order of calls. Add takes a length that counts the
 * terminator, Browsed reads the selected entry back, and Older and Newer move that selection.
 */
#include <gtest/gtest.h>

#include <string>

#include "exe/config/con_history.h"

namespace {

void Add(ConHistory& h, const std::string& line) { h.Add(line.c_str(), static_cast<uint32_t>(line.size() + 1)); }

std::string Browsed(const ConHistory& h)
{
    char buffer[522];
    uint32_t size = 0;
    if (!h.Get(buffer, sizeof(buffer), &size))
        return "<none>";
    // Get's size counts the terminator, so the text is one byte shorter.
    return std::string(buffer, size - 1);
}

TEST(ConsoleHistory, NewestFirstWithoutRepeats)
{
    ConHistory h(20, 522);
    h.Older();
    EXPECT_EQ(Browsed(h), "<none>");
    Add(h, "d g");
    Add(h, "D G");
    Add(h, "");
    Add(h, "");
    h.Add("x", 0);
    // The repeated empty line and the zero-length add are dropped, and so is "D G" against "d g",
    // which leaves two entries.
    EXPECT_EQ(h.GetCount(), 2u);
    h.Older();
    EXPECT_EQ(Browsed(h), "");
    h.Older();
    EXPECT_EQ(Browsed(h), "d g");
    h.Older();
    // Older at the oldest entry stays there.
    EXPECT_EQ(Browsed(h), "d g");
    h.Newer();
    h.Newer();
    EXPECT_EQ(Browsed(h), "<none>");
    h.Older();
    Add(h, "new");
    EXPECT_EQ(h.GetBrowseIndex(), -1);
}

TEST(ConsoleHistory, KeepsTheTwentyNewestAndCutsLongLines)
{
    ConHistory h(20, 522);
    for (int i = 1; i <= 25; ++i)
        Add(h, "line " + std::to_string(i));
    for (int i = 0; i < 25; ++i)
        h.Older();
    EXPECT_EQ(h.GetCount(), 20u);
    EXPECT_EQ(Browsed(h), "line 6");
    ConHistory small(2, 5);
    Add(small, "abcdefgh");
    small.Older();
    // A line width of 5 keeps four characters and the terminator.
    EXPECT_EQ(Browsed(small), "abcd");
}

}  // namespace
