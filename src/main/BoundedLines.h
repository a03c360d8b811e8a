#ifndef FRAYMARK_MAIN_BOUNDEDLINES_H
#define FRAYMARK_MAIN_BOUNDEDLINES_H

#include <cstddef>
#include <streambuf>

/// Passes a text stream through, line by line, and ends it at a line longer than kMaxLength:
/// an endless file (/dev/zero, say) is then a malformed one that its reader reports, instead of
/// one line that fills the memory. Reads no further ahead than the source has at hand, so a
/// named pipe works as a file does.
class BoundedLines : public std::streambuf {
public:
    /// The longest token or line a data file may have: far beyond any real map, actors,
    /// configuration or resource description file.
    static constexpr std::size_t kMaxLength = std::size_t(1) << 20;

    /// The source is not owned and must outlive this buffer.
    explicit BoundedLines(std::streambuf* source);

    /// Whether the text ended at a line longer than kMaxLength rather than at its end.
    bool cutShort() const;
    /// After a cut: the number of the line that was too long, from 1.
    long long getLine() const;

protected:
    int_type underflow() override;

private:
    std::streambuf* source; ///< not owned
    std::size_t length;     ///< characters of the current line so far
    long long line;         ///< wide enough for any endless run of line ends
    bool cut;
    char buffer[4096];
};

#endif
