#include "main/TokenReader.h"

#include "main/BoundedLines.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {
// Every number of a data file is a coordinate, a size or a cost: one that is not finite is
// malformed. Formatted input rejects "nan", "inf" and overflows; this keeps it so.
bool acceptable(double value) {
    return std::isfinite(value);
}
template <typename T> bool acceptable(const T&) {
    return true;
}

bool isSpace(int c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
} // namespace

TokenReader::TokenReader(std::istream& in, std::string where)
    : in(in), where(std::move(where)), failed(false), line(1), tokenLine(1) {}

bool TokenReader::skipSpace() {
    for (;;) {
        int c = in.peek();
        if (c == std::char_traits<char>::eof())
            return false;
        if (!isSpace(c))
            break;
        if (c == '\n')
            ++line;
        in.get();
    }
    tokenLine = line;
    return true;
}

bool TokenReader::nextToken() {
    if (!token.empty())
        return true;
    if (!skipSpace())
        return false;
    for (int c = in.peek(); c != std::char_traits<char>::eof() && !isSpace(c); c = in.peek()) {
        if (token.size() == BoundedLines::kMaxLength)
            throw std::runtime_error(where + "line " + std::to_string(tokenLine) +
                                     ": a token is longer than " +
                                     std::to_string(BoundedLines::kMaxLength) + " characters");
        token.push_back(static_cast<char>(in.get()));
    }
    return true;
}

template <typename T> bool TokenReader::readValue(T& value) {
    if (failed || !nextToken())
        return false;
    // Formatted input as the format defines it, on the token alone: the same characters parse
    // to the same value, and what the value leaves of the token is the next one.
    std::istringstream text(token);
    T parsed;
    if (text >> parsed && acceptable(parsed)) {
        value = parsed;
        if (text.eof())
            token.clear();
        else
            token.erase(0, static_cast<std::size_t>(text.tellg()));
        return true;
    }
    failed = true;
    return false;
}

bool TokenReader::readWord(std::string& word) {
    return readValue(word);
}

bool TokenReader::readInt(int& value) {
    return readValue(value);
}

bool TokenReader::readDouble(double& value) {
    return readValue(value);
}

long long TokenReader::getLine() const {
    return tokenLine;
}

bool TokenReader::atEndOfInput() {
    failed = false;
    return token.empty() && !skipSpace();
}

std::string TokenReader::describeNext() {
    failed = false;
    if (!nextToken())
        return "the end of the file";
    std::string described = "\"" + token + "\"";
    token.clear();
    return described;
}

void TokenReader::checkReadable(std::istream& file, const std::string& where) {
    if (file.peek() == std::istream::traits_type::eof() && file.bad())
        throw std::runtime_error(where + "cannot be read: " + std::strerror(errno));
}
