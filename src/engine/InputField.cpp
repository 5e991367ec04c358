/*
 * Holds a line of UTF-8 text, filters what is typed into it and mirrors it to a text node and a
 * placeholder. Typing and backspace build a new string and hand it to setText(), the one place
 * that stores text, redraws and notifies. Focus isn't stored here: the scene's Input owns it, and
 * clicks, endEdit() and disabling ask it to change.
 */
#include "engine/InputField.h"

#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

// Counts the bytes that aren't continuation bytes (10xxxxxx), so "é", stored as C3 A9, counts
// once.
std::size_t utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Cuts just before the code point that would exceed count, never inside one: a count of 1 on "éa"
// keeps two bytes. The result is a view into s.
std::string_view utf8Prefix(std::string_view s, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && seen++ == count) return s.substr(0, i);
    return s;
}

namespace {
// Decodes one code point at i (advancing i); invalid bytes come out as U+FFFD.
char32_t decode(std::string_view s, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask strips the length marker from the lead byte. For C3 A9, C3 & 1F leaves 3, and (3 <<
    // 6) | 29 gives E9, which is "é".
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // i stays on the offending byte, so the next call decodes it afresh.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}
}  // namespace

bool InputField::accepts(char32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::Standard: return true;
        case ContentType::IntegerNumber: return (c >= '0' && c <= '9') || (c == '-' && text_.empty());
        case ContentType::DecimalNumber:
            return (c >= '0' && c <= '9') || (c == '-' && text_.empty()) || (c == '.' && text_.find('.') == std::string::npos);
        case ContentType::EmailAddress: return c != ' ';
    }
    return true;
}

// Applies the length limit but neither the content type filter nor interactable, so code can set
// what a user couldn't type. A limit of 0 or less means none.
void InputField::setText(std::string_view text, bool notify) {
    // This has to be a copy: backspace() passes a view into text_ itself.
    std::string next(characterLimit > 0 ? utf8Prefix(text, std::size_t(characterLimit)) : text);
    if (next == text_) return;
    text_ = std::move(next);
    refresh();
    if (notify) onValueChanged.invoke(text_);
}

void InputField::type(std::string_view typed) {
    if (!interactable) return;
    std::string next = text_;
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t from = i;
        const char32_t c = decode(typed, i);
        // With a limit of 3 and "ab" present, typing "cd" adds the c and stops.
        if (characterLimit > 0 && utf8Length(next) >= std::size_t(characterLimit)) break;
        if (c == 0xFFFD || !accepts(c)) continue;
        next.append(typed.substr(from, i - from));
    }
    // One call for the whole input, so listeners hear at most one change.
    setText(next);
}

void InputField::backspace() {
    if (text_.empty() || !interactable) return;
    // Steps back over continuation bytes to the lead byte, so a whole code point goes: "aé"
    // becomes "a".
    std::size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    setText(std::string_view(text_).substr(0, cut));
}

void InputField::endEdit() {
    if (!isFocused()) return;
    scene()->input().focus(nullptr);
}

bool InputField::isFocused() const { return scene() && scene()->input().focusedField() == this; }

std::string InputField::placeholderText() const {
    if (Node* p = node() ? node()->find(placeholderPath) : nullptr)
        if (auto* t = p->getComponent<Text>()) return t->text;
    return {};
}

void InputField::awake() {
    if (Node* t = node()->find(textPath))
        if (auto* text = t->getComponent<Text>()) {
            text->wrap = false;
            text->overflow = TextOverflow::ScrollToEnd;
        }
    refresh();
}

void InputField::refresh() {
    if (!node()) return;
    if (Node* t = node()->find(textPath))
        if (auto* text = t->getComponent<Text>()) text->text = text_;
    if (Node* p = node()->find(placeholderPath)) p->setActive(text_.empty());
}

void InputField::onPointerClick(const PointerEvent&) {
    if (interactable && node()->activeInHierarchy()) scene()->input().focus(this);
}

void InputField::onDisable() {
    // Giving up focus also fires onEndEdit with the current text.
    if (isFocused()) scene()->input().focus(nullptr);
}

std::unique_ptr<Component> InputField::clone() const {
    auto f = std::make_unique<InputField>(*this);
    f->onValueChanged.clear();
    f->onEndEdit.clear();
    return f;
}

}  // namespace engine
