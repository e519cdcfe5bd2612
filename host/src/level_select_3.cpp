/*
 * Stops on frame 1 and, if a main clip exists, has it wire the buttons.
 */
#include "level_select_3.hpp"

#include "package_class.hpp"

namespace host {

LevelSelect_3::LevelSelect_3() : pg::Clip("LevelSelect_3") {
    onFrame(1, [this] {
        stop();
        if (PackageClass::_instance) PackageClass::_instance->addButtonEvents();
    });
}

}  // namespace host
