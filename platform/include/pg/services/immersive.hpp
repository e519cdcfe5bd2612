#pragma once
// The immersive full-screen switch: on a device that offers it, the app hides the system bars
// and takes the whole screen. The device's offer is a flag the window (or a test) sets; it is off
// until then, so callers fall back to the stage's own full-screen state.
namespace pg {

class Immersive {
public:
    static void setAvailable(bool on);   // turning it off also ends immersive mode
    static bool available();
    // Asks for immersive mode; returns whether it is now in force.
    static bool apply();
    static bool inForce();
};

}  // namespace pg
