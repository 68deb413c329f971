#include "reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "numbers.h"
#include "test_files.h"

namespace choicegen {
namespace {

std::string text_of(const Entry& entry) { return std::string(entry.text, entry.length); }

TEST(TakeEntry, WeightAndText) {
    const struct {
        std::string piece;
        double weight;
        std::string text;
    } cases[] = {
        {"3 red ball\n", 3, "red ball"},
        {"10   apples \n", 10, "apples "},
        {" 5 apples\n", 5, "5 apples"},    // a leading space keeps the number
        {"\t 5 apples\n", 5, "5 apples"},  // here the first word is the tab
        {"\t5 apples\n", 5, "apples"},     // and here it is the tab and the number
        {"5\tred apples\n", 5, "apples"},  // a tab doesn't end the first word
        {"5 \t x\n", 5, "x"},
        {"12abc x\n", 12, "x"},
        {"pear 4\n", 0, "4"},
        {"-1.5e1 y\n", -15, "y"},
        {"2 green ball", 2, "green bal"},  // no newline: the last character goes
        {"\n", 0, ""},                     // a blank line
        {"7\n", 7, ""},                    // no space after the first character
        {"7", 7, ""},
        {"7 \n", 7, ""},
        {"7 ", 7, ""},
        {"   \n", 0, ""},
        {"1 say \"hi\"; x=1\n", 1, "say \"hi\"; x=1"},
        {"1 a\rb\n", 1, "a\rb"},
        {std::string("1 a\0b\n", 6), 1, std::string("a\0b", 3)},
        {"1 " + std::string(47, 't') + "\n", 1, std::string(47, 't')},
        {"1 " + std::string(48, 't') + "\n", 1, std::string(47, 't')},  // the field's size
        {"1 " + std::string(99, 't'), 1, std::string(47, 't')},
    };
    for (const auto& c : cases) {
        Entry entry;
        std::memset(&entry, 'x', sizeof entry);  // the text is ended, whatever the field held
        take_entry(c.piece, entry);
        EXPECT_EQ(entry.weight, c.weight) << c.piece;
        EXPECT_EQ(text_of(entry), c.text) << c.piece;
        EXPECT_EQ(entry.text[entry.length], '\0');
    }
}

TEST(TakeName, FirstWord) {
    const struct {
        std::string piece;
        std::string name;
    } cases[] = {
        {"pick\n", "pick"},
        {"  pick rest of line\n", "pick"},
        {"\tv\r\n", "v"},
        {"", ""},
        {"\n", ""},
        {"a\x80\xff b", "a\x80\xff"},
        {std::string(101, 'n'), std::string(101, 'n')},
        {std::string(150, 'n'), std::string(101, 'n')},       // never past the field
        {"  " + std::string(99, 'n'), std::string(99, 'n')},  // a whole piece, the name at its end
    };
    for (const auto& c : cases) {
        static WeightList list;
        take_name(c.piece, list);
        EXPECT_EQ(std::string(list.name, list.name_length), c.name) << c.piece;
        EXPECT_EQ(list.name[list.name_length], '\0');
    }
}

// Each list is read into a table that may hold the last one.
ReadResult read_bytes(const std::string& bytes, WeightList& list) {
    static TextInput input;
    std::FILE* file = testing::file_holding(bytes);
    int error = 0;
    ReadResult result = read_weight_list(file, input, list, error);
    std::fclose(file);
    return result;
}

TEST(ReadWeightList, WholeLists) {
    static WeightList list;
    EXPECT_EQ(read_bytes("pick\n3 red ball\n1 blue ball\n2 green ball\n", list), ReadResult::complete);
    EXPECT_EQ(std::string(list.name), "pick");
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list.total, 6);
    EXPECT_EQ(text_of(list.entries[2]), "green ball");

    static WeightList crlf;
    EXPECT_EQ(read_bytes("pick\r\n3 red ball\r\n1 blue ball\r\n2 green ball\r\n", crlf), ReadResult::complete);
    EXPECT_EQ(std::memcmp(&list, &crlf, sizeof list), 0);

