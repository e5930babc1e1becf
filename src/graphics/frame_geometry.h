#pragma once
// Where the dotted frame that marks a part of an image falls on its stretched preview. (Not
// "FrameRect": that is a function of the Windows API.)
struct FrameBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The frame around image part (x, y, w, h) of an image of imageWidth x imageHeight stretched over
// `preview` (left, top, right, bottom = L, T, R, B): with sx = (R - L) / imageWidth and
// sy = (B - T) / imageHeight, the frame is (L + x sx, T + y sy - 1, L + (x + w) sx + 2,
// T + (y + h) sy + 1), each rounded to nearest and kept inside the preview horizontally and inside
// limitTop..limitBottom vertically.
FrameBox ImageFrameWithin(const FrameBox& preview, int x, int y, int w, int h, int imageWidth,
                           int imageHeight, int limitTop, int limitBottom);

// The same kept inside the whole preview.
inline FrameBox ImageFrame(const FrameBox& preview, int x, int y, int w, int h, int imageWidth,
                            int imageHeight) {
  return ImageFrameWithin(preview, x, y, w, h, imageWidth, imageHeight, preview.top, preview.bottom);
}
