#pragma once
// Starting the host inside the current runtime: what the program does once its stage exists, and
// what the scenario harness does for every test.
#include <filesystem>
#include <memory>

namespace host {

class PackageClass;

// Loads the host's art library into the host domain, binds the host's classes to their symbols,
// resets the class-wide state of a previous start, makes the main clip, puts it on the stage
// (which starts it) and sends the activation the app receives when it is launched. Throws
// pg::ArtError when the art cannot be loaded.
std::shared_ptr<PackageClass> startHost(const std::filesystem::path& artFile);

}  // namespace host
