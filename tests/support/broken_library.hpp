#pragma once
// A library that cannot be loaded: a file of its soname that is no library, in a folder put first
// on LD_LIBRARY_PATH, for death tests whose child (a fresh copy of the test program, started
// with the "threadsafe" style) must find it instead of the real one.
#include <filesystem>
#include <optional>
#include <string>

namespace pgtest {

class BrokenLibrary {
public:
    explicit BrokenLibrary(const std::string& soname);
    ~BrokenLibrary();
    BrokenLibrary(const BrokenLibrary&) = delete;
    BrokenLibrary& operator=(const BrokenLibrary&) = delete;

private:
    std::filesystem::path dir_;
    std::optional<std::string> saved_;   // LD_LIBRARY_PATH as it was, if it was set
};

}  // namespace pgtest
