#pragma once
// Phone or tablet, decided once at start from the screen's size and density. It picks the
// banner ad unit.

namespace host {

class util {
public:
    // Width and height in physical pixels (order does not matter), density in dots per inch.
    // A density that is not a number counts as a tablet.
    static bool isPhone(double pixelWidth, double pixelHeight, double DPI);

private:
    // One of 120, 160, 240, 320; 0 for a density that is not a number.
    static double getStandardisedDPI(double unstandardisedDPI);
};

}  // namespace host
