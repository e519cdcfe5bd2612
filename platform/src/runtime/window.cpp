/*
 * Opens a desktop window through SDL, translates its events into the runtime's input events, and
 * copies finished frames to the screen. Poll and wait both pull SDL events through one translator
 * that drops those of no use, so callers see only converted ones. Positions and sizes leave here
 * in pixels, whatever units SDL reports. Presenting remembers the last window surface, which
 * decides between copying a whole frame and only its changed parts. SDL itself is reached through
 * a table of functions loaded at run time.
 */
#include "pg/runtime/window.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "base/sdl_library.hpp"

namespace pg {

namespace {

// Maps an SDL key to the runtime's code by its offset within a run: SDLK_c is 2 past SDLK_a and
// gives key::A + 2. This needs the runtime's letters, digits and function keys to be consecutive
// too. Keys without a counterpart give no value, and translate() drops them.
std::optional<int> mapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return key::A + int(k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return key::Digit0 + int(k - SDLK_0);
    // SDL orders the keypad 1 to 9 and then 0, so keypad 1 starts at Digit0 + 1 and keypad 0 has
    // its own case below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return key::Digit0 + 1 + int(k - SDLK_KP_1);
    if (k >= SDLK_F1 && k <= SDLK_F12) return key::F1 + int(k - SDLK_F1);
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return key::Back;
        case SDLK_MENU:
        case SDLK_APPLICATION: return key::Menu;
        case SDLK_AC_SEARCH: return key::Search;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return key::Enter;
        case SDLK_BACKSPACE: return key::Backspace;
        case SDLK_TAB: return key::Tab;
        case SDLK_SPACE: return key::Space;
        case SDLK_LEFT: return key::Left;
        case SDLK_UP: return key::Up;
        case SDLK_RIGHT: return key::Right;
        case SDLK_DOWN: return key::Down;
        case SDLK_KP_0: return key::Digit0;
        default: return std::nullopt;
    }
}

}  // namespace

// Frames are drawn by the software raster, so they go straight into the window's own surface:
// a GPU renderer would only add a graphics driver (tens of megabytes where GL is software) to copy
// one picture a frame.
struct Window::Impl {
    // Created only after the video subsystem has started, because the destructor always shuts that
    // subsystem down again. The library table is held by reference and must outlive the window.
    explicit Impl(const sdl::Library& l) : api(l) {}

    const sdl::Library& api;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;   // the window surface last presented to, and its size
    int surfaceW = 0, surfaceH = 0;
    // Empty while no finger is down. Other fingers are ignored until the one held here lifts.
    std::optional<SDL_FingerID> finger;   // the finger acting as the pointer

