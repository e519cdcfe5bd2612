#pragma once
// Game modules: shared libraries in the app package directory, loaded into a slot of the
// display tree.
//
// A module exports one entry point (PG_MODULE_ENTRY) and hides everything else, so each module
// has its own copy of every static. The entry runs inside the module's fresh domain: it loads
// its art, defines its classes and sets the root, which the slot shows at once (on the stage
// from its first frame). The root then receives events::progress (bytesLoaded, bytesTotal) and
// events::loaded, one per frame; the slot sends events::loaded when the module has loaded and
// events::failed (text: why) when it could not be loaded, leaving the slot empty.
// unloadAndStop() removes the root and tears the domain down (listeners, timers, delayed calls,
// tweens, sounds, requests, stores) before the library is closed, so nothing calls into it.
// A full-screen ad still showing closes first, whoever showed it: it never outlives the game it
// was shown over. Then the stage gets back every setting it had before the load (Stage::Settings).
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "pg/display/domain.hpp"
#include "pg/display/node.hpp"
#include "pg/display/stage.hpp"

namespace pg {

struct ModuleHost {
    std::string name;                     // the file name without ".so"
    std::filesystem::path packageDir;
    Domain* domain = nullptr;
    std::shared_ptr<Node> root;           // set by the entry
    std::string error;                    // set by the entry when it cannot start
    // Loads <packageDir>/<file> as the domain's art; false (and error set) when it fails.
    bool loadArt(const std::string& file);
};

using ModuleEntry = void (*)(ModuleHost&);

class ModuleSlot : public Container {
public:
    ModuleSlot();
    ~ModuleSlot() override;

    // Where module files live: the directory of the running program unless set.
    static std::filesystem::path packageDir();
    static void setPackageDir(std::filesystem::path dir);
    // Domains of unloaded modules still kept because something refers to them; each unload
    // frees those nothing refers to any more.
    static std::size_t retiredDomainCount();
    // Runs first whenever a loaded module unloads, before its domain is torn down: what a service
    // shows over the module (a full-screen ad) registers here to close with it.
    static void addUnloadHook(std::function<void()> hook);

    void load(const std::string& fileName);
    void unloadAndStop();

    const std::shared_ptr<Node>& content() const { return root_; }
    Domain* moduleDomain() const { return domain_.get(); }
    double bytesLoaded() const { return loaded_; }
    double bytesTotal() const { return total_; }

private:
    void deliverProgress(std::uint64_t generation, int step);
    std::unique_ptr<Domain> domain_;
    void* library_ = nullptr;
    std::shared_ptr<Node> root_;
    double loaded_ = 0, total_ = 0;
    std::uint64_t generation_ = 0;
    Stage::Settings stageBefore_;
};

}  // namespace pg

#define PG_MODULE_ENTRY extern "C" __attribute__((visibility("default"))) void petalgrove_module_enter(pg::ModuleHost& host)
