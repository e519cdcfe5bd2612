/*
 * Loads a module from a shared library in the package directory, runs its entry point inside a
 * domain of its own, and shows the root it makes as a child of the slot. Progress and loaded
 * events follow on later frames, tied to a generation number that each load and unload raises.
 * Unloading goes in a strict order: everything the module made is released while its code is still
 * mapped, and only then is the library closed. The package directory, unload hooks and retired
 * domains are shared by all slots.
 */
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <vector>

#include "pg/base/caches.hpp"
#include "pg/base/log.hpp"
#include "pg/display/art.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/module.hpp"

namespace pg {

namespace {
std::filesystem::path& packageDirSetting() {
    static std::filesystem::path dir;
    return dir;
}

std::vector<std::function<void()>>& unloadHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

std::vector<std::unique_ptr<Domain>>& retiredDomains() {
    static std::vector<std::unique_ptr<Domain>> list;
    return list;
}
}  // namespace

// Called by the module's entry code. A failure is kept in error as well as returned, and load()
// rejects a module with a non-empty error even if it ignored the result and made a root.
bool ModuleHost::loadArt(const std::string& file) {
    try {
        domain->setArt(ArtLibrary::load(packageDir / file));
        return true;
    } catch (const ArtError& e) {
        error = e.what();
        return false;
    }
}

ModuleSlot::ModuleSlot() = default;

ModuleSlot::~ModuleSlot() { unloadAndStop(); }

// Works out the directory of the running executable on first use and keeps it, unless
// setPackageDir() has already given one. If the link cannot be read the path stays empty and the
// next call tries again.
std::filesystem::path ModuleSlot::packageDir() {
    auto& dir = packageDirSetting();
    if (dir.empty()) {
        char buf[PATH_MAX];
        // readlink writes no terminating zero, so the string is built from the returned length.
        ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n > 0) dir = std::filesystem::path(std::string(buf, std::size_t(n))).parent_path();
    }
    return dir;
}

void ModuleSlot::setPackageDir(std::filesystem::path dir) { packageDirSetting() = std::move(dir); }

std::size_t ModuleSlot::retiredDomainCount() { return retiredDomains().size(); }

void ModuleSlot::addUnloadHook(std::function<void()> hook) { unloadHooks().push_back(std::move(hook)); }

void ModuleSlot::load(const std::string& fileName) {
    unloadAndStop();
    // Keeps the slot alive to the end of this call, even if a listener on one of the events drops
    // the last outside reference.
    auto self = selfPtr();
    auto fail = [this](const std::string& why) {
        log::debug("module \"" + why);
        Event e(events::failed);
        e.text = why;
        emit(e);
    };
    // Only a bare name may pass: a slash or ".." could lead out of the package directory.
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName.find("..") != std::string::npos) {
        fail(fileName + "\" is not a module file name");
        return;
    }
    auto path = packageDir() / (fileName + ".so");
    // With the error code form a missing file does not throw. It skips dlopen and is reported by
    // the system's message; dlerror() is asked only when dlopen itself failed.
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    // RTLD_NOW makes unresolved symbols fail here instead of in the middle of a later call, and
    // RTLD_LOCAL keeps the module's symbols from serving libraries loaded afterwards.
    void* lib = ec ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        fail(fileName + "\" could not be loaded: " + (ec ? ec.message() : std::string(dlerror())));
        return;
    }
    auto entry = reinterpret_cast<ModuleEntry>(dlsym(lib, "petalgrove_module_enter"));
    if (!entry) {
        dlclose(lib);
        fail(fileName + "\" has no entry point");
        return;
    }
    library_ = lib;
    // Taken before any module code runs, so that unloading can put back stage settings the module
    // changes.
    stageBefore_ = Runtime::get().stage().settings();
    domain_ = std::make_unique<Domain>("module:" + fileName, &Domain::host());
    ModuleHost host;
    host.name = fileName;
    host.packageDir = packageDir();
    host.domain = domain_.get();
    {
        Domain::Scope scope(*domain_);
        try {
            entry(host);
        } catch (const std::exception& ex) {
            host.error = ex.what();
        }
    }
    if (!host.root || !host.error.empty()) {
        std::string why = host.error.empty() ? "made no root" : host.error;
        // The host's reference must go before the unload closes the library, or the root would be
        // destroyed after its code is gone.
        host.root.reset();
        unloadAndStop();
        fail(fileName + "\" failed to start: " + why);
        return;
    }
    root_ = host.root;
    total_ = double(size);
    loaded_ = 0;
    addChild(root_);
    // Raised again after the unload at the top, and handed to the delayed steps so they can tell
    // whether this load is still the current one.
    std::uint64_t gen = ++generation_;
    Runtime::get().flushScripts();
    deliverProgress(gen, 1);
}

