#pragma once
// For C libraries that report a fatal error by longjmp from their error callback (libpng,
// libjpeg): the setjmp lives in one small frame, so no C++ frame of ours is jumped over.
#include <csetjmp>

namespace pg {

// Runs step(context); true when it returned, false when the library jumped to `jump`. The step
// must own nothing that needs destroying, as the jump skips destructors.
bool runGuarded(std::jmp_buf& jump, void (*step)(void*), void* context);

}  // namespace pg
