#pragma once
// What a load of the module sets up before its root is made: the game's profile, its copy of
// the sound manager (muting fades), and the classes made by name: the tutorial and the levels,
// and the art symbols bound to classes (character clips, screens, clips with timeline steps).
namespace pg {
class Domain;
}

namespace frisktide {

void setUpModule(pg::Domain& domain);

}  // namespace frisktide
