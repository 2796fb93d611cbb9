#pragma once

namespace vontaro {

// The screen's metrics, in twips (1/1440 inch): its size, and the size of one of its pixels.
class Screen {
public:
    virtual double ScreenWidthTwips() = 0;
    virtual double ScreenHeightTwips() = 0;
    virtual double TwipsPerPixelX() = 0;
    virtual double TwipsPerPixelY() = 0;

protected:
    ~Screen() = default;
};

} // namespace vontaro
