#pragma once
// The game's store "1542": on the first run it gets the marker and the profile's three default
// arrays and is flushed; later runs only read it, and the stored arrays replace the profile's.
// Nothing in the interview reads or changes them; they are there for the kit's screens.
namespace pg {
class SaveStore;
}

namespace meetmuse {

// A marker that is missing or not a true value counts as a first run.
void initSharedObjectData(pg::SaveStore& store);

}  // namespace meetmuse
