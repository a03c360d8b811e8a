/*
 * Refills its buffer from the source, counting each line's length as it goes, and stops the stream
 * for good at the first line longer than kMaxLength.
 */
#include "main/BoundedLines.h"

BoundedLines::BoundedLines(std::streambuf* source)
    : source(source), length(0), line(1), cut(false) {}

bool BoundedLines::cutShort() const {
    return cut;
}

long long BoundedLines::getLine() const {
    return line;
}

BoundedLines::int_type BoundedLines::underflow() {
    if (cut)
        return traits_type::eof();
    std::size_t n = 0;
    // The first character may wait for the source; the rest are only what it already holds.
    while (n < sizeof(buffer) && (n == 0 || source->in_avail() > 0)) {
        int_type c = source->sbumpc();
        if (traits_type::eq_int_type(c, traits_type::eof()))
            break;
        char ch = traits_type::to_char_type(c);
        // A line end resets the count, so the limit holds per line, not for the whole text.
        if (ch == '\n') {
            ++line;
            length = 0;
        } else if (++length > kMaxLength) {
            cut = true;
            break;
        }
        buffer[n++] = ch;
    }
    if (n == 0)
        return traits_type::eof();
    setg(buffer, buffer, buffer + n);
    return traits_type::to_int_type(buffer[0]);
}
