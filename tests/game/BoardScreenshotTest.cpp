/*
 * Starts the game binary as a child process in screenshot mode and checks the picture it writes
 * against the board the same run prints. A generated script prepares the player's state, opens the
 * board and asks for its values. The answer names the value in each cell, and one pixel per card
 * must then show that value's colour. Script, output, picture and data directory share one
 * temporary directory, and the process must have exited with 0 before its results are read.
 */
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// The card layout of Prefabs/UI/UIMain and Prefabs/ItemCard, in canvas pixels (the screenshot is
// the 1080 x 1920 canvas): slot (0, 0) centred at (160, 730), 190 apart.
constexpr int kFirstX = 160, kFirstY = 730, kPitch = 190;
// A point of each card's inner window, under its number.
constexpr int kWindowBelowCentre = 62;

struct Rgb {
    int r, g, b;
};

// The window colour of each value, from the card view's connector table.
Rgb windowColour(int value) {
    switch (value) {
        case 2: return {243, 164, 11};
        case 4: return {241, 45, 73};
        case 8: return {37, 167, 234};
        case 16: return {34, 209, 47};
        // DeckTest allows a new deck only 2, 4, 8 and 16. -1 marks a value with no colour here,
        // which is why Rgb holds ints and not bytes.
        default: return {-1, -1, -1};
    }
}

Rgb pixel(SDL_Surface* s, int x, int y) {
    Uint32 value = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    // Copies only the bytes one pixel has. For a 3-byte format the fourth byte keeps its zero from
    // the initialiser, and memcpy needs no aligned address.
    std::memcpy(&value, row, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}

}  // namespace

TEST(BoardScreenshot, TheDealtCardsAreDrawnInTheirSlots) {
    const auto dir = std::filesystem::temp_directory_path() / ("twofold-board-shot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // Nothing else in front of the board: no first-launch notice, the sign-in collected today, no
        // advertisement.
        char today[32];
        const std::time_t now = std::time(nullptr);
        std::strftime(today, sizeof today, "%Y-%m-%d-%H:%M:%S", std::localtime(&now));
        // The enclosing block ends right after the writes, so the stream is closed and the script
        // complete before the game opens it.
        std::ofstream script(dir / "script.txt");
        script << "set isFirstLogin false\nset lastReciveSignDate " << today
               << "\nsdk fill interstitial 0\ntick 6\nopen UIMain\ntick 1\nboard\n";
    }
    const std::string command = std::string("\"") + TWOFOLD_BINARY + "\" --screenshot \"" + (dir / "board.png").string() +
                                "\" --script \"" + (dir / "script.txt").string() + "\" --data-dir \"" +
                                (dir / "data").string() + "\" --seed 7 > \"" + (dir / "out.txt").string() + "\" 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    nlohmann::json board;
    std::ifstream out(dir / "out.txt");
    for (std::string line; std::getline(out, line);) {
        // With exceptions off, a line that is not JSON becomes a discarded value, fails is_object
        // and is skipped. The last board answer wins.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("board")) board = j["board"];
    }
    // A board that never arrived is a null value of size 0, so the test stops here before the
    // indexing below.
    ASSERT_EQ(board.size(), 5u) << "the script's board answer is missing";

    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(IMG_Load((dir / "board.png").string().c_str()),
                                                                  SDL_FreeSurface);
    ASSERT_TRUE(shot) << IMG_GetError();
    ASSERT_EQ(shot->w, 1080);
    ASSERT_EQ(shot->h, 1920);
    SDL_LockSurface(shot.get());
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            const int value = board[r][c]["size"];
            const Rgb want = windowColour(value);
            // Cell (1, 2) is sampled at x = 160 + 190 * 2 = 540 and y = 730 + 190 * 1 + 62 = 982.
            const Rgb got = pixel(shot.get(), kFirstX + kPitch * c, kFirstY + kPitch * r + kWindowBelowCentre);
            EXPECT_NEAR(got.r, want.r, 6) << "cell " << r << "," << c << " value " << value;
            EXPECT_NEAR(got.g, want.g, 6) << "cell " << r << "," << c << " value " << value;
            EXPECT_NEAR(got.b, want.b, 6) << "cell " << r << "," << c << " value " << value;
        }
    SDL_UnlockSurface(shot.get());
    std::filesystem::remove_all(dir);
}
