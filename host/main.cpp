// petalgrove: the program. Opens the window on the splash, or runs headless for tests and CI.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "host_app.hpp"
#include "host_options.hpp"
#include "package_class.hpp"
#include "pg/base/log.hpp"
#include "pg/display/art.hpp"
#include "pg/display/domain.hpp"
#include "pg/runtime/app.hpp"
#include "pg/runtime/module.hpp"
#include "pg/runtime/player.hpp"
#include "pg/services/defaults.hpp"
#include "pg/services/mixer.hpp"
#include "pg/services/program_end.hpp"
#include "pg/services/push.hpp"
#include "pg/services/save_store.hpp"
#include "pg/services/settings.hpp"

int main(int argc, char** argv) {
    host::HostOptions o;
    std::string error;
    if (!host::parseOptions(std::vector<std::string>(argv + 1, argv + argc), o, error)) {
        std::cerr << "petalgrove: " << error << "\n" << host::kUsage;
        return 2;
    }
    if (o.help) {
        std::cout << host::kUsage;
        return 0;
    }
    const char* verbose = std::getenv("PETALGROVE_VERBOSE");
    pg::log::setVerbose(o.verbose || (verbose && std::string_view(verbose) == "1"));
    if (!o.dataDir.empty()) pg::SaveStore::setDataDirectory(o.dataDir);
    // A second copy on the same data directory stops here: running on without saving would let
    // the player earn progress that is silently lost.
    std::string inUse;
    auto dataLock = pg::DataDirectoryLock::take(pg::SaveStore::dataDirectory(), &inUse);
    if (!dataLock) {
        std::cerr << "petalgrove: " << inUse << "; close it first, or start this one with another --data-dir\n";
        return 3;
    }
    pg::PlayerOptions player;
    player.width = o.width;
    player.height = o.height;
    player.headless = o.headless;
    player.seconds = o.seconds;
    player.screenshot = o.screenshot;
    // What the run needs loads while the rest sets up.
    pg::preloadFor(player);
    if (!pg::loadDefaultSettings()) {
        std::cerr << "petalgrove: the package's default settings cannot be read (see the warning above)\n";
        return 2;
    }
    if (!o.settingsFile.empty() && !std::filesystem::exists(o.settingsFile)) {
        std::cerr << "petalgrove: the settings file " << o.settingsFile << " does not exist\n";
        return 2;
    }
    pg::Settings::instance().loadFile(o.settingsFile.empty() ? pg::Settings::defaultFile() : std::filesystem::path(o.settingsFile));
    pg::App::get().setScreen(o.width, o.height, pg::App::get().screenDpi());
    if (!o.headless) pg::Mixer::instance().openDevice();
    if (!o.pushToken.empty()) pg::PushClient::injectToken(o.pushToken);
    for (const auto& message : o.pushMessages) pg::PushClient::injectMessage(message);

    std::shared_ptr<host::PackageClass> main;
    int code = pg::runPlayer(player, [&] {
        try {
            main = host::startHost(pg::ModuleSlot::packageDir() / "host.json");
        } catch (const pg::ArtError& e) {
            std::cerr << "petalgrove: " << e.what() << "\n";
            pg::App::get().exit(1);
            return;
        }
        if (o.launch) pg::App::get().invoke(o.launch->reason, o.launch->arguments);
    });
    // Everything the host still runs stops while the runtime's singletons are all alive.
    pg::Domain::host().teardown();
    pg::endProgram(code);
}
