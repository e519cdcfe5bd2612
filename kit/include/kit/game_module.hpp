#pragma once
// The parts of a game module, as its entry puts them together: the art file, the set-up of the
// module's domain before the root is made (the game's profile, the classes its art and its flow
// make by name), and the root.
#include <memory>

namespace pg {
class Domain;
class Node;
struct ModuleHost;
}  // namespace pg

namespace kit {

struct GameModule {
    const char* artFile;
    void (*setUp)(pg::Domain&);   // null when the game sets nothing up
    std::shared_ptr<pg::Node> (*makeRoot)();
};

// A new root of that class.
template <class Root>
std::shared_ptr<pg::Node> makeRoot() {
    return std::make_shared<Root>();
}

// The entry's work: loads the art into the module's domain (and stops there, with the host's
// error set, when it fails), sets the domain up and makes the root.
void enterModule(pg::ModuleHost& host, const GameModule& game);

}  // namespace kit
