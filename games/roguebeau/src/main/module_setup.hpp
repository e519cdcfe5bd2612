#pragma once
// What a load of the module sets up before its root is made: the game's profile and the classes
// made by name (the tutorial, the three levels) or bound to art symbols (the meter, the
// boyfriends' clips, the tutorial's animation).
namespace pg {
class Domain;
}

namespace roguebeau {

void setUpModule(pg::Domain& domain);

}  // namespace roguebeau