    ~Impl() {
        // The window goes before the subsystem it belongs to. It is null when opening failed
        // early.
        if (window) api.SDL_DestroyWindow(window);
        api.SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void drawableSize(int& w, int& h) const { api.SDL_GetWindowSizeInPixels(window, &w, &h); }

    // Mouse positions come in window units, which differ from pixels on high-density screens.
    void toPixels(int wx, int wy, InputEvent& e) const {
        // In a window 400 units wide with 800 pixels, x = 100 becomes 100 * 800 / 400 = 200. A
        // size of zero, which would divide by zero, passes the position through unscaled.
        int ww = 1, wh = 1, pw = 1, ph = 1;
        api.SDL_GetWindowSize(window, &ww, &wh);
        drawableSize(pw, ph);
        e.x = ww > 0 ? wx * double(pw) / ww : wx;
        e.y = wh > 0 ? wy * double(ph) / wh : wy;
    }

    // SDL gives finger positions as fractions of the window, so 0.5 across 1080 pixels is 540,
    // with no need for the window's size in units.
    void fingerToPixels(const SDL_TouchFingerEvent& f, InputEvent& e) const {
        int pw = 0, ph = 0;
        drawableSize(pw, ph);
        e.x = f.x * pw;
        e.y = f.y * ph;
    }

    // Converts one SDL event; false for events the runtime does not use.
    bool translate(const SDL_Event& ev, InputEvent& out) {
        // Callers reuse one event object, so fields left from an earlier event are cleared first.
        out = InputEvent{};
        using K = InputEvent::Kind;
        switch (ev.type) {
            case SDL_QUIT: out.kind = K::Quit; return true;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: out.kind = K::FocusGained; return true;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Minimizing counts as losing focus. If SDL reports both, the app sees two
                    // such events and reacts to the first, since its state does not change again.
                    case SDL_WINDOWEVENT_MINIMIZED: out.kind = K::FocusLost; return true;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED: out.kind = K::Exposed; return true;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        out.kind = K::Resized;
                        // Asks for the size in pixels, because the numbers in the event itself are
                        // in window units.
                        drawableSize(out.width, out.height);
                        return true;
                    default: return false;
                }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events; SDL's mouse copies of them are dropped.
                if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID) return false;
                out.kind = ev.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp;
                toPixels(ev.button.x, ev.button.y, out);
                return true;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
                out.kind = K::PointerMove;
                toPixels(ev.motion.x, ev.motion.y, out);
                return true;
            case SDL_FINGERDOWN:
                // A second finger touching down does not move or restart the pointer.
                if (finger) return false;
                finger = ev.tfinger.fingerId;
                out.kind = K::PointerDown;
                fingerToPixels(ev.tfinger, out);
                return true;
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                // Motion and lifting count only for the finger that started the press. Once it
                // lifts, a finger already resting on the screen does not take over; the next one
                // to touch down does.
                if (!finger || *finger != ev.tfinger.fingerId) return false;
                out.kind = ev.type == SDL_FINGERUP ? K::PointerUp : K::PointerMove;
                if (ev.type == SDL_FINGERUP) finger.reset();
                fingerToPixels(ev.tfinger, out);
                return true;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                auto code = mapKey(ev.key.keysym.sym);
                // A held key reports one press, except Backspace, whose repeats pass so that
                // holding it goes on deleting.
                if (!code || (ev.key.repeat && *code != key::Backspace)) return false;
                out.kind = ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
                out.keyCode = *code;
                return true;
            }
            case SDL_TEXTINPUT:
                out.kind = K::TextInput;
                out.text = ev.text.text;
                return true;
            default: return false;
        }
    }
};

