#include "c_jump.hpp"

namespace pg {

// Not inlined, so that the frame that calls setjmp is this one and stays alive across the jump.
[[gnu::noinline]] bool runGuarded(std::jmp_buf& jump, void (*step)(void*), void* context) {
    if (setjmp(jump)) return false;
    step(context);
    return true;
}

}  // namespace pg
