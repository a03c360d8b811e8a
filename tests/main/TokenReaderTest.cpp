/*
 * Checks TokenReader. readDouble refuses values that are not finite, leaves that token for
 * describeNext and keeps its line number. A number ends at the first character that cannot belong
 * to it, and the rest of the token is read next. A token past BoundedLines::kMaxLength throws a
 * runtime_error starting with the reader's context and line.
 */
#include "main/TokenReader.h"

#include "main/BoundedLines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

TEST(TokenReader, ReadsOnlyFiniteNumbers) {
    for (const char* text : {"nan", "inf", "-infinity", "1e999", "-1e999"}) {
        std::istringstream in(std::string("\n ") + text + " 5");
        TokenReader tokens(in, "");
        double value = 0;
        EXPECT_FALSE(tokens.readDouble(value)) << text;
        EXPECT_FALSE(tokens.atEndOfInput());
        EXPECT_EQ(tokens.describeNext(), std::string("\"") + text + "\"");
        EXPECT_EQ(tokens.getLine(), 2);
    }
    // 3e9 is past the int range and -1e308 is near the double limit, but both are finite and
    // accepted.
    std::istringstream in("3e9 -1e308");
    TokenReader tokens(in, "");
    double value = 0;
    EXPECT_TRUE(tokens.readDouble(value));
    EXPECT_EQ(value, 3e9);
    EXPECT_TRUE(tokens.readDouble(value));
    EXPECT_EQ(value, -1e308);
}

TEST(TokenReader, ValuesEndInsideTokensAndTokensHaveABound) {
    const std::size_t longest = BoundedLines::kMaxLength;
    std::istringstream in("12abc 7x\n" + std::string(longest, 'a') + "\n\n " +
                          std::string(longest + 1, 'b') + " 5");
    TokenReader tokens(in, "file \"f\": ");
    int number = 0;
    std::string word;
    EXPECT_TRUE(tokens.readInt(number));
    EXPECT_EQ(number, 12);
    EXPECT_TRUE(tokens.readWord(word));
    EXPECT_EQ(word, "abc");
    EXPECT_TRUE(tokens.readInt(number));
    EXPECT_EQ(number, 7);
    EXPECT_FALSE(tokens.readInt(number)); // "x" is held whole
    EXPECT_EQ(tokens.describeNext(), "\"x\"");
    // A token of exactly kMaxLength characters is still accepted.
    EXPECT_TRUE(tokens.readWord(word));
    EXPECT_EQ(word.size(), longest);
    // One character past the bound throws instead of returning false.
    try {
        tokens.readWord(word);
        ADD_FAILURE() << "a token longer than the bound was read";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "file \"f\": line 4: a token is longer than 1048576 characters");
    }
}
