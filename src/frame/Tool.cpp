#include "frame/Tool.h"

#include <re2/re2.h>

#include "engine/Log.h"
#include "engine/WallClock.h"

namespace {

RE2::Options quietOptions() {
    RE2::Options options;
    options.set_log_errors(false);
    return options;
}

// RE2 runs in time linear in the text, so hostile input (a huge text, nested repetitions) cannot
// stall the game. Its leftmost-first matching picks the same matches as a backtracking engine.
const RE2& emailPattern() {
    static const RE2 re(R"(([a-zA-Z0-9_\.\-])+\@(([a-zA-Z0-9\-])+\.)+([a-zA-Z0-9]{2,5})+)", quietOptions());
    return re;
}

const RE2& digitPattern() {
    static const RE2 re(R"(\p{Nd}+)", quietOptions());
    return re;
}

const RE2& notDigitPattern() {
    static const RE2 re(R"([^\p{Nd}]+)", quietOptions());
    return re;
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

std::string replaceAll(std::string_view text, const RE2& re) {
    std::string result(text);
    RE2::GlobalReplace(&result, re, "");
    return result;
}

// Bytes of the UTF-8 character that starts at the byte (1 for a stray byte).
std::size_t characterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool readNumber(std::string_view text, std::size_t at, std::size_t digits, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Reads "yyyy-MM-dd-HH:mm:ss" exactly.
bool readDateTime(std::string_view text, engine::LocalDateTime& out) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != '-' || text[13] != ':' ||
        text[16] != ':')
        return false;
    if (!readNumber(text, 0, 4, out.year) || !readNumber(text, 5, 2, out.month) || !readNumber(text, 8, 2, out.day) ||
        !readNumber(text, 11, 2, out.hour) || !readNumber(text, 14, 2, out.minute) ||
        !readNumber(text, 17, 2, out.second))
        return false;
    return out.year >= 1 && out.month >= 1 && out.month <= 12 && out.day >= 1 &&
           out.day <= daysInMonth(out.year, out.month) && out.hour <= 23 && out.minute <= 59 && out.second <= 59;
}

}  // namespace

bool Tool::IsToday(std::string_view text) {
    if (text.empty()) return false;
    engine::LocalDateTime date;
    if (!readDateTime(text, date)) {
        engine::Log::warning("Tool.IsToday: \"" + std::string(text) + "\" is not a date of the form yyyy-MM-dd-HH:mm:ss");
        return false;
    }
    const auto today = engine::WallClock::toLocal(engine::WallClock::now());
    return date.year == today.year && date.month == today.month && date.day == today.day;
}

std::string Tool::RemoveNumber(std::string_view text) { return replaceAll(text, digitPattern()); }

std::string Tool::RemoveNotNumber(std::string_view text) { return replaceAll(text, notDigitPattern()); }

bool Tool::CheckEmail(std::string_view text) {
    // Matches never overlap, so a match that is the whole text can only be the first one.
    re2::StringPiece match;
    const re2::StringPiece input(text.data(), text.size());
    if (!emailPattern().Match(input, 0, input.size(), RE2::UNANCHORED, &match, 1)) return false;
    return match.data() == input.data() && match.size() == input.size();
}

std::optional<std::vector<std::string>> Tool::GetPathPoint(std::string_view text, std::string_view pattern) {
    if (isBlank(text)) return std::nullopt;
    const RE2 re(re2::StringPiece(pattern.data(), pattern.size()), quietOptions());
    if (!re.ok()) {
        engine::Log::error("Tool.GetPathPoint: the expression \"" + std::string(pattern) + "\" is not valid: " + re.error());
        return std::nullopt;
    }
    const re2::StringPiece input(text.data(), text.size());
    std::vector<std::string> values;
    std::size_t from = 0;
    re2::StringPiece match;
    while (from <= input.size() && re.Match(input, from, input.size(), RE2::UNANCHORED, &match, 1)) {
        values.emplace_back(match.data(), match.size());
        from = static_cast<std::size_t>(match.data() - input.data()) + match.size();
        // After an empty match the next one starts a character further on.
        if (match.empty()) {
            if (from == input.size()) break;
            from += characterLength(static_cast<unsigned char>(input[from]));
        }
    }
    if (values.empty()) return std::nullopt;
    return values;
}

std::string Tool::SetSpriteName(int rank) {
    switch (rank) {
        case 1: return "A";
        case 11: return "J";
        case 12: return "Q";
        case 13: return "K";
        default: return rank >= 2 && rank <= 10 ? std::to_string(rank) : std::string();
    }
}

std::string Tool::SetSpriteSuitName(int suit) {
    switch (suit) {
        case 0: return "方片";
        case 1: return "梅花";
        case 2: return "红桃";
        case 3: return "黑桃";
        default: return {};
    }
}
