// The pages of an output list: its blocks laid out on A4 portrait pages as
// texts, lines, filled areas and pictures, with the PDF outline. This is the
// page model the PDF is painted from and the tests look at.
//
// The page: 21 x 29.7 cm, text area 17 cm wide between 2 cm side margins,
// from 2 cm below the top to 2 cm above the bottom. Lengths are cm from the
// page's top-left corner, y down.
//
// Vertical rules. Every block starts where the last ended and leaves a gap
// after it, so that the fixed moves the writers make after their blocks
// give the normal line pitch:
//   paragraphs            no gap (their own space before and after)
//   text block            0.60113335 (the writers move back by it)
//   one-line table line   0.85, title line 0.9
//   table                 0.6 (the writers move +0.1 before, -0.4 after, and
//                         -0.19 before the lines under it)
//   drawing               0.7 (heading drawings move back 0.6, symbol
//                         pictures 0.3)
//   "#SHOWTEXT" block     none
// Lines wrap at the right margin unless placed beyond it; tables break
// between rows and repeat their heading lines, which start a page rather
// than end one without two rows under them; a drawing that does not fit
// moves to the next page whole; "#RESERVESPACE" breaks the page when less
// is left.
//
// Drawings: the window line makes a drawing |x end - x start| x |y end -
// y start| cm at the current position and left margin, x start on the left
// and y start at the bottom (a y end below the y start runs y down).
// Commands 1 2 3 9 10 13 14 4 6 38 18 24 20 27 30 31 50 51 75 draw; 34 and
// 35 (library symbols) show as framed placeholders; 7 sets the text size
// of a font number, 8 16 23 52 53 59 60 61 62 change nothing. Fill pattern
// 0 fills with the second colour (white), 1 to 64 hatch (oli_hatches.txt).
//
// X-y diagrams: the graphs one below the other, each with its captions
// (name and unit bold, then its notes and its curves' values) above a frame
// as wide as the text (or the frame line's width) and as high as the frame
// line says (3 cm when it says nothing); left of the frame the value scale
// (the range's ends and zero), along its bottom ticks at round stations,
// labelled under the last graph. Curves are polylines in their own colours;
// style bit 0x4 fills them tinted to the zero line, 0x1 labels the graph's
// extreme values at their points. A graph with its captions is kept on one
// page.
//
//   Oli_Lay_Out    the pages of a read list (or handed over one by one)
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/oli/olireader.h"
#include "platform/oli/olitext.h"

inline constexpr double kOliPageWidth = 21.0;
inline constexpr double kOliPageHeight = 29.7;
inline constexpr double kOliLeft = 2.0;
inline constexpr double kOliTextWidth = 17.0;
inline constexpr double kOliTop = 2.0;
inline constexpr double kOliBottom = 27.7;
inline constexpr int kOliMaxPages = 2000;

struct Oli_Item {
  enum Kind { kText, kLine, kFill, kPicture };
  Kind kind = kText;
  int block = 0;    // the block that made it, counted through the includes
  int drawing = -1;  // index into Oli_Pages::drawings, -1 outside drawings
  // text: the base point; line: its points in order (two or more); fill:
  // the corners; picture: left, top, width, height.
  std::vector<double> points;
  std::string text;   // text: UTF-8; picture: the name shown when unreadable
  std::string bytes;  // picture: the file's bytes (empty: a placeholder)
  Oli_Font font;
  double angle = 0.0;  // text: degrees counter-clockwise on the page
  bool underline = false;
  uint32_t rgb = 0;             // text, line, hatch colour
  uint32_t background = 0xFFFFFF;  // fill under the hatch
  int pattern = 0;                 // fill: 0 background only, 1..64 hatch
  double width = 0.01;             // line width
  std::vector<double> dashes;      // line: dash and gap lengths
  std::array<double, 4> box = {0, 0, 0, 0};  // text: ink box left, top, right, bottom
};

struct Oli_Page {
  std::vector<Oli_Item> items;
};

struct Oli_Drawing {
  int page = 0;
  double left = 0, top = 0, width = 0, height = 0;
};

struct Oli_Outline_Entry {
  std::string title;  // UTF-8
  int parent = -1;    // index of the entry it is under, -1 at the top
  int page = 0;
  double y = 0.0;
};

struct Oli_Pages {
  std::vector<Oli_Page> pages;
  std::vector<Oli_Drawing> drawings;
  std::vector<Oli_Outline_Entry> outline;
  std::vector<Oli_Warning> warnings;  // what the layout could not use
};

// Lays out the blocks (includes in place). There is always at least one
// page.
Oli_Pages Oli_Lay_Out(const Oli_Document& document);
// The same, handing each page to done (its number from 0, its items) as
// soon as the layout has left it; the pages of the result are left without
// items. Only one page's items are held at a time.
Oli_Pages Oli_Lay_Out(const Oli_Document& document, const std::function<void(int, Oli_Page&)>& done);
