#pragma once
// Events and the objects that send them.
//
// Dispatch: an event sent to an object that sits in the display tree travels in three phases:
// capture (from the root down to the target's parent, capture listeners only), target (the
// target's own non-capture listeners) and bubble (back up, non-capture listeners, when the event
// bubbles). The listeners of each object are snapshotted when the event reaches that object: a
// listener removed meanwhile is not called, one added meanwhile waits for the next event.
// Adding the same (type, handler, capture) twice registers it once. Each listener runs inside
// the domain that registered it.
//
// The per-frame event (events::frame) reaches every listener in the order of registration,
// across all objects, on the stage or not.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pg/base/handler.hpp"
#include "pg/base/value.hpp"

namespace pg {

class Emitter;
class Domain;

// The runtime's own event names.
namespace events {
inline constexpr std::string_view frame = "frame";                // every frame tick
inline constexpr std::string_view joined = "joined";              // added to a container (bubbles)
inline constexpr std::string_view left = "left";                  // about to leave a container (bubbles)
inline constexpr std::string_view joinedStage = "joinedStage";    // the object or an ancestor joined the stage
inline constexpr std::string_view leftStage = "leftStage";        // ... is about to leave it
inline constexpr std::string_view press = "press";                // pointer down (bubbles)
inline constexpr std::string_view release = "release";            // pointer up over the object (bubbles)
inline constexpr std::string_view tap = "tap";                    // press and release on the same object (bubbles)
inline constexpr std::string_view releaseOutside = "releaseOutside";  // the pressed object, when released elsewhere
inline constexpr std::string_view pressCancel = "pressCancel";    // the pressed object, when a dialog, a cover or a deactivation took the pointer
inline constexpr std::string_view pointerMove = "pointerMove";    // (bubbles)
inline constexpr std::string_view pointerOver = "pointerOver";    // (bubbles)
inline constexpr std::string_view pointerOut = "pointerOut";      // (bubbles)
inline constexpr std::string_view pointerEnter = "pointerEnter";  // the pointer entered the object's subtree
inline constexpr std::string_view pointerLeave = "pointerLeave";  // the pointer left the object's whole subtree
inline constexpr std::string_view tick = "tick";                  // a timer period elapsed
inline constexpr std::string_view ticksDone = "ticksDone";        // a timer made its last tick
inline constexpr std::string_view progress = "progress";          // bytesLoaded / bytesTotal
inline constexpr std::string_view loaded = "loaded";              // a load completed
inline constexpr std::string_view failed = "failed";              // a load or request failed (text says why)
inline constexpr std::string_view status = "status";              // an HTTP status or a monitor's status (status / text)
inline constexpr std::string_view soundEnded = "soundEnded";      // a channel reached the end of its pass
inline constexpr std::string_view keyDown = "keyDown";
inline constexpr std::string_view keyUp = "keyUp";
inline constexpr std::string_view changed = "changed";            // a text box's text was edited
inline constexpr std::string_view focusIn = "focusIn";
inline constexpr std::string_view focusOut = "focusOut";
inline constexpr std::string_view activate = "activate";          // the application came to the front
inline constexpr std::string_view deactivate = "deactivate";      // the application went to the background
inline constexpr std::string_view exiting = "exiting";
inline constexpr std::string_view networkChange = "networkChange";
inline constexpr std::string_view invoke = "invoke";              // launched (text = reason, data = arguments)
inline constexpr std::string_view resized = "resized";
}  // namespace events

enum class Phase { None, Capture, Target, Bubble };

class Event {
public:
    explicit Event(std::string_view type, bool bubbles = false, bool cancelable = false)
        : type_(type), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    Emitter* target() const { return target_; }
    Emitter* currentTarget() const { return current_; }
    Phase phase() const { return phase_; }

    void stopPropagation() { stop_ = true; }
    void stopImmediatePropagation() { stop_ = stopNow_ = true; }
    void preventDefault() {
        if (cancelable_) prevented_ = true;
    }
    bool defaultPrevented() const { return prevented_; }
    bool propagationStopped() const { return stop_; }

    // Payloads of the runtime's own events; plain events leave them at their defaults.
    double stageX = 0, stageY = 0;   // pointer, in stage units
    double localX = 0, localY = 0;   // pointer, in the current target's space
    int keyCode = 0;
    double bytesLoaded = 0, bytesTotal = 0;
    int code = 0;        // HTTP status and the like
    std::string text;    // error text, status text, launch reason, typed text
    Value data;          // launch arguments and other structured payloads

private:
    friend class Emitter;
    std::string type_;
    bool bubbles_, cancelable_;
    Emitter* target_ = nullptr;
    Emitter* current_ = nullptr;
    Phase phase_ = Phase::None;
    bool stop_ = false, stopNow_ = false, prevented_ = false;
};

class Emitter : public Object, public std::enable_shared_from_this<Emitter> {
public:
    Emitter();
    ~Emitter() override;

    void listen(std::string_view type, Handler handler, bool capture = false);
    void unlisten(std::string_view type, const Handler& handler, bool capture = false);
    bool isListening(std::string_view type) const;
    void unlistenAll();

    // Sends e with this object as its target; returns false when a listener prevented the default.
    bool emit(Event& e);
    bool emit(std::string_view type, bool bubbles = false);

    // The next object up for capture and bubbling: a display object's parent.
    virtual Emitter* eventParent() const { return nullptr; }

    struct Listener;
    // The runtime's per-frame call of one listener (registration order across objects), in the
    // domain that registered it.
    static void deliverFrame(Emitter* target, Domain& domain, const std::shared_ptr<void>& listener);

private:
    void deliver(Event& e, bool capture);
    void drop(const Listener* l);
    static void release(Listener& l);
    std::vector<std::shared_ptr<Listener>> listeners_;
};

}  // namespace pg
