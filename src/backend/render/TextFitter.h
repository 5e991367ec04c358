#pragma once
#include <string>
#include <unordered_map>

#include "engine/TextFit.h"

namespace backend {

class FontLibrary;

// The engine's fit rule measured with the game's fonts, its answers kept while the same text is
// drawn in the same box (a label is fitted once, not every frame).
class TextFitter {
public:
    explicit TextFitter(FontLibrary& fonts) : fonts_(fonts) {}

    const engine::FittedText& fit(const std::string& text, int pixelSize, int minPixelSize, bool bold, bool wrap, int boxWidth,
                                  int boxHeight);
    // The answer kept for these, if any (nothing is measured).
    const engine::FittedText* find(const std::string& text, int pixelSize, int minPixelSize, bool bold, bool wrap, int boxWidth,
                                   int boxHeight) const;
    // Keeps an answer found by another fitter with the same faces.
    void remember(const std::string& text, int pixelSize, int minPixelSize, bool bold, bool wrap, int boxWidth, int boxHeight,
                  engine::FittedText fitted);
    // What an answer is kept under: the fitted text's inputs, the text last.
    static std::string keyOf(const std::string& text, int pixelSize, int minPixelSize, bool bold, bool wrap, int boxWidth,
                             int boxHeight);

private:

    FontLibrary& fonts_;
    std::unordered_map<std::string, engine::FittedText> fitted_;
};

}  // namespace backend