    EXPECT_EQ(read_bytes("", list), ReadResult::complete);
    EXPECT_EQ(list.name_length, 0u);
    EXPECT_EQ(list.count, 0);

    EXPECT_EQ(read_bytes("v\n\n\n", list), ReadResult::complete);  // blank lines are entries
    EXPECT_EQ(list.count, 2);

    // Summed in file order, in double precision.
    EXPECT_EQ(read_bytes("v\n1e16 a\n1 b\n1 c\n", list), ReadResult::complete);
    EXPECT_EQ(list.total, (1e16 + 1) + 1);
    // Past the largest double the total is infinite and stays so, until
    // the other infinity (-1e400 is one) makes it nan.
    constexpr const char* RANGE = "a sum past the largest double came back: " CHOICEGEN_DOUBLE_ROUNDING;
    EXPECT_EQ(read_bytes("v\n1e308 a\n1e308 b\n-1e308 c\n-1e308 d\n", list), ReadResult::complete);
    EXPECT_EQ(list.total, INFINITY) << RANGE;
    EXPECT_EQ(read_bytes("v\n1e308 a\n1e308 b\n-1e400 c\n", list), ReadResult::complete);
    EXPECT_TRUE(std::isnan(list.total)) << RANGE;
}

TEST(ReadWeightList, LongFirstLineGivesTheNameThenAnEntry) {
    static WeightList list;
    read_bytes(std::string(101, 'n') + "4 x\n", list);
    EXPECT_EQ(list.name_length, 101u);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.entries[0].weight, 4);
    EXPECT_EQ(text_of(list.entries[0]), "x");
}

TEST(ReadWeightList, TableHoldsAtMost102Entries) {
    std::string lines = "v\n";
    for (int i = 0; i < 102; ++i) lines += "1 x\n";
    static WeightList list;
    EXPECT_EQ(read_bytes(lines, list), ReadResult::complete);
    EXPECT_EQ(list.count, 102);
    EXPECT_EQ(read_bytes(lines + "\x1a"
                                 "1 y\n",
                         list),
              ReadResult::complete);
    EXPECT_EQ(read_bytes(lines + "1 y\n", list), ReadResult::cut);
    EXPECT_EQ(list.count, 102);
    EXPECT_EQ(list.total, 102);
    EXPECT_EQ(read_bytes(lines + "z", list), ReadResult::cut);
}

#if defined(__GLIBC__) || defined(__wasi__)
// A stream that gives some bytes, then fails for a reason.
struct FailingFile {
    std::string left;
    int reason;
};

ssize_t failing_read(void* cookie, char* buffer, size_t size) {
    auto* file = static_cast<FailingFile*>(cookie);
    if (file->left.empty()) {
        errno = file->reason;
        return -1;
    }
    size_t n = std::min(size, file->left.size());
    std::memcpy(buffer, file->left.data(), n);
    file->left.erase(0, n);
    return static_cast<ssize_t>(n);
}
#endif

TEST(ReadWeightList, ReadErrorIsAFailure) {
#if defined(__GLIBC__) || defined(__wasi__)
    // The reason is the one the failed read gave, whichever it is.
    static WeightList list;
    for (int reason : {EIO, ECONNRESET}) {
        FailingFile cookie{"v\n1 a\n2 b", reason};
        std::FILE* file = fopencookie(&cookie, "r", cookie_io_functions_t{failing_read, nullptr, nullptr, nullptr});
        ASSERT_NE(file, nullptr);
        static TextInput input;
        int error = 0;
        EXPECT_EQ(read_weight_list(file, input, list, error), ReadResult::failed);
        EXPECT_EQ(error, reason) << std::strerror(reason);
        EXPECT_EQ(list.count, 2);
        std::fclose(file);
    }
    // The next list read starts with no failure of its own.
    EXPECT_EQ(read_bytes("v\n1 a\n", list), ReadResult::complete);
#else
    GTEST_SKIP() << "needs a stream that fails on demand: fopencookie, which Windows lacks";
#endif
}

}  // namespace
}  // namespace choicegen
