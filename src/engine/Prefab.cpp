/*
 * Turns a JSON layout into a tree of node descriptions, and such a description into live nodes of
 * a scene. parsePrefab starts parseNode at the root, which calls itself for the children and
 * parseWidget for each widget it holds. Objects are read through Fields, which remembers the
 * members asked for so that a leftover one is an error. A fault travels up as an exception and
 * leaves parsePrefab as nullptr with a message. buildPrefab later walks the finished tree and
 * clones its widgets, so one parsed layout can be built many times.
 */
#include "engine/Prefab.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/ComponentRegistry.h"
#include "engine/Dropdown.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/LayoutGroup.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"

namespace engine {

using nlohmann::json;

// Writes the private start values of widgets that layouts may set.
struct WidgetConfig {
    static void setIsOn(Toggle& t, bool on) { t.isOn_ = on; }
    // The number is stored as the layout gives it, neither clamped to the slider's limits nor
    // rounded here.
    static void setValue(Slider& s, float v) { s.value_ = v; }
    static void setValue(Dropdown& d, int v) { d.value_ = v; }
    static void setText(InputField& f, std::string t) { f.text_ = std::move(t); }
};

namespace {

// Thrown by fail() and caught in parsePrefab, which puts the file name in front; texts made here
// need only say where in the layout the fault is.
struct ParseError {
    std::string what;
};

// Being noreturn, it lets color() and parseAlign() end in a call to it without a return value
// after it.
[[noreturn]] void fail(const std::string& what) { throw ParseError{what}; }

// Reads the members of one object; finish() refuses members nobody asked for. (Not a throwing
// destructor: an exception from one leaks the value being returned.)
class Fields {
public:
    // Keeps a reference to j, so the JSON value must outlive this object. The type check comes
    // first because finish() reads member keys, which only an object has.
    Fields(const json& j, std::string where) : j_(j), where_(std::move(where)) {
        if (!j.is_object()) fail(where_ + " must be an object");
    }
    // Call it last, once every optional member has been asked for, since a member counts as known
    // only after get() has seen its key. A layout with "colour" in an image is refused here, as
    // the reader asks for "color".
    void finish() const {
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (!used_.count(it.key())) fail(where_ + ": unknown field \"" + it.key() + "\"");
    }
    // The key is noted even when it is absent. The pointer leads into the JSON value and lives as
    // long as that does. A member written as null is present, not absent, so the typed readers
    // below refuse it instead of using their default.
    const json* get(const char* key) {
        used_.insert(key);
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }
    // Absent gives the default, a wrong type fails: neither 1 nor "true" passes for true. The
    // other typed readers keep the same rule.
    bool boolean(const char* key, bool def) {
        const json* v = get(key);
        if (!v) return def;
        if (!v->is_boolean()) fail(where_ + ": \"" + key + "\" must be true or false");
        return v->get<bool>();
    }
    // Whole numbers pass as well, so 2 and 2.5 are both accepted.
    float number(const char* key, float def) {
        const json* v = get(key);
        if (!v) return def;
        if (!v->is_number()) fail(where_ + ": \"" + key + "\" must be a number");
        return v->get<float>();
    }
    // The test is on how the number is written: 3 passes, while 3.0 is parsed as a floating-point
    // value and refused.
    int integer(const char* key, int def) {
        const json* v = get(key);
        if (!v) return def;
        if (!v->is_number_integer()) fail(where_ + ": \"" + key + "\" must be an integer");
        return v->get<int>();
    }
    std::string text(const char* key, std::string def = {}) {
        const json* v = get(key);
        if (!v) return def;
        if (!v->is_string()) fail(where_ + ": \"" + key + "\" must be a text");
        return v->get<std::string>();
    }
    // An absent member gives an empty list, which callers take as "keep the default". With a
    // minCount of at least 1 a list that is present can never come back empty, so the two cases
    // stay apart.
    std::vector<float> numbers(const char* key, std::size_t minCount, std::size_t maxCount) {
        const json* v = get(key);
        if (!v) return {};
        // A bare number stands for a list of one where one is enough: "scale": 2 reads like
        // "scale": [2].
        if (v->is_number() && minCount == 1) return {v->get<float>()};
        if (!v->is_array() || v->size() < minCount || v->size() > maxCount)
            fail(where_ + ": \"" + key + "\" must be a list of " + std::to_string(minCount) + " to " +
                 std::to_string(maxCount) + " numbers");
        std::vector<float> out;
        for (const auto& e : *v) {
            if (!e.is_number()) fail(where_ + ": \"" + key + "\" must hold numbers only");
            out.push_back(e.get<float>());
        }
        return out;
    }
    Color color(const char* key, Color def) {
        const json* v = get(key);
        if (!v) return def;
        if (v->is_string()) {
            const std::string s = v->get<std::string>();
            // The digits are checked before std::stoi sees them, as it throws on a text with no
            // number in it; the search starts at 1 to step over the '#'. A text that fails the
            // test drops through to the error at the end.
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                // Takes two hex digits at i: "#ff800040" gives 255, 128 and 0 from positions 1, 3
                // and 5, and alpha 64 from position 7. With seven characters alpha is 255.
                auto byte = [&](std::size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16); };
                return Color::rgb255(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
            }
        } else if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
            // Alpha starts at 1, so a list of three numbers gives an opaque colour.
            float c[4] = {1, 1, 1, 1};
            for (std::size_t i = 0; i < v->size(); ++i) {
                if (!(*v)[i].is_number()) fail(where_ + ": \"" + key + "\" must hold numbers");
                c[i] = (*v)[i].get<float>();
            }
            return {c[0], c[1], c[2], c[3]};
        }
        fail(where_ + ": \"" + key + "\" must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] in 0..1");
    }
    const std::string& where() const { return where_; }

private:
    const json& j_;
    std::string where_;
    std::set<std::string> used_;
};

