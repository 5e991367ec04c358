#pragma once
#include <string>
#include <string_view>

namespace engine {
class App;
class Node;
}  // namespace engine

class UIMain;
class SdkHost;

namespace sim {

// The hands and eyes of a virtual player on one running game: frames of virtual time (the wall
// clock moves with them, so cooldowns and dates pass as they would), taps through the hit test like
// a finger's, and the panels that show. Nothing is drawn.
class GameDriver {
public:
    // A frame while cards move; the game's animations are timed, not counted in frames, so a
    // coarse frame lands them where fine ones would. Waits with nothing to watch (panels opening,
    // icons flying, a pause) take coarser frames still, and an advertisement a few.
    static constexpr double kFrame = 0.2;
    static constexpr double kCoarseFrame = 0.4;
    static constexpr double kAdFrame = 5;

    GameDriver(engine::App& app, SdkHost& host) : app_(app), host_(host) {}

    engine::App& app() { return app_; }
    SdkHost& host() { return host_; }

    // Advances the game by `seconds` in frames of at most `step`; the SDK stand-in's callbacks that
    // come due land between the frames.
    void tick(double seconds, double step = kFrame);
    double time() const { return time_; }
    long frames() const { return frames_; }
    long taps() const { return taps_; }
    long missedTaps() const { return missedTaps_; }

    // A tap at the centre of the node: true when its button (or an ancestor's) took the click.
    bool tap(engine::Node& node);
    // The same for a path below the panel manager ("UIMain/BG/BtnReturn"); false when the node is
    // missing or hidden.
    bool tap(std::string_view path);
    // Types into the text input at the path as the console's `type` does.
    bool type(std::string_view path, std::string_view text);
    engine::Node* find(std::string_view path) const;
    bool shown(std::string_view path) const;
    // The interactable, shown button at the path.
    bool pressable(std::string_view path) const;
    // The shown node at the path takes taps itself (its image is a raycast target).
    bool takesTaps(std::string_view path) const;
    // A tap at the centre of the shown node at the path would land on it: the front-most target
    // there is the node or one inside it (not a control in front of it, not past the canvas).
    bool inTheClear(std::string_view path) const;
    UIMain* board() const;

private:
    engine::App& app_;
    SdkHost& host_;
    double time_ = 0;
    long frames_ = 0;
    long taps_ = 0, missedTaps_ = 0;  // taps, and those that reached no button of their node
};

}  // namespace sim
