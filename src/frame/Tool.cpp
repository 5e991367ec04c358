#include "frame/Tool.h"

#include <re2/re2.h>

#include "data/DateText.h"
#include "engine/Log.h"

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

}  // namespace

bool Tool::IsToday(std::string_view text) { return DateText::IsToday(text); }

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

namespace {

using Card = std::shared_ptr<CardInfo>;

// Puts the card at the first place between two cards of other sizes; false when there is none.
bool insertBetweenOthers(std::vector<Card>& cards, const Card& card) {
    for (std::size_t j = 0; j + 1 < cards.size(); ++j) {
        if (cards[j]->size != card->size && cards[j + 1]->size != card->size) {
            cards.insert(cards.begin() + static_cast<std::ptrdiff_t>(j + 1), card);
            return true;
        }
    }
    return false;
}

// No place between two others: in front when the first card differs, else at the end.
void placeLeftOver(std::vector<Card>& cards, const Card& card) {
    if (cards.front()->size != card->size)
        cards.insert(cards.begin(), card);
    else
        cards.push_back(card);
}

}  // namespace

std::vector<Card> Tool::AddDiscontinuousList(std::vector<Card>& source) {
    std::vector<Card> result;
    while (!source.empty()) {
        bool moved = false;
        for (std::size_t i = source.size(); i-- > 0;) {
            if (result.empty() || source[i]->size != result.back()->size) {
                result.push_back(source[i]);
                source.erase(source.begin() + static_cast<std::ptrdiff_t>(i));
                moved = true;
            }
        }
        if (source.size() >= 2 && moved) continue;
        if (source.size() == 1 && source[0]->size != result.back()->size) {
            result.push_back(source[0]);
        } else {
            // What is left has the size of the last card: between two others, else in front, else last.
            for (const auto& card : source)
                if (!insertBetweenOthers(result, card)) placeLeftOver(result, card);
        }
        source.clear();
    }
    return result;
}
