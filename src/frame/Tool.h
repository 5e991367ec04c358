#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "data/CardInfo.h"
#include "engine/Random.h"

// Small stateless helpers shared by the panels.
class Tool {
public:
    // True when the text is a local date-time "yyyy-MM-dd-HH:mm:ss" of today or of a later day (a
    // clock moved back pays no day twice); false for an empty text and for a text of any other form.
    static bool IsToday(std::string_view text);
    // The text without its decimal digits.
    static std::string RemoveNumber(std::string_view text);
    // Only the decimal digits of the text.
    static std::string RemoveNotNumber(std::string_view text);
    // True when a match of the e-mail pattern is the whole text. Linear in the text's length.
    static bool CheckEmail(std::string_view text);
    // Every match of the expression, in order of position; none for an absent, empty or blank
    // text, when nothing matches, or (with an error) when the expression is not valid.
    static std::optional<std::vector<std::string>> GetPathPoint(std::string_view text, std::string_view pattern);
    // Playing-card rank and suit names; the empty text for any other value.
    static std::string SetSpriteName(int rank);
    static std::string SetSpriteSuitName(int suit);

    // Moves every card of the list into a new one in which, as far as possible, no two neighbours have
    // the same size; the given list ends empty. Where the passes find no place for the cards left,
    // each goes between two cards of other sizes, else in front, else at the end.
    static std::vector<std::shared_ptr<CardInfo>> AddDiscontinuousList(std::vector<std::shared_ptr<CardInfo>>& source);

    // A new list with the elements in random order; the list itself stays as it is. Each element
    // is inserted at a uniformly drawn place of the growing result, so every order is equally likely.
    template <class T>
    static std::vector<T> RandomSortList(const std::vector<T>& list) {
        std::mt19937 random(engine::Random::nextSeed());
        std::vector<T> result;
        result.reserve(list.size());
        for (const auto& element : list) {
            const auto place = engine::Random::below(random, static_cast<std::uint32_t>(result.size() + 1));
            result.insert(result.begin() + static_cast<std::ptrdiff_t>(place), element);
        }
        return result;
    }
};