// The match is exact, including case: "topLeft" is known, "topleft" fails.
TextAlign parseAlign(const std::string& s, const std::string& where) {
    static const std::pair<const char*, TextAlign> names[] = {
        {"topLeft", TextAlign::TopLeft},       {"top", TextAlign::Top},       {"topRight", TextAlign::TopRight},
        {"left", TextAlign::Left},             {"center", TextAlign::Center}, {"right", TextAlign::Right},
        {"bottomLeft", TextAlign::BottomLeft}, {"bottom", TextAlign::Bottom}, {"bottomRight", TextAlign::BottomRight}};
    for (const auto& [n, a] : names)
        if (s == n) return a;
    fail(where + ": unknown alignment \"" + s + "\"");
}

// Makes one component of the given kind and sets it up from f. It leaves finish() to parseWidget,
// so each branch must ask for every member its kind allows. Where a default is the widget's own
// field, as with w->color, an absent member keeps what the component's constructor set.
std::shared_ptr<Component> readWidget(const std::string& kind, Fields& f) {
    if (kind == "image") {
        auto w = std::make_shared<Image>();
        w->sprite = f.text("sprite");
        w->color = f.color("color", w->color);
        w->raycastTarget = f.boolean("raycast", true);
        w->filled = f.boolean("filled", false);
        // Method and amount are read even when "filled" is false, so a layout may state them
        // without finish() refusing them.
        const std::string method = f.text("fillMethod", "horizontal");
        if (method == "horizontal") w->fillMethod = FillMethod::Horizontal;
        else if (method == "vertical") w->fillMethod = FillMethod::Vertical;
        else if (method == "radial") w->fillMethod = FillMethod::Radial360;
        else fail(f.where() + ": unknown fillMethod \"" + method + "\"");
        w->fillAmount = f.number("fill", 1);
        w->preserveAspect = f.boolean("preserveAspect", false);
        return w;
    }
    if (kind == "text") {
        auto w = std::make_shared<Text>();
        w->text = f.text("text");
        w->fontSize = f.integer("size", w->fontSize);
        w->color = f.color("color", w->color);
        w->bold = f.boolean("bold", false);
        w->align = parseAlign(f.text("align", "center"), f.where());
        w->wrap = f.boolean("wrap", true);
        w->minFontSize = f.integer("minSize", 0);
        const std::string overflow = f.text("overflow", "fit");
        // "fit" assigns nothing and so leaves the component's own starting value in place.
        if (overflow == "scroll") w->overflow = TextOverflow::ScrollToEnd;
        else if (overflow != "fit") fail(f.where() + ": unknown overflow \"" + overflow + "\"");
        w->raycastTarget = f.boolean("raycast", false);
        return w;
    }
    if (kind == "button") {
        auto w = std::make_shared<Button>();
        w->interactable = f.boolean("interactable", true);
        return w;
    }
    if (kind == "toggle") {
        auto w = std::make_shared<Toggle>();
        WidgetConfig::setIsOn(*w, f.boolean("isOn", false));
        w->interactable = f.boolean("interactable", true);
        w->graphicPath = f.text("graphic");
        return w;
    }
    if (kind == "slider") {
        auto w = std::make_shared<Slider>();
        w->minValue = f.number("min", 0);
        w->maxValue = f.number("max", 1);
        WidgetConfig::setValue(*w, f.number("value", 0));
        w->wholeNumbers = f.boolean("whole", false);
        // Buttons, toggles, dropdowns and input fields are interactable by default; a slider is so
        // only when the layout asks for it.
        w->interactable = f.boolean("interactable", false);
        w->fillPath = f.text("fill");
        w->handlePath = f.text("handle");
        return w;
    }
    if (kind == "dropdown") {
        auto w = std::make_shared<Dropdown>();
        if (const json* opts = f.get("options")) {
            if (!opts->is_array()) fail(f.where() + ": \"options\" must be a list");
            for (const auto& o : *opts) {
                // An option is either a plain text, which gets no image, or an object with "text"
                // and "image".
                if (o.is_string()) {
                    w->options.push_back({o.get<std::string>(), {}});
                    continue;
                }
                // The option gets a Fields of its own because the outer finish() looks only at the
                // widget's direct members; a misspelt member inside an option is caught by this
                // one.
                Fields of(o, f.where() + ": option");
                w->options.push_back({of.text("text"), of.text("image")});
                of.finish();
            }
        }
        WidgetConfig::setValue(*w, f.integer("value", 0));
        w->interactable = f.boolean("interactable", true);
        w->captionPath = f.text("caption");
        w->captionImagePath = f.text("captionImage");
        return w;
    }
    if (kind == "input") {
        auto w = std::make_shared<InputField>();
        WidgetConfig::setText(*w, f.text("text"));
        w->characterLimit = f.integer("limit", 0);
        const std::string type = f.text("contentType", "standard");
        if (type == "standard") w->contentType = ContentType::Standard;
        else if (type == "integer") w->contentType = ContentType::IntegerNumber;
        else if (type == "decimal") w->contentType = ContentType::DecimalNumber;
        else if (type == "email") w->contentType = ContentType::EmailAddress;
        else fail(f.where() + ": unknown contentType \"" + type + "\"");
        // The paths fall back to the ones the component starts with, so a layout names them only
        // when its child nodes are called something else.
        w->textPath = f.text("textPath", w->textPath);
        w->placeholderPath = f.text("placeholderPath", w->placeholderPath);
        w->interactable = f.boolean("interactable", true);
        return w;
    }
    if (kind == "scroll") {
        auto w = std::make_shared<ScrollView>();
        w->contentPath = f.text("content", w->contentPath);
        w->vertical = f.boolean("vertical", true);
        w->horizontal = f.boolean("horizontal", false);
        return w;
    }
    if (kind == "particles") {
        auto w = std::make_shared<ParticleEffect>();
        w->texture = f.text("texture");
        w->burstCount = f.integer("count", w->burstCount);
        w->lifetime = f.number("lifetime", w->lifetime);
        w->speed = f.number("speed", w->speed);
        w->startSize = f.number("startSize", w->startSize);
        w->endSize = f.number("endSize", w->endSize);
        w->gravity = f.number("gravity", w->gravity);
        w->color = f.color("color", w->color);
        return w;
    }
    if (kind == "layout") {
        auto w = std::make_shared<LayoutGroup>();
        const std::string axis = f.text("axis", "vertical");
        if (axis == "vertical") w->axis = LayoutAxis::Vertical;
        else if (axis == "horizontal") w->axis = LayoutAxis::Horizontal;
        else fail(f.where() + ": unknown axis \"" + axis + "\"");
        w->spacing = f.number("spacing", 0);
        w->padding = f.number("padding", 0);
        w->fitContent = f.boolean("fit", true);
        return w;
    }
    if (kind == "audio") {
        auto w = std::make_shared<AudioSource>();
        w->clip = f.text("clip");
        w->volume = f.number("volume", 1);
        w->loop = f.boolean("loop", false);
        return w;
    }
    // parseNode passes only names from kWidgetKinds, and each has a branch above. A kind listed
    // there without a branch could put a null pointer among the node's widgets, which buildPrefab
    // dereferences.
    return nullptr;
}

