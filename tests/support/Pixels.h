// What the picture tests judge a picture by: a pixel's colour, a region, the colours the game's
// screens are drawn in, and pictures read back from the offscreen drawable. The thresholds hold
// on the software rasteriser's output, edges and shading included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace test {

struct Rgb {
    int r, g, b;
};

// A region of a picture, rows from the top as a PNG stores them.
struct Box {
    int x0, y0, x1, y1;
};

// The size most pictures are taken at: the 1080 x 1920 layout halved.
constexpr int kShotWidth = 540;
constexpr int kShotHeight = 960;

inline bool Close(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Text and icons drawn white, away from their soft edges.
inline bool White(Rgb p) {
    return p.r > 235 && p.g > 235 && p.b > 235;
}
// White that a tint, a dim or the edge of a glyph has darkened a little.
inline bool NearWhite(Rgb p) {
    return p.r > 225 && p.g > 225 && p.b > 225;
}
// The orange of the ad, retry and COMPLETE! captions.
inline bool Orange(Rgb p) {
    return p.r > 200 && p.g > 110 && p.g < 170 && p.b < 80;
}
// The slate of a padlock's price tag (#5a6072), lit a little or shaded.
inline bool LockSlate(Rgb p) {
    return p.r > 65 && p.r < 125 && p.g > 70 && p.g < 130 && p.b > 90 && p.b < 150 &&
           p.b > p.r + 12;
}
// The coin's gold beside a balance.
inline bool CoinGold(Rgb p) {
    return p.r > 200 && p.g > 140 && p.g < 220 && p.b < 90;
}
// The green of the continue and get buttons.
inline bool Green(Rgb p) {
    return p.g > 140 && p.g > p.r + 60 && p.g > p.b + 30;
}

// Pixels with the origin bottom left, as screen points are; `bottomUp` says the rows come from
// the bottom up (as GL reads them) rather than from the top (as a PNG stores them).
class Picture {
public:
    Picture(std::vector<uint8_t> rgba, int w, int h, bool bottomUp)
        : px_(std::move(rgba)), w_(w), h_(h), bottomUp_(bottomUp) {}
    Rgb At(int x, int y) const {
        const int row = bottomUp_ ? y : h_ - 1 - y;
        const size_t i =
            (static_cast<size_t>(row) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4;
        return {px_[i], px_[i + 1], px_[i + 2]};
    }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    std::vector<uint8_t> px_;
    int w_, h_;
    bool bottomUp_;
};

inline bool ShopPurple(Rgb p) {  // #9b5de5, lit or shaded
    return p.b > 150 && p.r > 100 && p.g < 120 && p.b > p.g + 60;
}
inline bool BistroGreen(Rgb p) {  // #2f9e5b
    return p.g > 110 && p.g > p.r + 50 && p.g > p.b + 20;
}
inline bool UpgradeCard(
    Rgb p) {  // the roll card's orange or the income card's green, bright or dimmed
    const bool orange = p.r > 110 && p.r > p.g + 30 && p.g > p.b + 15;
    const bool green = p.g > 70 && p.g > p.r + 30 && p.g > p.b + 10;
    return orange || green;
}
inline bool HintNavy(Rgb p) {  // the hint's pill, #1c2233 over the road
    return p.r < 80 && p.g < 85 && p.b < 100 && p.b > p.r + 8;
}
inline bool Cream(Rgb p) {  // the shop's sheet and the settings card, #fff4e6
    return p.r > 245 && p.g > 233 && p.b > 215 && p.b < 240;
}
inline bool Skin(Rgb p) {  // the first hand, #f3c9a5, lit or shaded
    return p.r > 150 && p.r > p.g + 15 && p.g > p.b + 15 && p.r - p.b < 110 && p.b > 90;
}
inline bool TabOrange(Rgb p) {  // #ff9f2e
    return p.r > 230 && p.g > 130 && p.g < 185 && p.b < 90;
}
inline bool CloseRed(Rgb p) {  // #e0514a
    return p.r > 170 && p.g < 110 && p.b < 110;
}
inline bool FrameGreen(Rgb p) {  // #33b561 and the frame's #33b861
    return p.g > 150 && p.g > p.r + 80 && p.g > p.b + 50;
}

}  // namespace test
