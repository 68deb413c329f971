// The text rules, held to the model on every platform: lists that walk
// every alternative of them, and runs of the bytes that need a rule at
// every alignment, each read from a file as the program opens it (on
// Windows, where a C library would read text its own way, too).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "against_model.h"

namespace choicegen {
namespace {

using testing::AgainstModel;

TEST_F(AgainstModel, EveryAlternativeOfTheTextRules) {
    // The name: the first word after any white space, up to the next.
    for (std::string name_line :
         {"", "\n", "v\n", " \t\v\f\rv\n", "v w\n", "v\tw\n", "v\rw\n", "v\r\n", "  v  \n", "v"}) {
        ASSERT_EQ(difference(name_line + "1 t\n", "choicegen"), "") << name_line;
    }
    // A zero byte is a byte of the name like any other.
    ASSERT_EQ(difference(std::string("v\0w\n1 t\n", 8), "choicegen"), "");
    for (std::size_t length : {100, 101, 102, 202}) {
        std::string name_line = std::string(length, 'n') + "\n";
        ASSERT_EQ(difference(name_line + "1 t\n", "choicegen"), "") << length;
        ASSERT_EQ(difference(" " + name_line + "1 t\n", "choicegen"), "") << length;
    }

    // An item: white space or none, a word (a number or not), spaces and
    // tabs or none, a text, and a line's end; each with each.
    std::vector<std::string> lines;
    for (const char* lead : {"", " ", "  ", "\t", " \t", "\t "}) {
        for (const char* word : {"", "5", "-2.5e1", "+.5E+1", "5x", "x", "5\t5", "\r"}) {
            for (const char* gap : {"", " ", "  ", "\t", " \t ", "\t "}) {
                for (std::string text : {"", "t", "t u", "t\tu", "t ", "\"q\";", "t\r"}) {
                    for (const char* end : {"\n", "\r\n", "\r\r\n"})
                        lines.push_back(lead + (word + (gap + text)) + end);
                }
            }
        }
    }
    // Texts of every length about the field's size, and lines about a
    // piece's: every piece after the first is an entry of its own, and
    // the one after a line's first 101 characters begins with a number
    // right at its first byte.
    for (std::size_t length = 40; length <= 100; ++length) {
        lines.push_back("1 " + std::string(length, 't') + "\n");
        lines.push_back(" 1 " + std::string(length, 't') + "\r\n");
    }
    for (std::size_t length = 96; length <= 104; ++length) {
        lines.push_back(std::string(length, 'x') + "7 seven\n");
        lines.push_back(std::string(length, ' ') + "7 seven\n");
        lines.push_back("1 " + std::string(length, 't') + "-1.5e2 t\n");
        lines.push_back(std::string(length - 1, 'x') + "\r\n");
    }
    expect_items_as_model("v\n", lines);
    // A last line without its newline loses its last character.
    for (const char* last : {"1 ab", "1 a", "1 ", "1", " 1 ab", "1 ab\r"}) {
        ASSERT_EQ(difference("v\n2 t\n" + std::string(last), "choicegen"), "") << last;
    }
}

TEST_F(AgainstModel, RunsOfEachByteThatNeedsARuleAtEveryAlignment) {
    // The reader looks at eight bytes at a time while none needs a rule:
    // runs of each such byte, and of the bytes beside them in value, of
    // every length up to two words, at every offset from a piece's
    // start and up to its end.
    std::vector<std::string> lines;
    for (char c : {'\n', '\r', '\0', '\x19', '\x1b', '\t'}) {
        for (std::size_t length = 1; length <= 16; ++length) {
            for (std::size_t offset = 0; offset <= 100; offset += offset == 15 ? 70 : 1) {
                lines.push_back("1 " + std::string(offset, 'a') + std::string(length, c) + "z\n");
            }
        }
    }
    // Runs of carriage returns that end their line: lone ones, then the
    // CR LF pair that is the newline (read in a C library's text mode,
    // the text would lose its last lone one).
    for (std::size_t length = 1; length <= 16; ++length) {
        for (std::size_t offset = 0; offset <= 100; offset += offset == 15 ? 70 : 1) {
            lines.push_back("1 " + std::string(offset, 'a') + std::string(length, '\r') + "\n");
        }
    }
    // And among bytes of 128 and above, whose top bit the test reads
    // too: lines of them with such a byte at each place of the first
    // words, where the scan of a piece begins.
    for (char c : {'\n', '\r', '\0', '\x19', '\x1b', '\t'}) {
        for (std::size_t offset = 0; offset <= 16; ++offset) {
            lines.push_back(std::string(offset, '\xe9') + c + std::string(16, '\x80') + "\n");
        }
    }
    expect_items_as_model("v\n", lines);
    // Byte 26 ends the list, wherever it stands.
    for (std::size_t length = 1; length <= 16; ++length) {
        for (std::size_t offset = 0; offset <= 100; offset += offset == 15 ? 70 : 1) {
            std::string list = "v\n1 " + std::string(offset, 'a') + std::string(length, '\x1a') + "z\n2 t\n";
            ASSERT_EQ(difference(list, "choicegen"), "") << length << " at " << offset;
        }
    }
}

}  // namespace
}  // namespace choicegen
