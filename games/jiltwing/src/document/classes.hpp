#pragma once
// Binds the game's classes to the linkage names of its art.
namespace pg {
class Domain;
}

namespace jiltwing {

void defineClasses(pg::Domain& domain);

}  // namespace jiltwing
