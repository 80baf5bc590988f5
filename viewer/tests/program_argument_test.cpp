// The first word of the command tail, as the viewer takes its picture's name.
#include <gtest/gtest.h>

#include "program_argument.hpp"

namespace pcxview {
namespace {

TEST(ProgramArgumentTest, IsTheFirstWordWithItsLettersUnchanged) {
  struct Case {
    std::string tail, word;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"", ""},
           {" \t ", ""},
           {"Pic", "Pic"},
           {"  card.x  more words", "card.x"},
           {"\tpic\x01next", "pic"},  // every code up to 32 separates
           {std::string("a\0b", 3), "a"},
           {"\x84rger\x7F more", "\x84rger\x7F"},  // code page 437 letters and DEL belong to the word
       }) {
    EXPECT_EQ(ProgramArgument(c.tail), c.word) << "tail \"" << c.tail << '"';
  }
}

TEST(ProgramArgumentTest, TailJoinsTheArgumentsSoABlankInsideOneSplitsIt) {
  char program[] = "pcxview", first[] = "card other", second[] = "third";
  char* argv[] = {program, first, second, nullptr};
  EXPECT_EQ(CommandTail(3, argv), "card other third");
  EXPECT_EQ(ProgramArgument(CommandTail(3, argv)), "card");
  EXPECT_EQ(CommandTail(1, argv), "");
}

}  // namespace
}  // namespace pcxview
