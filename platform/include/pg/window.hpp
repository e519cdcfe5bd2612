#pragma once
// A desktop window showing frames of the software raster, with neutral input events.
//
// One pointer: the left mouse button, or the first finger down (other fingers are ignored).
// Pointer positions are in drawable pixels. Escape and the "AC back" key both arrive as
// key::Back, standing in for a phone's Back key.
#include <memory>
#include <string>

#include "pg/pixels.hpp"

namespace pg {

// The runtime's key codes, used by the games.
namespace key {
inline constexpr int Back = 16777238;
inline constexpr int Menu = 16777234;
inline constexpr int Search = 16777247;
inline constexpr int Enter = 13;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Space = 32;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Digit0 = 48;   // through 57
inline constexpr int A = 65;        // through 90, for both cases
inline constexpr int F1 = 112;      // through F12 = 123
}  // namespace key

struct InputEvent {
    enum class Kind {
        None, PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, TextInput, FocusGained, FocusLost, Quit, Resized
    } kind = Kind::None;
    double x = 0, y = 0;        // drawable pixels, for pointer events
    int keyCode = 0;            // see pg::key
    std::string text;           // TextInput
    int width = 0, height = 0;  // Resized: the new drawable size
};

class Window {
public:
    // nullptr (with the reason in error) when there is no display to open a window on.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height,
                                        std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int width() const;   // drawable size in pixels
    int height() const;

    bool poll(InputEvent& out);                      // non-blocking; false when nothing is queued
    bool waitEvent(InputEvent& out, int timeoutMs);  // waits up to timeoutMs for one event
    void present(const PixelBuffer& frame);          // shown 1:1 from the top-left corner

    // Text input events flow only between these calls (off when the window opens).
    void startTextInput();
    void stopTextInput();

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace pg