// At 25 frames a second each step waits 1e6 / 25 = 40000 microseconds; with no frame rate it waits
// 1000. A file of 1001 bytes reports 500, then 1001.
void ModuleSlot::deliverProgress(std::uint64_t generation, int step) {
    // Half the bytes at the next frame, all of them and "loaded" at the one after.
    std::int64_t frame = Runtime::get().frameRate() > 0 ? std::int64_t(1e6 / Runtime::get().frameRate()) : 1000;
    std::weak_ptr<Node> weak = selfPtr();
    Runtime::get().after(frame, [weak, generation, step] {
        auto me = std::static_pointer_cast<ModuleSlot>(weak.lock());
        // The slot may be gone, emptied or loaded anew by the time the delay ends; the step then
        // does nothing.
        if (!me || me->generation_ != generation || !me->root_) return;
        me->loaded_ = step == 1 ? std::floor(me->total_ / 2) : me->total_;
        auto root = me->root_;
        Event p(events::progress);
        p.bytesLoaded = me->loaded_;
        p.bytesTotal = me->total_;
        root->emit(p);
        if (step == 1) {
            me->deliverProgress(generation, 2);
            return;
        }
        // A listener for the progress event just sent may have unloaded or replaced the module, in
        // which case loaded must not follow.
        if (me->generation_ != generation) return;
        Event done(events::loaded);
        root->emit(done);
        Event slotDone(events::loaded);
        me->emit(slotDone);
    });
}

void ModuleSlot::unloadAndStop() {
    // First of all, so that progress steps still waiting for the old module find a different
    // number.
    ++generation_;
    // Remembered here because domain_ is moved away below, while later steps still depend on it.
    const bool loaded = domain_ != nullptr;
    if (loaded)
        for (auto& hook : unloadHooks()) hook();
    if (root_) {
        auto root = std::move(root_);
        root_.reset();
        // The root may have been moved elsewhere in the tree, and is taken out only if the slot
        // still holds it.
        if (root->parent() == this) removeChild(root.get());
        if (domain_) domain_->teardown();
        root.reset();
    } else if (domain_) {
        domain_->teardown();
    }
    Runtime::get().flushScripts();
    // Nothing made by the module may outlive its code: weak references too.
    Runtime::get().stage().forgetDeadReferences();
    if (loaded) Runtime::get().stage().restore(stageBefore_);
    // A torn-down domain stays allocated while anything refers to it: objects of the module's
    // statics, destroyed when the library closes, still unregister from it.
    if (domain_) retiredDomains().push_back(std::move(domain_));
    if (library_) {
        dlclose(library_);
        library_ = nullptr;
    }
    // Done after the library has closed, when its statics have unregistered. It also frees domains
    // retired by earlier unloads that nothing refers to any more.
    std::erase_if(retiredDomains(), [](const std::unique_ptr<Domain>& d) { return !d->referenced(); });
    loaded_ = total_ = 0;
    if (loaded) caches::releaseAll();
}

}  // namespace pg
