#pragma once
// A tiny built-in 5 x 7 pixel font, so the stand-in's pictures can carry readable labels (the file
// name, the team, the variant) without any font file.
#include <cstdint>
#include <functional>
#include <string>

namespace standin {

constexpr int FONT_WIDTH = 5;
constexpr int FONT_HEIGHT = 7;
constexpr int FONT_ADVANCE = 6;  // one blank column between letters

// Calls plot(x, y) for every lit pixel of `text` drawn at (x, y), top-left, each font pixel
// `scale` x `scale` pixels. Lower case is drawn as upper case; unknown characters as a box.
void DrawText(const std::string& text, int x, int y, int scale, const std::function<void(int, int)>& plot);

// The width in pixels of `text` at `scale`.
int TextWidth(const std::string& text, int scale);

}  // namespace standin
