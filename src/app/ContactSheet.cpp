// twofold_contact_sheet OUT.png IN.png...: the pictures side by side, six to a row at a quarter of
// the canvas each, in the order given, on a dark ground.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kColumns = 6, kWidth = 270, kHeight = 480, kGap = 12;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: twofold_contact_sheet OUT.png IN.png...\n");
        return 2;
    }
    // Rounds up, so a part-filled row counts: 7 pictures give (7 + 5) / 6 = 2 rows.
    const int count = argc - 2, rows = (count + kColumns - 1) / kColumns;
    // Fewer than six pictures narrow the sheet: two make it 2 * 282 + 12 = 576 pixels wide.
    const int columns = count < kColumns ? count : kColumns;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * (kWidth + kGap) + kGap, rows * (kHeight + kGap) + kGap,
                                                        32, SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) {
        std::fprintf(stderr, "twofold_contact_sheet: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 24, 24, 28));
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        SDL_Surface* raw = IMG_Load(argv[i + 2]);
        SDL_Surface* picture = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        // Freeing null is allowed in SDL, so a failed load needs no branch of its own.
        SDL_FreeSurface(raw);
        if (!picture) {
            std::fprintf(stderr, "twofold_contact_sheet: cannot read %s: %s\n", argv[i + 2], IMG_GetError());
            ++failed;
            // The cell stays empty and later pictures keep their places, since the position comes
            // from i.
            continue;
        }
        // Picture i = 7 lands in column 1, row 1, at x = 12 + 282 = 294 and y = 12 + 492 = 504.
        // The blit stretches it to the cell whatever its proportions.
        SDL_Rect at{kGap + (i % kColumns) * (kWidth + kGap), kGap + (i / kColumns) * (kHeight + kGap), kWidth, kHeight};
        SDL_BlitScaled(picture, nullptr, sheet, &at);
        SDL_FreeSurface(picture);
    }
    const bool saved = IMG_SavePNG(sheet, argv[1]) == 0;
    if (!saved) std::fprintf(stderr, "twofold_contact_sheet: cannot write %s: %s\n", argv[1], IMG_GetError());
    SDL_FreeSurface(sheet);
    // The sheet is still written when some pictures could not be read, but the exit code is then
    // 1.
    return saved && failed == 0 ? 0 : 1;
}
