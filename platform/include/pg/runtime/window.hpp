#pragma once
// A desktop window showing frames of the software raster, with neutral input events.
//
// One pointer: the left mouse button, or the first finger down (other fingers are ignored).
// Pointer positions are in drawable pixels. Escape and the "AC back" key both arrive as
// key::Back, standing in for a phone's Back key. A held key repeats only for Backspace (a phone
// sends one Back per press). Minimising the window counts as losing focus.
#include <memory>
#include <string>

#include "pg/base/pixels.hpp"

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
        None, PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, TextInput, FocusGained, FocusLost, Quit, Resized,
        Exposed   // the window's content was lost (shown again, restored) and needs drawing
    } kind = Kind::None;
    double x = 0, y = 0;        // drawable pixels, for pointer events
    int keyCode = 0;            // see pg::key
    std::string text;           // TextInput
    int width = 0, height = 0;  // Resized: the new drawable size
};

// What the windowed main loop draws on and takes input from: the desktop window, or a stand-in
// in tests.
class WindowPort {
public:
    virtual ~WindowPort() = default;

    virtual int width() const = 0;   // drawable size in pixels
    virtual int height() const = 0;

    virtual bool poll(InputEvent& out) = 0;                      // non-blocking; false when nothing is queued
    virtual bool waitEvent(InputEvent& out, int timeoutMs) = 0;  // waits up to timeoutMs for one event
    virtual void present(const PixelBuffer& frame) = 0;          // shown 1:1 from the top-left corner

    // TextInput events flow only while this is on (off when a window opens).
    virtual void setTextInput(bool on) = 0;
};

class Window final : public WindowPort {
public:
    // nullptr (with the reason in error) when there is no display to open a window on.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height,
                                        std::string* error = nullptr);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int width() const override;
    int height() const override;
    bool poll(InputEvent& out) override;
    bool waitEvent(InputEvent& out, int timeoutMs) override;
    void present(const PixelBuffer& frame) override;
    void setTextInput(bool on) override;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace pg