// Adds the kind to the path in messages, as in "Panel/Title: text", and checks for leftover
// members once the reader has asked for all of its own.
std::shared_ptr<Component> parseWidget(const std::string& kind, const json& j, const std::string& where) {
    Fields f(j, where + ": " + kind);
    auto widget = readWidget(kind, f);
    f.finish();
    return widget;
}

// The order here is the order in which a node's widgets are created, whatever the order in the
// JSON. As the kind is the member's key, a node holds at most one widget of each. A new kind needs
// an entry here and a branch in readWidget.
constexpr const char* kWidgetKinds[] = {"image", "text", "button", "toggle", "slider", "dropdown",
                                        "input", "scroll", "particles", "layout", "audio"};
// Bounds the recursion of parseNode, so that an absurdly nested file ends in an error and not in
// an exhausted stack. The root has depth 0 and the test is "greater than", so 65 levels pass.
constexpr int kMaxDepth = 64;

// Reads one node and, through itself, all below it. A fault at any depth unwinds every level, so a
// layout is taken whole or not at all.
PrefabNode parseNode(const json& j, const std::string& parentWhere, const ComponentRegistry* registry, int depth) {
    if (depth > kMaxDepth) fail(parentWhere + ": layout nested deeper than " + std::to_string(kMaxDepth));
    if (!j.is_object()) fail(parentWhere + ": a node must be an object");
    PrefabNode n;
    {
        // Read by hand before Fields exists, because the path that Fields puts into its messages
        // ends in this name.
        auto it = j.find("name");
        if (it == j.end() || !it->is_string() || it->get<std::string>().empty())
            fail(parentWhere + ": a node needs a non-empty \"name\"");
        n.name = it->get<std::string>();
    }
    const std::string where = parentWhere.empty() ? n.name : parentWhere + "/" + n.name;
    Fields f(j, where);
    // Only marks the name as known; without this finish() would refuse it.
    f.get("name");
    n.tag = f.text("tag");
    n.active = f.boolean("active", true);
    // Two numbers leave z at 0.
    if (auto p = f.numbers("pos", 2, 3); !p.empty()) n.position = {p[0], p[1], p.size() > 2 ? p[2] : 0};
    // One number scales all three axes and two leave z at 1: 2 becomes (2, 2, 2), [2, 3] becomes
    // (2, 3, 1).
    if (auto s = f.numbers("scale", 1, 3); !s.empty())
        n.scale = s.size() == 1 ? Vec3{s[0], s[0], s[0]} : Vec3{s[0], s[1], s.size() > 2 ? s[2] : 1};
    n.rotation = f.number("rot", 0);
    if (auto s = f.numbers("size", 2, 2); !s.empty()) n.size = {s[0], s[1]};
    if (auto p = f.numbers("pivot", 2, 2); !p.empty()) n.pivot = {p[0], p[1]};
    n.clip = f.boolean("clip", false);
    for (const char* kind : kWidgetKinds)
        if (const json* w = f.get(kind)) n.widgets.push_back(parseWidget(kind, *w, where));
    if (const json* comps = f.get("components")) {
        if (!comps->is_array()) fail(where + ": \"components\" must be a list of names");
        for (const auto& c : *comps) {
            if (!c.is_string()) fail(where + ": \"components\" must be a list of names");
            const std::string name = c.get<std::string>();
            // Without a registry the names are kept unchecked, and an unknown one shows only in
            // buildPrefab, which logs it.
            if (registry && !registry->has(name)) fail(where + ": unknown component \"" + name + "\"");
            n.components.push_back(name);
        }
    }
    if (const json* kids = f.get("children")) {
        if (!kids->is_array()) fail(where + ": \"children\" must be a list");
        for (const auto& k : *kids) n.children.push_back(parseNode(k, where, registry, depth + 1));
    }
    // Has to follow the widgets, components and children, whose keys are also marked through
    // get().
    f.finish();
    return n;
}

}  // namespace

