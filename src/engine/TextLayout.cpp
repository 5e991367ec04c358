/*
 * Splits text into paragraphs at newlines, each paragraph into tokens, and fills lines with tokens
 * as long as the caller's width function allows. The tokens are views into the caller's text,
 * while the lines returned are copies. Widths are measured on the whole candidate line rather than
 * summed per token, and maxWidth is in whatever unit that function returns.
 */
#include "engine/TextLayout.h"

namespace engine {
namespace {

// The high bits of the lead byte give the length: 0xE4 >> 4 is 14, so 3 bytes. A byte that leads
// nothing counts as 1, so scans always move on.
std::size_t codePointLength(unsigned char lead) {
    return lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
}

char32_t codePointAt(std::string_view s, std::size_t i, std::size_t n) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (n == 1) return c;
    // The mask keeps the payload bits of the lead byte. For E4 B8 AD, n is 3 and the mask 0x0F: 4,
    // then 0x138, then 0x4E2D.
    char32_t cp = c & (0x7F >> n);
    for (std::size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Characters a line may break before and after, with no space between them.
bool breaksFreely(char32_t c) {
    // Hangul syllables and fullwidth forms count here too, not only ideographs.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Words, single CJK characters and runs of spaces, in order.
std::vector<std::string_view> tokens(std::string_view line) {
    // "ab 中c" gives "ab", " ", "中" and "c". No token is empty, which breakLines relies on when it
    // reads token.front().
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t start = i;
        const bool space = line[i] == ' ';
        while (i < line.size()) {
            // A sequence cut off by the end of the line is shortened to the bytes left.
            const std::size_t n = std::min(codePointLength(static_cast<unsigned char>(line[i])), line.size() - i);
            const char32_t c = codePointAt(line, i, n);
            if ((line[i] == ' ') != space) break;
            if (breaksFreely(c)) {
                // A freely breaking character is a token by itself; met after other text, it ends
                // that token and starts the next.
                if (i == start) i += n;
                break;
            }
            i += n;
        }
        out.push_back(line.substr(start, i - start));
    }
    return out;
}

void trimRight(std::string& s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
}

}  // namespace

std::vector<std::string> breakLines(std::string_view text, int maxWidth,
                                    const std::function<int(const std::string&)>& width) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (true) {
        const std::size_t nl = text.find('\n', from);
        std::string_view paragraph = text.substr(from, nl == std::string_view::npos ? std::string_view::npos : nl - from);
        // Text with \r\n line ends leaves no \r to be measured or drawn.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (maxWidth <= 0) {
            lines.emplace_back(paragraph);
        } else {
            std::string line;
            bool afterBreak = false;
            for (std::string_view token : tokens(paragraph)) {
                if (token.front() == ' ' && line.empty() && afterBreak) continue;  // a break swallows its spaces
                std::string candidate = line + std::string(token);
                // The first token is taken at any width and cut below if need be. At 10 per
                // character and maxWidth 50, "ab cde f" becomes "ab" and "cde f".
                if (line.empty() || width(candidate) <= maxWidth) {
                    line = std::move(candidate);
                } else {
                    trimRight(line);
                    lines.push_back(std::move(line));
                    afterBreak = true;
                    line = token.front() == ' ' ? std::string() : std::string(token);
                }
                // A word alone wider than the line is cut between code points.
                while (width(line) > maxWidth) {
                    // One code point is taken even if it is too wide, so each cut shortens the
                    // line. At 10 per character and maxWidth 30, "abcdefgh" gives "abc" and "def",
                    // and "gh" stays open for the next token.
                    std::size_t fits = codePointLength(static_cast<unsigned char>(line[0]));
                    while (fits < line.size()) {
                        const std::size_t n = codePointLength(static_cast<unsigned char>(line[fits]));
                        if (width(line.substr(0, fits + n)) > maxWidth) break;
                        fits += n;
                    }
                    // A single code point wider than maxWidth cannot be cut further and stays as
                    // it is.
                    if (fits >= line.size()) break;
                    lines.push_back(line.substr(0, fits));
                    line.erase(0, fits);
                    afterBreak = true;
                }
            }
            trimRight(line);
            lines.push_back(std::move(line));
        }
        // The test comes after the push, so empty text gives one empty line and a final newline
        // adds one.
        if (nl == std::string_view::npos) break;
        from = nl + 1;
    }
    return lines;
}

}  // namespace engine
