#include "text_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#ifndef _WIN32
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#endif

#include "choicegen.h"
#include "test_files.h"

namespace choicegen {
namespace {

std::vector<std::string> pieces_of(const std::string& bytes) {
    std::FILE* file = testing::file_holding(bytes);
    static TextInput input;
    start_text_input(input, file);
    std::vector<std::string> pieces;
    for (std::string_view piece; !(piece = read_piece(input)).empty();) pieces.emplace_back(piece);
    EXPECT_EQ(input.error, 0);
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
        {"a\nlonger last", {"a\n", "longer last"}},  // moved to the front over its own bytes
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
    // Short lines, then one that ends with the first read of the file.
    std::string lines;
    while (lines.size() + 2 < INPUT_BUFFER_SIZE - 1) lines += "x\n";
    std::string last(INPUT_BUFFER_SIZE - 1 - lines.size(), 'y');
    std::size_t count = lines.size() / 2;

    // Its carriage return is the first read's last byte, its line feed the
    // next read's first.
    std::string bytes = lines + last + "\r\nz\n";
    ASSERT_EQ(bytes.find('\r'), INPUT_BUFFER_SIZE - 1);
    Pieces pieces = pieces_of(bytes);
    ASSERT_EQ(pieces.size(), count + 2);
    EXPECT_EQ(pieces[count], last + "\n");
    EXPECT_EQ(pieces[count + 1], "z\n");

    EXPECT_EQ(pieces_of(lines + last + "\r").back(), last + "\r");  // and the file's last byte
    // The same in a piece that a refill has moved to the front already.
    EXPECT_EQ(pieces_of(lines + last + "yy\r").back(), last + "yy\r");

    // The next read gives one byte only: the piece goes on with it.
    pieces = pieces_of(lines + last + "y\n");
    ASSERT_EQ(pieces.size(), count + 1);
    EXPECT_EQ(pieces.back(), last + "y\n");

    // A short last piece where the first read's bytes still lie behind
    // it in the buffer: they are not read again.
    EXPECT_EQ(pieces_of(std::string(INPUT_BUFFER_SIZE - 1, 'x') + "\nabcdefg").back(), "abcdefg");

    // Byte 26 in the first read: nothing of the file after it is read,
    // in that read or a later one.
    EXPECT_EQ(pieces_of("a\nb\x1a" + std::string(INPUT_BUFFER_SIZE, 'x') + "\nc\n"), Pieces({"a\n", "b"}));

    // Byte 26 as the next read's first byte.
    bytes = lines + last + "y\x1a" + "z\n";  // two literals: \x1a takes no "z"
    ASSERT_EQ(bytes.find('\x1a'), INPUT_BUFFER_SIZE);
    pieces = pieces_of(bytes);
    ASSERT_EQ(pieces.size(), count + 1);
    EXPECT_EQ(pieces.back(), last + "y");
}

TEST(ReadPiece, OneEndOfFileEndsTheInput) {
#if defined(_WIN32) || defined(__wasi__)
    GTEST_SKIP() << "needs a terminal of its own (a POSIX pseudo-terminal)";
#else
    // Typed at a terminal: lines, the end of file key (byte 4 at the start
    // of a line), and more after it, which is not the list's.  Keys to
    // spare at the end let a reader that reads on come to an end.
    const struct {
        std::string typed;
        Pieces expected;
    } cases[] = {
        {"a\nb\n\x04typed on\n\x04\x04\x04", {"a\n", "b\n"}},
        {"\x04typed on\n\x04\x04\x04", {}},
    };
    for (const auto& c : cases) {
        int terminal = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal, 0);
        ASSERT_EQ(grantpt(terminal), 0);
        ASSERT_EQ(unlockpt(terminal), 0);
        std::FILE* file = std::fopen(ptsname(terminal), "rb");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(write(terminal, c.typed.data(), c.typed.size()), static_cast<ssize_t>(c.typed.size()));
        static TextInput input;
        start_text_input(input, file);
        Pieces pieces;
        for (std::string_view piece; !(piece = read_piece(input)).empty();) pieces.emplace_back(piece);
        EXPECT_EQ(pieces, c.expected);
        EXPECT_EQ(input.error, 0);
        std::fclose(file);
        close(terminal);
    }
#endif
}
}  // namespace
}  // namespace choicegen
