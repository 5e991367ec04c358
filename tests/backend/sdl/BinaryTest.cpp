/*
 * Starts the built program as a separate process and judges it by its exit code, its output files
 * and the picture it writes. Most tests go through run(), which waits for the program to end, then
 * read the PNG with load() and sample it with world(). The last one spawns the process directly,
 * because it has to send a signal while the game is running. Each test has its own temporary
 * folder for saved data, output and pictures, so no saved state passes from one to the next.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The real binary, run as CI runs it: no display, the picture read back from the PNG.
class BinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // A random suffix keeps tests that run at the same time out of each other's folders.
        dir = std::filesystem::temp_directory_path() / ("twofold-shot-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        IMG_Init(IMG_INIT_PNG);
    }
    void TearDown() override {
        if (picture) SDL_FreeSurface(picture);
        std::error_code ec;
        // With an error code, a folder that cannot be removed does not throw out of the teardown.
        std::filesystem::remove_all(dir, ec);
    }

    // Runs twofold with arguments (and an environment prefix); returns its exit code.
    int run(const std::string& args, const std::string& env = "") {
        // The shell parses this line, so env can be variable assignments or an env command in
        // front of the binary. The single quotes keep paths with spaces whole.
        const std::string command = env + " '" TWOFOLD_BINARY "' " + args + " --data-dir '" + (dir / "data").string() +
                                    "' >'" + (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        // system() returns a wait status, not the exit code; -1 stands for a shell that did not
        // exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string file(const char* name) const {
        // A file that does not exist yet reads as an empty string, which the wait for the window
        // relies on.
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string shot() const { return (dir / "shot.png").string(); }
    bool load() {
        picture = IMG_Load(shot().c_str());
        if (picture) {
            // Converted to three bytes per pixel in the order red, green, blue, which world()
            // indexes directly.
            SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB24, 0);
            SDL_FreeSurface(picture);
            picture = rgb;
        }
        return picture != nullptr;
    }
    // The colour at a world point (root at the canvas centre, y up): the picture is the canvas.
    SDL_Color world(int x, int y) const {
        // Half of 1080 x 1920: the world point (-300, 115) is pixel (240, 845). Nothing is
        // clamped, so x must stay within -540 to 539 and y within -959 to 960.
        const int px = x + 540, py = 960 - y;
        const auto* p = static_cast<const Uint8*>(picture->pixels) + py * picture->pitch + px * 3;
        return {p[0], p[1], p[2], 255};
    }

    std::filesystem::path dir;
    SDL_Surface* picture = nullptr;
};

// C linkage makes this the C library's own environ, even though it is declared inside an unnamed
// namespace.
extern "C" char** environ;

::testing::AssertionResult isGold(SDL_Color c) {
    // The limit on blue is what tells gold from the white card, whose red and green are high too.
    if (c.r > 200 && c.g > 110 && c.b < 110) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ") is not gold";
}

::testing::AssertionResult isCardFace(SDL_Color c) {
    if (c.r > 235 && c.g > 235 && c.b > 235) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ") is not the white card";
}

TEST_F(BinaryTest, TheDemoLayoutIsDrawnWithoutADisplay) {
    ASSERT_EQ(run("--screenshot '" + shot() + "' --demo"), 0) << file("err.txt");
    ASSERT_TRUE(load());
    ASSERT_EQ(picture->w, 1080);
    ASSERT_EQ(picture->h, 1920);

    const SDL_Color background = world(-500, 900);
    EXPECT_EQ(background.r, 0x1d);
    EXPECT_EQ(background.g, 0x2b);
    EXPECT_EQ(background.b, 0x53);
    EXPECT_TRUE(isCardFace(world(0, 0)));
    EXPECT_TRUE(isCardFace(world(-380, 480))) << "the card spans 900 x 1100";
    EXPECT_TRUE(isGold(world(-300, 115))) << "the coin, below its star";
    const SDL_Color note = world(170, 150), button = world(-200, -330);
    // The art is shaded, so these compare channels with each other instead of expecting exact
    // values.
    EXPECT_GT(note.g, note.r + 40) << "the green cash note";
    EXPECT_GT(button.g, button.r + 60) << "the green play button";
    EXPECT_GT(button.g, button.b + 60);
    bool white = false;  // somewhere on the label's letters
    // One sample could fall between two letters, so a row of points two units apart is searched
    // until one is white.
    for (int x = -120; x <= 120 && !white; x += 2) {
        const SDL_Color c = world(x, -330);
        white = c.r > 240 && c.g > 240 && c.b > 240;
    }
    EXPECT_TRUE(white) << "the PLAY label";
}

TEST_F(BinaryTest, AScriptAndVirtualTimeRunBeforeThePicture) {
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the program starts. Its comment and blank line must be skipped.
    std::ofstream(dir / "play.txt") << "# press play; the coin flies across in 0.6 s\n\nclick Demo/Card/btnPlay\n";
    // 0.3 s is half of the coin's 0.6 s flight, hence the check at x = 0 below.
    ASSERT_EQ(run("--screenshot '" + shot() + "' --demo --after 0.3 --script '" + (dir / "play.txt").string() + "'"), 0)
        << file("err.txt");
    EXPECT_NE(file("out.txt").find("\"clicked\":true"), std::string::npos) << file("out.txt");
    ASSERT_TRUE(load());
    EXPECT_TRUE(isGold(world(0, 115))) << "half way, the coin is in the middle";
    EXPECT_TRUE(isCardFace(world(-300, 115))) << "and has left its place";
}

TEST_F(BinaryTest, AFailedScriptCommandStillGivesThePictureButNotSuccess) {
    std::ofstream(dir / "bad.txt") << "click Nowhere/btnPlay\n";
    // Code 1 means a command failed but the run went on to the picture; a script that cannot be
    // read gives 2.
    EXPECT_EQ(run("--screenshot '" + shot() + "' --demo --script '" + (dir / "bad.txt").string() + "'"), 1);
    EXPECT_NE(file("err.txt").find("Nowhere"), std::string::npos) << file("err.txt");
    EXPECT_TRUE(std::filesystem::exists(shot()));

    EXPECT_EQ(run("--screenshot '" + shot() + "' --script '" + (dir / "none.txt").string() + "'"), 2);
    EXPECT_NE(file("err.txt").find("cannot read script"), std::string::npos);
    EXPECT_NE(run("--screenshot '" + (dir / "no/such/dir/x.png").string() + "' --demo"), 0);
}

TEST_F(BinaryTest, WithoutADisplayThePlayCommandSaysHowToRunHeadless) {
    EXPECT_EQ(run("--demo", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"), 2);
    EXPECT_NE(file("err.txt").find("twofold --headless --console"), std::string::npos) << file("err.txt");
    // No driver is named here, so SDL picks one itself. The missing runtime folder keeps it from
    // finding a Wayland socket by its default name.
    EXPECT_EQ(run("--demo", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/nonexistent"), 2)
        << "SDL's own fallback to its offscreen driver is no window either";
}

TEST_F(BinaryTest, ClosingTheWindowEndsTheGameInOrder) {
    // SDL turns SIGTERM into the same quit event as the window's close button.
    std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy"};
    // Inherited SDL_ variables are left out, so they cannot compete with the three set above.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("SDL_", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    // These pointers lead into the strings of env, so they are taken after its last insertion;
    // growing the vector later would leave them dangling. The null at the end marks the end of the
    // list.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string data = (dir / "data").string(), err = (dir / "err.txt").string();
    std::vector<std::string> args{TWOFOLD_BINARY, "--data-dir", data};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&files);

    // Waits up to 10 s for the line that announces the window, so that the signal does not arrive
    // before the game is up.
    for (int i = 0; i < 200 && file("err.txt").find("window:") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // a few dozen frames
    const auto player = dir / "data" / "PlayerData.txt";
    std::error_code ec;
    // If nothing has been saved yet this sets ec, and the file's existence after the exit is then
    // proof enough of a save.
    const auto before = std::filesystem::last_write_time(player, ec);
    // Gives a later save a clearly newer time stamp than the one just read.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Fails if the signal itself killed the process instead of being turned into a quit.
    ASSERT_TRUE(WIFEXITED(status)) << file("err.txt");
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(std::filesystem::exists(player)) << file("err.txt");
    EXPECT_TRUE(ec || std::filesystem::last_write_time(player) > before) << "the save component's destroy hook saved";
}

}  // namespace
