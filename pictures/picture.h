// One picture of the program's own, drawn with a few plain strokes: the
// button strips, dialog sketches and output-list symbols that
// pictures/catalogue lists are made with this. Coordinates are pixels, the
// origin top left; colours are 0xRRGGBB; texts are code page 850 like every
// text of the program. A picture is written as an uncompressed 24-bit BMP,
// the form the screen's and the list renderer's picture readers take.
//
//   Picture                        a canvas of w x h pixels on a ground colour
//   Line Frame Fill Circle Disc    strokes and areas
//   Polygon Arrow Hatch            filled outline, arrow with head, hatching
//   Text, Texts                    a text in DejaVu Sans, placed by an anchor;
//                                  the texts drawn so far
//   Grey_Out                       a rectangle made pale (inactive buttons)
//   Pixel Bmp_Bytes Save_Bmp       reading back and writing out
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pictures {

// Colours used throughout, so that pictures look alike.
inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kKey = 0xC0C0C0;  // transparent where the program keys grey 192
inline constexpr uint32_t kFace = 0xEAEAEA;
inline constexpr uint32_t kShadow = 0x808080;
inline constexpr uint32_t kBlue = 0x1F4FA8;
inline constexpr uint32_t kRed = 0xC8202A;
inline constexpr uint32_t kGreen = 0x2C8C2C;
inline constexpr uint32_t kSoil = 0xC8A070;
inline constexpr uint32_t kConcrete = 0xB8B8B8;
inline constexpr uint32_t kWater = 0x4A90E0;
inline constexpr uint32_t kHover = 0xD6E6FF;

// Where a text stands relative to its point.
enum class Anchor { kLeft, kCentre, kRight };

class Picture {
 public:
  Picture(int width, int height, uint32_t ground);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }

  // A line of the given width between two points.
  void Line(double x1, double y1, double x2, double y2, uint32_t colour, double width = 1.0);
  // The outline of the rectangle whose corner pixels are (x1, y1) and (x2, y2).
  void Frame(int x1, int y1, int x2, int y2, uint32_t colour);
  // The rectangle's pixels filled, both corners included.
  void Fill(int x1, int y1, int x2, int y2, uint32_t colour);
  void Circle(double cx, double cy, double r, uint32_t colour, double width = 1.0);
  void Disc(double cx, double cy, double r, uint32_t colour);
  // A filled polygon of (x, y) pairs.
  void Polygon(const std::vector<double>& xy, uint32_t colour);
  // A line from (x1, y1) with a filled head at (x2, y2).
  void Arrow(double x1, double y1, double x2, double y2, uint32_t colour, double width = 1.5);
  // Diagonal hatching inside the rectangle at the given spacing.
  void Hatch(int x1, int y1, int x2, int y2, double spacing, uint32_t colour);
  // One line of text (code page 850) of the given pixel size; y is the
  // baseline. Returns the text's width in pixels.
  double Text(double x, double y, const std::string& text, double size, uint32_t colour,
              Anchor anchor = Anchor::kLeft, bool bold = false);
  // The texts Text drew, in order (code page 850).
  const std::vector<std::string>& Texts() const;
  // Lines separated by '\n', centred in the box, each at most the box's
  // width (the size shrinks until they fit).
  void Text_Box(int x1, int y1, int x2, int y2, const std::string& text, double size,
                uint32_t colour, bool bold = false);
  // Every pixel of the rectangle turned into a pale grey of its brightness;
  // pixels of the colour keep is left alone.
  void Grey_Out(int x1, int y1, int x2, int y2, uint32_t keep);

  // The colour of a pixel; 0 outside.
  uint32_t Pixel(int x, int y) const;
  // The picture as an uncompressed bottom-up 24-bit BMP.
  std::string Bmp_Bytes() const;
  // Writes the BMP; false when the file cannot be written.
  bool Save_Bmp(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int width_, height_;
};

}  // namespace pictures
