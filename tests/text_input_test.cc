#include "text_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choicegen.h"
#include "test_files.h"

namespace choicegen {
namespace {

std::vector<std::string> pieces_of(const std::string& bytes) {
    std::FILE* file = testing::file_holding(bytes);
    static TextInput input;
    start_text_input(input, file);
    std::vector<std::string> pieces;
    char piece[READ_SIZE];
    while (std::size_t n = read_piece(input, piece)) pieces.emplace_back(piece, n);
    EXPECT_FALSE(input.failed);
    std::fclose(file);
    return pieces;
}

using Pieces = std::vector<std::string>;

TEST(ReadPiece, TextRules) {
    const struct {
        std::string bytes;
        Pieces expected;
    } cases[] = {
        {"a\r\nb\r\n", {"a\n", "b\n"}},
        {"a\rb\n", {"a\rb\n"}},  // a lone carriage return is a character
        {"a\r\r\n", {"a\r\n"}},
        {"a\r", {"a\r"}},
        {"a\n\x1a"
         "b\n",
         {"a\n"}},  // byte 26 ends the input
        {"ab\x1a\n", {"ab"}},
        {"\x1a", {}},
        {"", {}},
        {"\n\n", {"\n", "\n"}},
        {"last", {"last"}},
        {std::string("a\0b\n", 4), {std::string("a\0b\n", 4)}},
        {"\xef\xbb\xbfname\n", {"\xef\xbb\xbfname\n"}},
        {"\x80\xff\n", {"\x80\xff\n"}},
    };
    for (const auto& c : cases) EXPECT_EQ(pieces_of(c.bytes), c.expected) << c.bytes;
}

TEST(ReadPiece, LongLinesComeInPiecesOf101) {
    std::string x100(100, 'x'), x101(101, 'x'), x202(202, 'x');
    EXPECT_EQ(pieces_of(x100 + "\n"), Pieces({x100 + "\n"}));
    EXPECT_EQ(pieces_of(x100 + "\r\n"), Pieces({x100 + "\n"}));
    EXPECT_EQ(pieces_of(x101 + "\n"), Pieces({x101, "\n"}));
    EXPECT_EQ(pieces_of(x101 + "\r\n"), Pieces({x101, "\n"}));
    EXPECT_EQ(pieces_of(x101 + "yz\n"), Pieces({x101, "yz\n"}));
    EXPECT_EQ(pieces_of(x202 + "\n"), Pieces({x101, x101, "\n"}));
}

TEST(ReadPiece, PairsAndEndsAcrossBufferRefills) {
    // 2047 short lines fill 4094 bytes: the next line's carriage return is
    // the buffer's last byte and its line feed the next buffer's first.
    std::string lines;
    for (int i = 0; i < 2047; ++i) lines += "x\n";
    Pieces pieces = pieces_of(lines + "y\r\nz\n");
    ASSERT_EQ(pieces.size(), 2049u);
    EXPECT_EQ(pieces[2047], "y\n");
    EXPECT_EQ(pieces[2048], "z\n");

    pieces = pieces_of(lines + "y\r");  // and at the end of the file
    EXPECT_EQ(pieces.back(), "y\r");

    pieces = pieces_of(lines +
                       "yy\x1a"
                       "z\n");
    ASSERT_EQ(pieces.size(), 2048u);
    EXPECT_EQ(pieces.back(), "yy");
}

}  // namespace
}  // namespace choicegen
