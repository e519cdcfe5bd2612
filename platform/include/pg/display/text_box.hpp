#pragma once
// Text fields: dynamic (set by code) and input (edited by the player while focused). An input
// box accepts only the characters of its restrict pattern ("0-9", "a-zA-Z@._-", "^<>" for all
// but those) and at most maxChars characters, and sends events::changed after each edit.
#include <optional>
#include <string>

#include "pg/display/node.hpp"

namespace pg {

class TextBox : public Node {
public:
    TextBox();

    const std::string& text() const { return text_; }
    void setText(std::string t);
    void appendText(std::string_view t);
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& s) { style_ = s; }
    void setColor(Argb c) { style_.color = c; }
    void setSize(double w, double h) { box_.width = w; box_.height = h; }
    const Rect& box() const { return box_; }
    void setBox(const Rect& r) { box_ = r; }

    bool input() const { return input_; }
    void setInput(bool v) { input_ = v; }
    const std::string& restrict() const { return restrict_; }
    void setRestrict(std::string pattern) { restrict_ = std::move(pattern); }
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n) { maxChars_ = n; }
    void setBackground(std::optional<Argb> c) { background_ = c; }
    void setBorder(std::optional<Argb> c) { border_ = c; }

    // Only input boxes take the pointer; display text passes it to its parent.
    bool targetable() const override { return input_; }

    // Editing, from the stage while focused: typed text, Backspace.
    void typeText(std::string_view utf8);
    void backspace();
    // Whether a code point is allowed by a restrict pattern ("" allows everything).
    static bool allowed(std::string_view pattern, char32_t c);

    double textWidth() const;
    double textHeight() const;

protected:
    void drawContent(Canvas& canvas, const Matrix& m, double alpha) const override;
    Rect contentBounds() const override { return box_; }
    bool contentHit(Point local) const override { return box_.contains(local.x, local.y); }

private:
    std::string text_;
    TextStyle style_;
    Rect box_{0, 0, 100, 20};
    bool input_ = false;
    std::string restrict_;
    int maxChars_ = 0;
    std::optional<Argb> background_, border_;
};

}  // namespace pg
