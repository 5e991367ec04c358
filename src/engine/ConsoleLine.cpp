/*
 * Takes bytes straight from the stream buffer, so an overlong line can be passed over without
 * being stored.
 */
#include "engine/ConsoleLine.h"

#include <istream>

namespace engine {

ConsoleLine readConsoleLine(std::istream& in, std::string& line, std::size_t maxBytes) {
    line.clear();
    std::streambuf* source = in.rdbuf();
    bool any = false, tooLong = false;
    for (;;) {
        const auto c = source ? source->sbumpc() : std::char_traits<char>::eof();
        if (std::char_traits<char>::eq_int_type(c, std::char_traits<char>::eof())) {
            in.setstate(std::ios::eofbit);
            // A last line without a newline still counts as read; End needs an input with no byte
            // left.
            return tooLong ? ConsoleLine::TooLong : any ? ConsoleLine::Read : ConsoleLine::End;
        }
        if (c == '\n') return tooLong ? ConsoleLine::TooLong : ConsoleLine::Read;
        any = true;
        if (tooLong) continue;
        // Exactly maxBytes fit: with 3, "abc" is read and "abcd" is too long.
        if (line.size() == maxBytes) {
            tooLong = true;
            // Swapping frees the memory, which clear() need not do.
            std::string().swap(line);
        } else {
            line.push_back(std::char_traits<char>::to_char_type(c));
        }
    }
}

}  // namespace engine
