#pragma once
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace engine {

enum class ContentType { Standard, IntegerNumber, DecimalNumber, EmailAddress };

// A text input. A click focuses it; typed text is appended (at most characterLimit characters,
// 0 for no limit, counted in Unicode code points); Enter or focus moving away ends the edit.
// Its Text child at textPath shows the text on one line, its end in view when it is longer than
// the field; the one at placeholderPath shows while it is empty.
class InputField : public Component {
public:
    InputField() { wantsUpdate_ = false; }
    std::string textPath = "Text";
    std::string placeholderPath = "Placeholder";
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    bool interactable = true;
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text as code would: cut to the limit, listeners told when it changed.
    void setText(std::string_view text, bool notify = true);
    // Appends as typing does: characters the content type refuses are dropped.
    void type(std::string_view typed);
    void backspace();
    void endEdit();
    bool isFocused() const;
    std::string placeholderText() const;

    bool handlesPointer() const override { return true; }
    void onPointerClick(const PointerEvent&) override;
    std::unique_ptr<Component> clone() const override;

protected:
    void awake() override;
    void onDisable() override;

private:
    void refresh();
    bool accepts(char32_t c) const;
    std::string text_;
    friend struct WidgetConfig;
};

// UTF-8 helpers shared by text handling.
std::size_t utf8Length(std::string_view s);
// The first `count` code points of s.
std::string_view utf8Prefix(std::string_view s, std::size_t count);

}  // namespace engine
