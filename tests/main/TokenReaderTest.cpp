#include "main/TokenReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

TEST(TokenReader, ReadsOnlyFiniteNumbers) {
    for (const char* text : {"nan", "inf", "-infinity", "1e999", "-1e999"}) {
        std::istringstream in(std::string("\n ") + text + " 5");
        TokenReader tokens(in);
        double value = 0;
        EXPECT_FALSE(tokens.readDouble(value)) << text;
        EXPECT_FALSE(tokens.atEndOfInput());
        EXPECT_EQ(tokens.describeNext(), std::string("\"") + text + "\"");
        EXPECT_EQ(tokens.getLine(), 2);
    }
    std::istringstream in("3e9 -1e308");
    TokenReader tokens(in);
    double value = 0;
    EXPECT_TRUE(tokens.readDouble(value));
    EXPECT_EQ(value, 3e9);
    EXPECT_TRUE(tokens.readDouble(value));
    EXPECT_EQ(value, -1e308);
}