std::unique_ptr<Prefab> parsePrefab(std::string_view text, const std::string& file, const ComponentRegistry* registry,
                                    std::string& error) {
    // The last argument turns the parser's exceptions off; a syntax error gives a discarded value
    // instead.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = file + ": not valid JSON";
        return nullptr;
    }
    try {
        auto p = std::make_unique<Prefab>();
        p->file = file;
        p->root = parseNode(j, "", registry, 0);
        return p;
    } catch (const ParseError& e) {
        error = file + ": " + e.what;
    } catch (const json::exception& e) {
        // Errors raised by the JSON library know nothing of the node's path, so only the file can
        // be added.
        error = file + ": " + e.what();
    }
    return nullptr;
}

// Makes the node, then its components, then its children, calling itself for each child.
// Scene::instantiate raises its build counter around the call, so activation waits until the whole
// subtree stands.
Node* buildPrefab(Scene& scene, const PrefabNode& d, Node* parent) {
    Node* n = scene.createNode(d.name, parent);
    n->setTag(d.tag);
    n->setActive(d.active);
    n->setPosition(d.position);
    n->setScale(d.scale);
    n->setRotation(d.rotation);
    n->setSize(d.size);
    n->setPivot(d.pivot);
    n->setClipsChildren(d.clip);
    // The prototype belongs to the parsed layout and is shared by all its instantiations; adding
    // it directly would tie their widgets together.
    for (const auto& w : d.widgets) n->addComponent(w->clone());
    for (const auto& name : d.components) {
        // A missing registry and an unknown name end the same way: the component is logged and
        // left out, while the node, its other components and its children are still made.
        auto c = scene.services().registry ? scene.services().registry->create(name) : nullptr;
        if (!c) {
            Log::error("no component type \"" + name + "\" for " + n->path());
            continue;
        }
        n->addComponent(std::move(c));
    }
    for (const auto& child : d.children) buildPrefab(scene, child, n);
    return n;
}

}  // namespace engine