// Returns null on failure, with the reason in error if the caller gave a place for it. Once the
// subsystem has started, the Impl undoes it on each early return, so no failure path has to clean
// up by hand.
std::unique_ptr<Window> Window::open(const std::string& title, int width, int height, std::string* error) {
    const sdl::Library* loaded = sdl::library();
    if (!loaded) {
        if (error) *error = "SDL could not be loaded";
        return nullptr;
    }
    const sdl::Library& api = *loaded;
    auto fail = [&](const char* what) -> std::unique_ptr<Window> {
        // SDL keeps only its latest error, so the message is copied here, before the Impl's
        // destructor makes further SDL calls.
        if (error) *error = std::string(what) + ": " + api.SDL_GetError();
        return nullptr;
    };
    if (width <= 0 || height <= 0) {
        if (error) *error = "window size must be positive";
        return nullptr;
    }
    if (api.SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no video device");
    auto impl = std::make_unique<Impl>(api);
    // Without a display SDL falls back to drivers that show nothing; those count only when
    // asked for by name.
    std::string driver = api.SDL_GetCurrentVideoDriver() ? api.SDL_GetCurrentVideoDriver() : "";
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=dummy the dummy driver is accepted; if SDL chose it unasked, opening
    // fails and the player can run headless instead.
    if ((driver == "offscreen" || driver == "dummy") && !(wanted && driver == wanted)) {
        if (error) *error = "no display (SDL video driver \"" + driver + "\")";
        return nullptr;
    }
    impl->window = api.SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) return fail("cannot open a window");
    // Without this SDL may probe OpenGL once to decide how to back the surface, and the driver it
    // loads for that stays in memory (an environment setting still wins).
    api.SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Checks that the window can be drawn to at all. The surface is not remembered, so the first
    // present() finds none stored and copies the whole frame.
    if (!api.SDL_GetWindowSurface(impl->window)) return fail("cannot draw in the window");
    api.SDL_StopTextInput();   // SDL starts with text input on
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

int Window::width() const {
    int w = 0, h = 0;
    impl_->drawableSize(w, h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    impl_->drawableSize(w, h);
    return h;
}

// One call may consume several SDL events: those that translate() rejects are skipped until one
// converts or the queue is empty.
bool Window::poll(InputEvent& out) {
    SDL_Event ev;
    while (impl_->api.SDL_PollEvent(&ev))
        if (impl_->translate(ev, out)) return true;
    return false;
}

// Waits at most timeoutMs for an event the runtime uses. An unused event wakes SDL early, so the
// wait resumes with what is left: after one at 20 ms of 50, another 30 ms.
bool Window::waitEvent(InputEvent& out, int timeoutMs) {
    const sdl::Library& api = impl_->api;
    const Uint64 deadline = api.SDL_GetTicks64() + Uint64(std::max(0, timeoutMs));
    SDL_Event ev;
    while (true) {
        Uint64 now = api.SDL_GetTicks64();
        // The comparison comes first because both times are unsigned and the subtraction would
        // wrap once the deadline has passed.
        int left = now >= deadline ? 0 : int(deadline - now);
        if (!api.SDL_WaitEventTimeout(&ev, left)) return false;
        if (impl_->translate(ev, out)) return true;
        // The time is up but the queue may still hold events, so they are drained without waiting;
        // going round again could last as long as unused ones keep arriving.
        if (left == 0) return poll(out);
    }
}

// The changed rectangles are in frame pixels. A frame without pixels and a window without a
// surface are both passed over quietly.
void Window::present(const PixelBuffer& frame, const std::vector<PixelRect>& changed) {
    if (frame.empty()) return;
    Impl& w = *impl_;
    const sdl::Library& api = w.api;
    SDL_Surface* target = api.SDL_GetWindowSurface(w.window);   // made afresh after a resize
    if (!target) return;
    // Wraps the frame's pixels without copying them, so the frame must stay alive until the
    // surface is freed below. The blits only read from it, which is why casting const away does no
    // harm. A row is width * 4 bytes.
    SDL_Surface* source = api.SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame.pixels.data()),
                                                             frame.width, frame.height, 32, frame.width * 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    // Pixels are copied as they are; blending would mix them with what the window showed before.
    api.SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    // A new window surface holds nothing yet: it takes the whole frame, later ones what changed.
    const bool whole = target != w.surface || target->w != w.surfaceW || target->h != w.surfaceH;
    w.surface = target;
    w.surfaceW = target->w;
    w.surfaceH = target->h;
    if (whole) {
        // While a resize is under way the frame and the window can differ in size; black fills
        // what the frame does not cover.
        if (target->w != frame.width || target->h != frame.height)
            api.SDL_FillRect(target, nullptr, api.SDL_MapRGB(target->format, 0, 0, 0));
        SDL_Rect dst{0, 0, frame.width, frame.height};
        api.SDL_UpperBlit(source, nullptr, target, &dst);
        api.SDL_UpdateWindowSurface(w.window);
    } else {
        std::vector<SDL_Rect> parts;
        const PixelRect all{0, 0, frame.width, frame.height};
        for (const PixelRect& c : changed) {
            PixelRect r = c.intersect(all);
            if (r.empty()) continue;
            SDL_Rect part{r.l, r.t, r.r - r.l, r.b - r.t};
            // SDL writes the clipped result back into the destination rectangle, so it gets a copy
            // and part stays intact for the update list.
            SDL_Rect dst = part;
            api.SDL_UpperBlit(source, &part, target, &dst);
            parts.push_back(part);
        }
        if (!parts.empty()) api.SDL_UpdateWindowSurfaceRects(w.window, parts.data(), int(parts.size()));
    }
    api.SDL_FreeSurface(source);
}

// The window loop calls this only when the wish changes and starts from off, which matches the
// state open() leaves behind.
void Window::setTextInput(bool on) {
    if (on)
        impl_->api.SDL_StartTextInput();
    else
        impl_->api.SDL_StopTextInput();
}

}  // namespace pg
