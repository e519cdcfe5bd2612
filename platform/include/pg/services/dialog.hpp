#pragma once
// Dialogs drawn by the runtime over everything: a translucent cover and a box with a title, a
// message and one to three buttons. A dialog cannot be dismissed without an answer. Several
// dialogs stack, the newest on top; while any is open, the dialogs alone take the pointer (a press
// held when one opens is cancelled) and the keys (so Back cannot stack a second dialog).
//
// The answer's callback runs in the domain that opened the dialog, after the dialog has closed
// (so it may open another). When that domain is torn down first, its dialogs close without
// calling back.
//
// Tests answer without the pointer (open(), answer()); the buttons also answer when tapped.
// Nodes, for tests that tap: the stage's "modalLayer" holds one "dialog" per open dialog, with any
// full-screen ad, in the order they opened; each dialog has "cover" and "box", and in the box
// "title", "message" and "button0", "button1", ...
//
// A fresh stage (a fresh runtime, in tests) starts the dialogs afresh: none open, an empty log,
// dialogs offered.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pg {

struct DialogRecord {
    std::uint64_t id = 0;
    std::string title, message;
    std::vector<std::string> buttons;
    std::optional<int> answer;   // the button chosen; none while open or when closed unanswered
    bool operator==(const DialogRecord&) const = default;
};

class Dialog {
public:
    using Answer = std::function<void(int button)>;
    static constexpr std::size_t kMaxButtons = 3;

    // Opens a dialog and returns its id; 0 (with a warning, nothing shown) when dialogs are not
    // offered or the button count is not 1 to kMaxButtons. An empty title shows no title line.
    static std::uint64_t show(std::string title, std::string message, std::vector<std::string> buttons,
                              Answer onAnswer);

    // Whether the platform offers dialogs (on unless a test or a headless setting turns it off).
    static bool offered();
    static void setOffered(bool on);

    // The open dialogs, oldest first (the topmost last).
    static std::vector<DialogRecord> open();
    // Answers the topmost dialog with one of its buttons; false (nothing done) when none is open
    // or the index is not one of its buttons.
    static bool answer(int button);

    // Every dialog shown, in order, with the answer it got.
    static const std::vector<DialogRecord>& log();
    static void clearLog();
};

}  // namespace pg
