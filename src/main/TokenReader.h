#ifndef FRAYMARK_MAIN_TOKENREADER_H
#define FRAYMARK_MAIN_TOKENREADER_H

#include <istream>
#include <string>

/// Reads white-space separated tokens by formatted stream input and keeps the line number,
/// so that a data file's reader can say where a record went wrong.
class TokenReader {
public:
    /// The stream is not owned and must outlive the reader.
    explicit TokenReader(std::istream& in);

    /// Each read skips white space, then reads one value; false at the end of the input or
    /// when the next token does not parse (that token is then held for describeNext()).
    bool readWord(std::string& word);
    bool readInt(int& value);
    /// Only a finite number parses.
    bool readDouble(double& value);

    /// Line of the token last read or looked at (1 before any).
    int getLine() const;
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
    template <typename T> bool readValue(T& value);

    std::istream& in; ///< not owned
    int line;
    int tokenLine;
};

#endif
