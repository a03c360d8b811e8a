#include "main/TokenReader.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {
// Every number of a data file is a coordinate, a size or a cost: one that is not finite is
// malformed. Formatted input rejects "nan", "inf" and overflows today; this keeps it so.
bool acceptable(double value) {
    return std::isfinite(value);
}
template <typename T> bool acceptable(const T&) {
    return true;
}
} // namespace

TokenReader::TokenReader(std::istream& in) : in(in), line(1), tokenLine(1) {}

bool TokenReader::skipSpace() {
    for (;;) {
        int c = in.peek();
        if (c == std::char_traits<char>::eof())
            return false;
        if (!std::isspace(static_cast<unsigned char>(c)))
            break;
        if (c == '\n')
            ++line;
        in.get();
    }
    tokenLine = line;
    return true;
}

template <typename T> bool TokenReader::readValue(T& value) {
    if (!in.good() || !skipSpace())
        return false;
    // Formatted input as the format defines it: a value may end inside a token ("12abc" is
    // 12, then "abc"); only failures leave the stream, which describeNext() then clears.
    std::streampos before = in.tellg();
    if (in >> value && acceptable(value))
        return true;
    in.clear();
    if (before != std::streampos(-1))
        in.seekg(before);
    in.setstate(std::ios::failbit);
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

int TokenReader::getLine() const {
    return tokenLine;
}

bool TokenReader::atEndOfInput() {
    in.clear();
    return !skipSpace();
}

std::string TokenReader::describeNext() {
    in.clear();
    if (!skipSpace())
        return "the end of the file";
    std::string token;
    in >> token;
    return "\"" + token + "\"";
}

void TokenReader::checkReadable(std::istream& file, const std::string& where) {
    if (file.peek() == std::istream::traits_type::eof() && file.bad())
        throw std::runtime_error(where + "cannot be read: " + std::strerror(errno));
}
