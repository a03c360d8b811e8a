#ifndef FRAYMARK_MAIN_TOKENREADER_H
#define FRAYMARK_MAIN_TOKENREADER_H

#include <istream>
#include <string>

/// Reads white-space separated tokens by formatted input and keeps the line number, so that a
/// data file's reader can say where a record went wrong.
class TokenReader {
public:
    /// The stream is not owned and must outlive the reader; `where` ("map file \"x\": ") starts
    /// the message of a token too long to be read.
    TokenReader(std::istream& in, std::string where);

    /// Each read skips white space, then reads one value; false at the end of the input or
    /// when the next token does not parse (that token is then held for describeNext()).
    /// A token longer than BoundedLines::kMaxLength throws std::runtime_error: no real file
    /// has one, and an endless file (/dev/zero) would otherwise fill the memory.
    bool readWord(std::string& word);
    bool readInt(int& value);
    /// Only a finite number parses.
    bool readDouble(double& value);

    /// Line of the token last read or looked at (1 before any).
    long long getLine() const;
    /// After a failed read: whether the input has ended (else a token failed to parse).
    bool atEndOfInput();
    /// After a failed read that was not at the end: the offending token, in quotes.
    std::string describeNext();

    /// A directory opens but cannot be read: throws a runtime_error "<where>cannot be read: ..."
    /// for an open file that fails at its first character, rather than let it pass as empty.
    static void checkReadable(std::istream& file, const std::string& where);

private:
    /// Skips white space, counting line ends; false when nothing follows.
    bool skipSpace();
    /// Makes `token` the next token, unless it still holds the rest of one; false at the end.
    bool nextToken();
    template <typename T> bool readValue(T& value);

    std::istream& in; ///< not owned
    const std::string where;
    /// What is left of the token being read: a value may end inside a token ("12abc" is 12,
    /// then "abc"), and a token that failed to parse stays whole for describeNext().
    std::string token;
    bool failed;
    long long line;
    long long tokenLine;
};

#endif
