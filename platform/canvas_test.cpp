/*
 * Draws on an in-memory screen through the px calls and then checks what arrived there: the
 * pixels, the index of the texts shown, the recorded drawing calls and the transcript. Colour,
 * font, line and fill pattern, drawing mode and clip are global state that stays in force from one
 * call to the next, so the order of calls inside a test matters. Many checks count exact numbers
 * of pixels, texts, calls or flushes and therefore need a fresh, background-coloured screen at the
 * start of the test. Picture, PNG and icon tests work on files in a scratch directory.
 */
#include "platform/canvas.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/canvas_frame.h"
#include "platform/canvas_internal.h"
#include "platform/canvas_mouse.h"
#include "platform/cp850.h"
#include "platform/testing/test_files.h"
#include "platform/transcript.h"
#include "platform/vukstate.h"

namespace canvas_test {

using namespace testing_files;

// Packed as 0xRRGGBB, the form Vuk_Screen_Pixel returns, so pure red reads 0xFF0000. Anything
// painted in this very colour counts as empty for Inked.
constexpr int kBackground = 0xD4D0C8;  // the desktop colour -1

std::string Utf8_Of(uint32_t cp) {
  std::string out;
  Append_Utf8(out, cp);
  return out;
}

// The pixels of a rectangle, row by row.
std::vector<int> Region(int x1, int y1, int x2, int y2) {
  // Both bounds belong to the rectangle, so 40..120 by 30..60 gives 81 * 31 values. A position off
  // the screen yields -1, which Inked would count as ink; rectangles handed to these helpers
  // should stay on the screen.
  std::vector<int> out;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) out.push_back(Vuk_Screen_Pixel(x, y));
  }
  return out;
}

// Number of pixels of the rectangle that are not the background.
int Inked(int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int v : Region(x1, y1, x2, y2)) n += v != kBackground;
  return n;
}

// The list is checked in both directions: first each listed byte must give its sign, then the
// number of bytes departing from plain code page 850 must equal the length of the list. A
// replacement added to the glyph table without a line here therefore fails the test.
TEST(CanvasGlyphTest, TableIsCodePage850ExceptTheSymbolBytes) {
  // Every symbol byte the program's texts use, with the sign the screen and
  // the output lists draw for it.
  struct Symbol {
    unsigned char byte;
    uint32_t cp;
    const char* meaning;
  } symbols[] = {
      {0x88, 0x21D2, "arrow of conclusions"}, {0x89, 0x2030, "per mille"},
      {0x8C, 0x2300, "diameter"},             {0xA3, 0x0394, "Delta, differences"},
      {0xA5, 0x03D5, "phi, inclinations"},    {0xA8, 0x0049, "I-section"},
      {0xB0, 0x03B8, "theta"},                {0xB2, 0x03A3, "Sigma, sums"},
      {0xB6, 0x03C9, "omega, warping"},       {0xB8, 0x03C8, "psi, combination factors"},
      {0xBA, 0x03B1, "alpha"},                {0xBB, 0x03B2, "beta"},
      {0xBC, 0x03C7, "chi"},                  {0xBD, 0x03B4, "delta"},
      {0xBE, 0x03B5, "epsilon, strains"},     {0xC0, 0x03B3, "gamma, partial factors"},
      {0xC1, 0x03B7, "eta"},                  {0xC5, 0x03BB, "lambda"},
      {0xC6, 0x03BC, "mu, utilisation"},      {0xC7, 0x03BD, "nu"},
      {0xCA, 0x03B8, "theta, strut angle"},   {0xCB, 0x03C1, "rho"},
      {0xCC, 0x03C3, "sigma"},                {0xD0, 0x03C9, "omega"},
      {0xD2, 0x03C8, "psi"},                  {0xD3, 0x03B6, "zeta, principal axis"},
      {0xD5, 0x03BA, "kappa"},                {0xD6, 0x03C4, "tau"},
      {0xDA, 0x03C6, "phi, rotations"},       {0xDF, 0x22C5, "multiplication point"},
      {0xE0, 0x03B1, "alpha"},                {0xE3, 0x03C0, "pi"},
      {0xE5, 0x03C3, "sigma, normal stress"}, {0xE7, 0x03C4, "tau, shear stress"},
      {0xEC, 0x221E, "infinity"},             {0xF2, 0x2265, "greater or equal"},
      {0xF3, 0x2264, "less or equal"},        {0xF7, 0x2248, "equal within a tolerance"},
      {0xFA, 0x00B3, "exponent 3"},
  };
  for (const Symbol& s : symbols) {
    EXPECT_EQ(Vuk_Glyph_Of_Byte(s.byte), s.cp) << "byte " << std::hex << int(s.byte) << ": " << s.meaning;
  }
  // Equality with the list length holds only while the listed bytes are distinct and each one
  // really differs from its plain code page sign; a duplicate line would make the list longer than
  // the count.
  int overrides = 0;
  for (int b = 0; b < 256; ++b) {
    const std::string plain = Cp850_To_Utf8(std::string(1, static_cast<char>(b)));
    const std::string shown = Utf8_Of(Vuk_Glyph_Of_Byte(static_cast<unsigned char>(b)));
    if (plain != shown) ++overrides;
    // German letters, the quote marks and the signs of units must never be
    // replaced.
    if (std::string("äöüÄÖÜß«»°²µ§").find(static_cast<char>(b)) != std::string::npos) {
      EXPECT_EQ(shown, plain) << "byte " << b;
    }
  }
  EXPECT_EQ(overrides, int(std::size(symbols))) << "symbol bytes in cp850_glyphs.txt";
}

TEST(CanvasGlyphTest, NormalFontDrawsEveryShownCharacter) {
  // Starts at the space, since the bytes below 0x20 are control codes in ordinary text.
  for (int b = 0x20; b < 256; ++b) {
    const uint32_t cp = Vuk_Glyph_Of_Byte(static_cast<unsigned char>(b));
    // U+007F is the delete control character and has no shape, so the font need not hold it.
    if (cp == 0x7F) continue;
    EXPECT_TRUE(canvas_internal::Font_Has_Glyph(cp)) << "byte " << b << " U+" << std::hex << cp;
  }
}

TEST(CanvasScreenTest, SizeFromEnvironment) {
  struct Case {
    const char* name;
    const char* value;
    int w, h;
  } cases[] = {{"unset", nullptr, 1280, 1024},
               {"set", "1024x768", 1024, 768},
               {"capital X", "800X600", 800, 600},
               {"not a size", "groß", 1280, 1024},
               {"trailing text", "1024x768px", 1280, 1024},
               {"zero", "0x768", 1280, 1024}};
  for (const Case& c : cases) {
    // The variable has to be set before Reset_All_State, because the size is expected to be taken
    // from it during the reset. A null value stands for a variable that is not set.
    EnvGuard env("VUK_SCREEN", c.value);
    Reset_All_State();
    EXPECT_EQ(NPIXEL_X, c.w) << c.name;
    EXPECT_EQ(NPIXEL_Y, c.h) << c.name;
    // Last pixel inside and first one outside: with 1024x768 the column 1023 is background, while
    // column 1024 answers -1.
    EXPECT_EQ(Vuk_Screen_Pixel(c.w - 1, c.h - 1), kBackground) << c.name;
    EXPECT_EQ(Vuk_Screen_Pixel(c.w, c.h - 1), -1) << c.name;
  }
  Vuk_Set_Screen_Size(300, 200);
  EXPECT_EQ(NPIXEL_X, 300);
  EXPECT_EQ(NPIXEL_Y, 200);
  int x1, y1, x2, y2;
  // A new screen size also resets the clip to the whole screen. The far corner is inclusive, so
  // 300 by 200 ends at 299, 199.
  pxQVwp(&x1, &y1, &x2, &y2);
  EXPECT_EQ(x2, 299);
  EXPECT_EQ(y2, 199);
}

TEST(CanvasPaletteTest, ExactThenNextFreeThenNearest) {
  EXPECT_EQ(Nearest_RGB_Color(255, 255, 255), 15) << "standard white";
  // Asking for a colour that is not in the palette stores it: the first 16 entries are taken at
  // the start, so this one goes to entry 16 and the grey below to 17.
  EXPECT_EQ(Nearest_RGB_Color(255, 251, 240), 16) << "first free entry";
  EXPECT_EQ(Nearest_Color_Index(255, 251, 240), 16) << "found again";
  EXPECT_EQ(Nearest_RGB_Color(190, 190, 190), 17);
  pxSCR(3, 1, 2, 300);
  int r, g, b;
  pxQCR(3, &r, &g, &b);
  // The three components are packed into one number for a single comparison: 1, 2 and 255 give
  // 1002255. The 300 passed in has been cut to 255.
  EXPECT_EQ(r * 1000000 + g * 1000 + b, 1002255) << "components clamped";
  EXPECT_EQ(Nearest_RGB_Color(1, 2, 255), 3);
  // Fill every free entry; then a new colour gets the nearest one.
  for (int i = 18; i < 256; ++i) Nearest_RGB_Color(i, 0, 1);
  // The loop put the colour (i, 0, 1) into entry i, so entry 100 holds (100, 0, 1) and differs
  // from the wanted colour by 1 in blue. With no entry free, nothing is stored and the closest one
  // is returned.
  EXPECT_EQ(Nearest_RGB_Color(100, 0, 2), 100) << "nearest of the taken entries";
  EXPECT_EQ(Nearest_RGB_Color(254, 254, 254), 15);
  // Ordinary indexes pass through unchanged; negative numbers name scheme colours, as the next
  // test shows.
  EXPECT_EQ(GetVUKColor(5), 5);
}

TEST(CanvasPaletteTest, SchemeColours) {
  const int index = GetVUKColor(-1);
  EXPECT_EQ(Vuk_Colour_Rgb(index), kBackground);
  // pxFgc takes the negative scheme number directly, without a GetVUKColor call before it.
  pxFgc(-9);
  pxRect(0, 0, 3, 3);
  EXPECT_EQ(Vuk_Screen_Pixel(1, 1), 0x000000) << "-9 is text black";
  EXPECT_NE(Vuk_Colour_Rgb(-6), Vuk_Colour_Rgb(-9)) << "greyed text differs";
}

TEST(CanvasLineTest, EndsIncludedAndDashPatternCarriesOver) {
  pxFgc(BLACK_CI);
  pxLine(10, 10, 15, 10);
  // The counted stretch is one pixel wider at each side than the line, so a line that overshoots
  // its ends would give more than 6.
  EXPECT_EQ(Inked(9, 10, 16, 10), 6) << "both ends drawn";
  // 4 pixels on, 28 off: the second line continues where the first ended.
  pxSULn(0xF0000000u);
  // The first line uses pattern positions 0 to 5, which are 4 pixels on and 2 off. The second goes
  // on with positions 6 to 11, all in the gap, and so inks nothing.
  pxLine(10, 20, 15, 20);
  pxLine(10, 22, 15, 22);
  EXPECT_EQ(Inked(10, 20, 15, 20), 4);
  EXPECT_EQ(Inked(10, 22, 15, 22), 0) << "pattern position carried over";
  // Setting even the same pattern again goes back to position 0, so the next line begins with its
  // 4 drawn pixels.
  pxSULn(0xF0000000u);
  pxLine(10, 24, 15, 24);
  EXPECT_EQ(Inked(10, 24, 13, 24), 4) << "setting the pattern restarts it";
  pxSLn(0);
  pxLine(10, 26, 15, 26);
  EXPECT_EQ(Inked(10, 26, 15, 26), 6) << "solid again";
  pxSLn(2);
  pxLine(10, 28, 17, 28);
  EXPECT_EQ(Inked(10, 28, 17, 28), 4) << "dotted";
}

TEST(CanvasLineTest, FarOffCoordinatesDrawTheVisiblePart) {
  pxFgc(BLACK_CI);
  pxLine(-1000000000, 5, 1000000000, 5);
  EXPECT_EQ(Inked(0, 5, NPIXEL_X - 1, 5), NPIXEL_X);
  // The ends lie 4000000000 apart, more than a 32-bit int can hold, so a length or slope worked
  // out in int would overflow before any clipping.
  pxTkLn(-2000000000, 50, 2000000000, 50, 3);
  // One column through five rows: 3 of them are inked, so the width survives the clipping of the
  // far ends.
  EXPECT_EQ(Inked(100, 48, 100, 52), 3);
  const int x[] = {-900000000, 900000000, 0};
  const int y[] = {-900000000, -900000000, 900000000};
  pxFill(3, x, y);
  // The triangle covers the whole screen although its corners are far outside. Products of such
  // coordinates reach about 8e17 and need 64 bits or floating point.
  EXPECT_EQ(Vuk_Screen_Pixel(640, 500), 0);
}

TEST(CanvasShapeTest, RectanglesPolygonsThickLinesDotsAndMasks) {
  pxFgc(RED_CI);
  pxRect(20, 20, 10, 10);
  // From 10 to 20 with both ends included are 11 pixels, hence 11 * 11 = 121. The counted area has
  // a margin of one pixel to catch a rectangle drawn too large.
  EXPECT_EQ(Inked(9, 9, 21, 21), 121) << "corners in any order, both included";
  const int tx[] = {40, 50, 40}, ty[] = {10, 10, 20};
  pxFill(3, tx, ty);
  EXPECT_EQ(Vuk_Screen_Pixel(40, 10), 0xFF0000);
  EXPECT_EQ(Vuk_Screen_Pixel(50, 10), 0xFF0000) << "edges included";
  EXPECT_EQ(Vuk_Screen_Pixel(40, 20), 0xFF0000);
  EXPECT_EQ(Vuk_Screen_Pixel(42, 12), 0xFF0000);
  // The slanted edge holds the points where (x - 40) + (y - 10) is 10. Here the sum is 9 + 9 = 18,
  // outside; for (42, 12) above it is 4, inside.
  EXPECT_EQ(Vuk_Screen_Pixel(49, 19), kBackground);
  pxTkLn(60, 50, 80, 50, 3);
  EXPECT_EQ(Inked(70, 47, 70, 53), 3) << "three rows";
  pxDot(90, 90);
  EXPECT_EQ(Inked(89, 89, 91, 91), 1);
  // One byte per row, the highest bit being the leftmost pixel: 0x70 sets 3 of the 5 columns and
  // 0xF8 all 5, which makes 3 + 3 * 5 + 3 = 21 pixels.
  const unsigned char rows[] = {0x70, 0xF8, 0xF8, 0xF8, 0x70};
  pxMask(100, 100, 104, 104, rows, 1);
  EXPECT_EQ(Inked(100, 100, 104, 104), 21) << "the 5 x 5 disc";
  const std::vector<Px_Call> fills = Px_Calls_Named("pxFill");
  // A single record shows that the rectangle, the thick line and the mask are not noted as pxFill
  // calls. The assertion also ends the test before fills[0] would be read from an empty list.
  ASSERT_EQ(fills.size(), 1u);
  // The recorded arguments are the number of points followed by the x, y pairs in the order given.
  EXPECT_EQ(fills[0].args, (std::vector<double>{3, 40, 10, 50, 10, 40, 20}));
  EXPECT_EQ(fills[0].colour, RED_CI);
}

// Triangles, circles and elliptic arcs, checked pixel by pixel against
// their geometry: the triangle's corners and edges are inked, a point outside
// is not; the circle of radius 5 holds its four axis points and nothing
// inside; an arc from the right-hand point to the top point counter-clockwise
// inks the upper right quarter only, clockwise the other three.
TEST(CanvasShapeTest, TrianglesCirclesAndArcs) {
  pxFgc(RED_CI);
  pxTri(10, 10, 30, 10, 10, 30);
  EXPECT_EQ(Vuk_Screen_Pixel(10, 10), 0xFF0000);
  EXPECT_EQ(Vuk_Screen_Pixel(30, 10), 0xFF0000);
  EXPECT_EQ(Vuk_Screen_Pixel(10, 30), 0xFF0000);
  EXPECT_EQ(Vuk_Screen_Pixel(15, 15), 0xFF0000);
  // Outside the slanted edge: the offsets from the right-angled corner add up to 15 + 15 = 30,
  // beyond the 20 of the legs.
  EXPECT_EQ(Vuk_Screen_Pixel(25, 25), kBackground);
  const std::vector<Px_Call> tri = Px_Calls_Named("pxTri");
  ASSERT_EQ(tri.size(), 1u);
  EXPECT_EQ(tri[0].args, (std::vector<double>{10, 10, 30, 10, 10, 30}));
  EXPECT_TRUE(Px_Calls_Named("pxFill").empty()) << "recorded as a triangle only";

  pxFgc(BLACK_CI);
  pxCrcl(100, 100, 5);
  // Besides the four axis points, (104, 103) lies exactly on the circle, as 4 * 4 + 3 * 3 = 25.
  for (const auto& p : {std::pair{105, 100}, {95, 100}, {100, 105}, {100, 95}, {104, 103}})
    EXPECT_EQ(Vuk_Screen_Pixel(p.first, p.second), 0) << p.first << "," << p.second;
  // The difference covers just the one-pixel ring between the 7 x 7 and the 5 x 5 square. Together
  // with the next check, which covers the inner square, it shows that the whole 7 x 7 square is
  // empty.
  EXPECT_EQ(Inked(97, 97, 103, 103) - Inked(98, 98, 102, 102), 0) << "nothing within radius 3";
  EXPECT_EQ(Inked(98, 98, 102, 102), 0);
  pxCrcl(150, 100, 0);
  EXPECT_EQ(Inked(149, 99, 151, 101), 1) << "radius 0: the centre";

  // The arguments are the half axes 20 and 10, the centre, the start point, the end point and the
  // direction, where 1 is counter-clockwise as seen on the screen. Since y grows downwards, (200,
  // 190) is the top of the ellipse.
  pxArc(20, 10, 200, 200, 220, 200, 200, 190, 1);
  EXPECT_EQ(Vuk_Screen_Pixel(220, 200), 0);
  EXPECT_EQ(Vuk_Screen_Pixel(200, 190), 0);
  EXPECT_GT(Inked(201, 189, 221, 199), 0);
  EXPECT_EQ(Inked(178, 189, 199, 211), 0) << "the left half stays empty";
  EXPECT_EQ(Inked(201, 201, 221, 211), 0) << "the lower right quarter too";
  // With direction 0 the same kind of arc runs from the right through the bottom and the left to
  // the top, so ink is expected in the left half and in the lower right quarter.
  pxArc(20, 10, 300, 200, 320, 200, 300, 190, 0);
  EXPECT_GT(Inked(278, 189, 299, 211), 0) << "clockwise: the long way round";
  EXPECT_GT(Inked(301, 201, 321, 211), 0);
  pxArc(8, 8, 400, 200, 408, 200, 408, 200, 1);
  // The point opposite the shared start and end. An arc taken as having no length would leave it
  // empty.
  EXPECT_EQ(Vuk_Screen_Pixel(392, 200), 0) << "equal ends: the whole ellipse";
  EXPECT_EQ(Vuk_Screen_Pixel(400, 208), 0);
}

TEST(CanvasShapeTest, FillPatternAndClip) {
  int stripes[16];
  for (int& r : stripes) r = 0x1111;
  pxFgc(BLACK_CI);
  pxSUFA(stripes);
  const int x[] = {0, 15, 15, 0}, y[] = {0, 0, 3, 3};
  pxFill(4, x, y);
  for (int col = 0; col < 16; ++col) {
    // 0x1111 is 0001 0001 0001 0001 in bits. The highest bit belongs to column 0, so columns 3, 7,
    // 11 and 15 are drawn.
    const bool set = col % 4 == 3;
    EXPECT_EQ(Vuk_Screen_Pixel(col, 1) == 0, set) << "column " << col;
  }
  // The pattern stays in force until it is taken back here; the same polygon then inks all 16 * 4
  // = 64 pixels.
  pxSFA(0);
  pxFill(4, x, y);
  EXPECT_EQ(Inked(0, 0, 15, 3), 64) << "solid again";
  pxView(100, 100, 109, 109);
  pxRect(90, 90, 200, 200);
  EXPECT_EQ(Inked(90, 90, 120, 120), 100) << "clipped to 10 x 10";
}

// Outside tests the program keeps no record of its drawing calls: a
// patterned fill then draws all the same (it used to add its points to a
// record that was not there).
TEST(CanvasShapeTest, FillsDrawWhenNothingIsRecorded) {
  // Emptied before recording is switched off, so that the check for an empty record below speaks
  // about the calls made in between.
  Clear_Px_Calls();
  VUK_Set_Test_Mode(false);
  int rows[16];
  // All 16 bits set in all rows: the fill goes through the patterned path and still has to ink
  // each of the 10 * 10 pixels.
  for (int& r : rows) r = 0xFFFF;
  pxFgc(BLACK_CI);
  pxSUFA(rows);
  const int x[] = {20, 29, 29, 20}, y[] = {20, 20, 29, 29};
  pxFill(4, x, y);
  pxSFA(0);
  // Recording has to be on again when the test ends, because other tests read the recorded calls.
  VUK_Set_Test_Mode(true);
  EXPECT_TRUE(Px_Calls().empty());
  EXPECT_EQ(Inked(20, 20, 29, 29), 100);
}

TEST(CanvasShapeTest, XorTwiceLeavesTheScreenAsItWas) {
  pxFgc(BLUE_CI);
  pxRect(0, 0, 60, 40);
  Pop_RFont(4096);
  pxText(5, 20, "Pfahl", 5);
  // The compared area contains the figures drawn below, so a stray pixel left by one of them shows
  // up.
  const std::vector<int> before = Region(0, 0, 120, 80);
  pxSBop(3);
  pxFgc(2);
  // XOR with the same value twice gives back the first value, also where the figures overlap,
  // provided both passes touch exactly the same pixels.
  for (int pass = 0; pass < 2; ++pass) {
    pxRect(10, 10, 50, 30);
    pxLine(0, 0, 120, 80);
    const int x[] = {20, 100, 60}, y[] = {70, 70, 5};
    pxFill(3, x, y);
    pxTkLn(0, 79, 119, 0, 2);
    pxText(30, 50, "Lastfälle", -1);
    // After one pass the screen must differ; otherwise a mode that draws nothing at all would pass
    // the final comparison.
    if (pass == 0) {
      EXPECT_NE(Region(0, 0, 120, 80), before);
    }
  }
  EXPECT_EQ(Region(0, 0, 120, 80), before);
  EXPECT_EQ(Find_Screen_Text("Lastfälle"), nullptr) << "XOR text drawn twice is gone";
  // A text drawn normally stays in the index although XOR figures have crossed it, since they do
  // not count as painting over it.
  EXPECT_NE(Find_Screen_Text("Pfahl"), nullptr);
}

TEST(CanvasTextTest, IndexKeepsPositionBoxAndFont) {
  Pop_RFont(4096);
  pxFgc(BLACK_CI);
  // The length -1 takes the string up to its end. The point given is the left end of the base
  // line, so the box reaches well above y = 200 and a little below it.
  pxText(100, 200, "neue Berechnung erforderlich", -1);
  const Screen_Text* t = Find_Screen_Text("Berechnung");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text, "neue Berechnung erforderlich");
  EXPECT_EQ(t->x, 100);
  EXPECT_EQ(t->y, 200);
  EXPECT_EQ(t->font, 4096);
  EXPECT_EQ(t->left, 100);
  EXPECT_LT(t->top, 190);
  EXPECT_GT(t->bottom, 200) << "descent below the base line";
  int x1, y1, x2, y2;
  pxQTxX("neue Berechnung erforderlich", -1, &x1, &y1, &x2, &y2);
  // pxQTxX measures from the origin and its x2 lies one past the last column, while the right side
  // of an index entry is inclusive; hence the - 1.
  EXPECT_NEAR(t->right, 100 + x2 - 1, 1);
  EXPECT_GT(Inked(t->left, t->top, t->right, t->bottom), 50) << "painted";
  EXPECT_EQ(Inked(t->left, t->bottom + 2, t->right, t->bottom + 10), 0);
  // The length cuts the text; a NUL ends it earlier.
  pxText(10, 300, "Lastfall", 4);
  EXPECT_NE(Find_Screen_Text("Last"), nullptr);
  EXPECT_EQ(Find_Screen_Text("Lastf"), nullptr);
  // The search counts texts, not places of the match: the long text holds several e's and counts
  // once, and "Last" has none.
  EXPECT_EQ(Find_Screen_Texts("e").size(), 1u);
}

TEST(CanvasScreenTest, StateCallsGiveBackWhatTheyReplace) {
  // pxBuff returns the value that was set before: 0 from the start, then the -1 just given.
  EXPECT_EQ(pxBuff(-1), 0);
  EXPECT_EQ(pxBuff(0), -1);
  // The corners come in reversed order and are read back sorted, the smaller x and y first.
  pxView(300, 200, 100, 50);
  int x1, y1, x2, y2;
  pxQVwp(&x1, &y1, &x2, &y2);
  EXPECT_EQ(x1 * 1000000 + y1 * 10000 + x2 * 100 + y2,
            100 * 1000000 + 50 * 10000 + 300 * 100 + 200);
  pxFlsh();
  pxFlsh();
  EXPECT_EQ(Vuk_Flush_Count(), 2);
  Pop_RFont(4096);
  // The clip from 100, 50 to 300, 200 is still in force, so the text is placed inside it.
  pxText(150, 100, "zweimal", -1);
  pxText(150, 100, "zweimal", -1);
  EXPECT_EQ(Find_Screen_Texts("zweimal").size(), 1u) << "drawn on itself: kept once";
}

TEST(CanvasTextTest, TextLeavesTheIndexWhenPaintedOver) {
  Pop_RFont(4096);
  pxText(50, 50, "Wert", -1);
  pxText(50, 80, "Bleibt", -1);
  const Screen_Text* t = Find_Screen_Text("Wert");
  ASSERT_NE(t, nullptr);
  // Copied now, because the entry t points to is expected to leave the index during the painting
  // below.
  const int right = t->right;
  // Painting in the background colour wipes the text from view; the index has to follow the area
  // painted, whatever the colour.
  pxFgc(GetVUKColor(-1));
  pxRect(49, 40, (49 + right) / 2, 53);  // less than half of "Wert"
  EXPECT_NE(Find_Screen_Text("Wert"), nullptr);
  pxRect(49, 38, right + 1, 53);
  EXPECT_EQ(Find_Screen_Text("Wert"), nullptr);
  EXPECT_NE(Find_Screen_Text("Bleibt"), nullptr);
  const int x[] = {40, 200, 200, 40}, y[] = {60, 60, 95, 95};
  pxFill(4, x, y);
  EXPECT_EQ(Find_Screen_Text("Bleibt"), nullptr) << "polygon over it";
}

TEST(CanvasTextTest, BoxAlignmentAndTurning) {
  Pop_RFont(4096);
  struct Case {
    const char* name;
    // The last hex digit chooses the side: 1 left, 2 centre, 4 right. The 0x10 is common to the
    // three cases, and all of them expect the text centred between top and bottom.
    int flags;
    int want_left, want_right;  // -1: not checked
  } cases[] = {
      {"left", 0x11, 200, -1},
      {"right", 0x14, -1, 299},
      {"centre", 0x12, -1, -1},
  };
  for (const Case& c : cases) {
    pxBTxt(200, 50, 300, 70, c.name, -1, c.flags);
    const Screen_Text* t = Find_Screen_Text(c.name);
    ASSERT_NE(t, nullptr) << c.name;
    if (c.want_left >= 0) {
      EXPECT_EQ(t->left, c.want_left) << c.name;
    }
    if (c.want_right >= 0) {
      EXPECT_NEAR(t->right, c.want_right, 1) << c.name;
    }
    if (c.flags == 0x12) {
      // Left plus right is twice the middle, so a text centred between 200 and 300 gives 500. The
      // heights are checked the same way: 50 + 70 = 120.
      EXPECT_NEAR(t->left + t->right, 500, 2) << c.name;
    }
    EXPECT_NEAR(t->top + t->bottom, 120, 3) << c.name << ": centred between 50 and 70";
  }
  // The box has shrunk to a single point, around which the turned text is centred; top and bottom
  // therefore add up to twice 100.
  pxBTxt(100, 100, 100, 100, "senkrecht", -1, 0x100);
  const Screen_Text* v = Find_Screen_Text("senkrecht");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->angle, 90.0);
  EXPECT_GT(v->bottom - v->top, 3 * (v->right - v->left)) << "standing";
  EXPECT_NEAR(v->top + v->bottom, 200, 2) << "centred on the point";
}

TEST(CanvasTextTest, FontsAndTheirMetrics) {
  // Despite the names, Pop_RFont puts a new font into use and remembers the one before, and
  // Push_RFont gives that earlier font back.
  Pop_RFont(0);
  int x1, y1, x2, y2;
  pxQTxX("abc", 3, &x1, &y1, &x2, &y2);
  EXPECT_EQ(x2 - x1, 24) << "system font: 8-pixel cells";
  EXPECT_EQ(RFONT_WIDTH + RFONT_SPACE, 8);
  // 0x11000 is 0x1000, or 4096, with one higher bit set. The higher bit must not keep the font
  // code from being recognised.
  Pop_RFont(0x11000);  // a caller's bold flag above the font code
  const int normal_height = RFONT_HEIGHT;
  EXPECT_GE(normal_height, 12);
  EXPECT_LE(normal_height, 16);
  pxQTxX("Pfahlkopf", -1, &x1, &y1, &x2, &y2);
  const int normal = x2;
  Pop_RFont(4098);
  pxQTxX("Pfahlkopf", -1, &x1, &y1, &x2, &y2);
  EXPECT_LT(x2, normal) << "4098 is the small font";
  Pop_RFont(4097);
  pxQTxX("Pfahlkopf", -1, &x1, &y1, &x2, &y2);
  EXPECT_GT(x2, normal) << "4097 is the large font";
  // The fonts in use were 0, 0x1000, 4098 and 4097 in turn. Two steps back from 4097 lead over
  // 4098 to 0x1000, whose width was measured above.
  Push_RFont();
  Push_RFont();
  pxQTxX("Pfahlkopf", -1, &x1, &y1, &x2, &y2);
  EXPECT_EQ(x2, normal) << "back to 0x1000";
  Push_RFont();
  Push_RFont();
  // The two calls before undo 0x1000 and the first font 0. This one finds nothing remembered and
  // must leave a usable font, which the text below shows to be 4096.
  Push_RFont();  // nothing left to give back
  pxText(0, 20, "x", 1);
  EXPECT_EQ(Screen_Texts().back().font, 4096);
}

TEST(CanvasTextTest, ScalableTextSizeAndDirection) {
  pxExpF(0.7);
  pxSpac(0.1);
  pxChH(12.0);
  pxOrnt(0.0, 0.0);
  int x1, y1, x2, y2;
  pxQGTX("1.23", 4, &x1, &y1, &x2, &y2);
  const int w12 = x2 - x1;
  EXPECT_GT(w12, 20);
  pxChH(24.0);
  pxQGTX("1.23", 4, &x1, &y1, &x2, &y2);
  EXPECT_NEAR(x2 - x1, 2 * w12, 2) << "width grows with the height";
  // Back to the height at which w12 was measured, as the width of the drawn text is compared with
  // it below.
  pxChH(12.0);
  // pxOrnt takes radians and the index keeps degrees. The screen angle is pi minus the one given:
  // pi gives 0, and pi / 2 further down gives 90.
  pxOrnt(std::numbers::pi, 0.0);
  pxGBTt(400, 400, 400, 400, "1.23", 4, 210);
  const Screen_Text* t = Find_Screen_Text("1.23");
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->angle, 0.0, 1e-9) << "pi - pi: along the screen's x axis";
  EXPECT_NEAR(t->left + t->right, 800, 2) << "centred";
  EXPECT_NEAR(t->right - t->left, w12, 2);
  pxOrnt(std::numbers::pi / 2, 0.0);
  pxGBTt(400, 600, 400, 600, "5", 1, 210);
  const Screen_Text* r = Find_Screen_Text("5");
  ASSERT_NE(r, nullptr);
  EXPECT_NEAR(r->angle, 90.0, 1e-9);
}

TEST(CanvasSaveTest, RestoreBringsBackPixelsAndTexts) {
  Pop_RFont(4096);
  pxFgc(BLACK_CI);
  pxText(50, 50, "Hallo", -1);
  const std::vector<int> before = Region(40, 30, 120, 60);
  Save_Screen_Rectangle(40, 30, 120, 60);
  pxFgc(WHITE_CI);
  pxRect(40, 30, 120, 60);
  EXPECT_EQ(Find_Screen_Text("Hallo"), nullptr);
  // A restore has to name exactly the rectangle that was saved; with another right edge nothing is
  // brought back, and the saved copy remains for the next call.
  Restore_Screen_Rectangle(40, 30, 999, 60);  // not the saved one
  EXPECT_NE(Region(40, 30, 120, 60), before);
  Restore_Screen_Rectangle(40, 30, 120, 60);
  EXPECT_EQ(Region(40, 30, 120, 60), before);
  EXPECT_NE(Find_Screen_Text("Hallo"), nullptr);
  // The colour is still white, which differs from the background, so an ineffective second restore
  // leaves all 81 * 31 pixels inked.
  pxRect(40, 30, 120, 60);
  Restore_Screen_Rectangle(40, 30, 120, 60);  // forgotten once restored
  EXPECT_EQ(Inked(40, 30, 120, 60), 81 * 31);
}

// An area of one colour comes back as that colour, and one whose only
// other pixel sits in its first or last corner comes back with it.
TEST(CanvasSaveTest, RestoreBringsBackAreasOfOneColourAndNearlyOne) {
  // -1 leaves the area in one colour; 40 puts a blue pixel at (40, 30), the first of the saved
  // area, and 120 one at (120, 60), the last. A test for a single colour that skips either end
  // would lose that pixel.
  for (const int odd_x : {-1, 40, 120}) {
    pxFgc(RED_CI);
    pxRect(30, 20, 130, 70);
    if (odd_x >= 0) {
      pxFgc(BLUE_CI);
      pxRect(odd_x, odd_x == 40 ? 30 : 60, odd_x, odd_x == 40 ? 30 : 60);
    }
    const std::vector<int> before = Region(40, 30, 120, 60);
    Save_Screen_Rectangle(40, 30, 120, 60);
    pxFgc(WHITE_CI);
    pxRect(0, 0, 200, 100);
    Restore_Screen_Rectangle(40, 30, 120, 60);
    EXPECT_EQ(Region(40, 30, 120, 60), before) << odd_x;
  }
}

TEST(CanvasSaveTest, MovedPixelsTakeTheirTextsAlong) {
  Pop_RFont(4096);
  pxFgc(BLACK_CI);
  pxText(20, 30, "Schnitt", -1);
  const std::vector<int> before = Region(0, 0, 100, 40);
  // The last two arguments are the shift. Moving down by 50 takes rows 0 to 40 to rows 50 to 90,
  // clear of the source, and the text's base line from 30 to 80.
  pxRotMove(0, 0, 100, 40, 0, 50);
  EXPECT_EQ(Region(0, 50, 100, 90), before);
  const Screen_Text* t = Find_Screen_Text("Schnitt");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->y, 80);
}

// A scrolled pane moves its pixels under its own clip: what would land
// beside it (on the next pane) is dropped, and so are the texts that went
// there; the rest moves as without a clip.
TEST(CanvasSaveTest, AMoveStaysInsideTheClip) {
  pxFgc(Nearest_RGB_Color(200, 0, 0));
  pxRect(0, 0, 99, 99);  // the neighbour left of the pane
  Pop_RFont(4096);
  pxFgc(BLACK_CI);
  pxText(105, 30, "links", -1);
  pxText(160, 30, "rechts", -1);
  const std::vector<int> neighbour = Region(0, 0, 99, 99);
  // Shifted by -50, columns 150 to 199 land on 100 to 149, inside the clip. Columns 100 to 149
  // would land on 50 to 99, in the neighbour, and are dropped.
  const std::vector<int> right_part = Region(150, 0, 199, 99);
  pxView(100, 0, 199, 99);
  pxRotMove(100, 0, 199, 99, -50, 0);
  // The clip goes back to the whole screen once the move is done.
  pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  EXPECT_EQ(Region(0, 0, 99, 99), neighbour) << "nothing lands left of the clip";
  EXPECT_EQ(Region(100, 0, 149, 99), right_part) << "the part that stays moved";
  EXPECT_EQ(Find_Screen_Text("links"), nullptr) << "moved out of the clip";
  const Screen_Text* t = Find_Screen_Text("rechts");
  ASSERT_NE(t, nullptr);
  // 160 - 50 = 110 is still inside the pane, whereas "links" would have come to 105 - 50 = 55.
  EXPECT_EQ(t->x, 110);
}

TEST(CanvasPictureTest, BmpDrawnStretchedWithTransparentColour) {
  ScratchDir dir;
  // 2 x 2, 24 bits, bottom row first: green, blue / red, grey.
  std::string bmp = "BM";
  auto le32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto le16 = [&](uint16_t v) {
    bmp += static_cast<char>(v & 0xFF);
    bmp += static_cast<char>(v >> 8);
  };
  // The headers take 14 + 40 = 54 bytes. Each row has 2 * 3 = 6 bytes of colour, padded to a
  // multiple of four, so two rows make 16.
  le32(54 + 16);
  le32(0);
  le32(54);
  le32(40);
  le32(2);
  le32(2);
  le16(1);
  le16(24);
  for (int i = 0; i < 6; ++i) le32(0);
  // Each pixel is stored as blue, green, red, and two zero bytes fill up each row.
  const unsigned char rows[16] = {0, 255, 0, 255, 0, 0, 0, 0, 0, 0, 255, 192, 192, 192, 0, 0};
  bmp.append(reinterpret_cast<const char*>(rows), 16);
  ASSERT_TRUE(Write_All(dir.File("Bild.bmp"), bmp));
  const std::string name = dir.File("Bild.bmp");
  // Two pixels stretched over the four columns 10 to 13 make each one a 2 x 2 block; the last
  // three arguments name the transparent colour.
  pxDrawTransparentDIB(name.c_str(), 10, 10, 13, 13, 201, -1, 192, 192, 192);
  EXPECT_EQ(Vuk_Screen_Pixel(10, 10), 0xFF0000);
  EXPECT_EQ(Vuk_Screen_Pixel(13, 10), kBackground) << "grey is transparent";
  EXPECT_EQ(Vuk_Screen_Pixel(11, 13), 0x00FF00);
  EXPECT_EQ(Vuk_Screen_Pixel(13, 13), 0x0000FF);
  // The part taken is the single pixel in column 1 of row 0, counted from the top: the grey one.
  // With -1 for the three colour components it is drawn like any other.
  pxDrawPartialTransparentDIB(name.c_str(), 1, 0, 1, 0, 20, 20, 21, 21, 201, -1, -1, -1, -1);
  EXPECT_EQ(Region(20, 20, 21, 21), std::vector<int>(4, 0xC0C0C0)) << "no transparent colour";
  EXPECT_FALSE(Transcript_Contains("PICTURE MISSING"));
  // The file written anew as a single blue pixel: the next drawing reads it
  // again instead of the picture kept from before.
  bmp.resize(2);
  le32(54 + 4);
  le32(0);
  le32(54);
  le32(40);
  le32(1);
  le32(1);
  le16(1);
  le16(24);
  for (int i = 0; i < 6; ++i) le32(0);
  // The explicit length is needed because the zero bytes would otherwise end the string. Three
  // bytes of colour and one of padding make the 4 added to the file size above.
  bmp += std::string("\xFF\x00\x00\x00", 4);
  ASSERT_TRUE(Write_All(name, bmp));
  pxDrawTransparentDIB(name.c_str(), 10, 10, 13, 13, 201, -1, 192, 192, 192);
  EXPECT_EQ(Region(10, 10, 13, 13), std::vector<int>(16, 0x0000FF)) << "the file as it is now";
  pxDrawTransparentDIB("fehlt.bmp", 30, 30, 40, 40, 201, -1, 192, 192, 192);
  // The middle of the box, where the two diagonals cross; (30, 34), checked further down, lies on
  // the frame's left side.
  EXPECT_EQ(Vuk_Screen_Pixel(35, 35), 0x808080) << "missing picture: framed cross";
  EXPECT_TRUE(Transcript_Contains("picture: PICTURE MISSING fehlt.bmp"));
  EXPECT_EQ(Vuk_Screen_Pixel(30, 34), 0x808080);
  EXPECT_EQ(Px_Calls_Named("pxDrawTransparentDIB").back().text, "fehlt.bmp");
}

TEST(CanvasPictureTest, BmpWithImpossibleHeaderSizeIsRefused) {
  // An 8-bit picture of 4 x 4 pixels whose palette would be read from where
  // the header size says; a size that wraps around must not reach the start.
  struct Case {
    const char* name;
    // The palette follows the 14-byte file header and the header of this size. 0xFFFFFFF2 + 14 is
    // 2 to the power 32, which becomes 0 in 32-bit arithmetic, the start of the file. 4000 + 14
    // lies beyond the 1094 bytes the file has.
    uint32_t header;
  } cases[] = {{"wraps around", 0xFFFFFFF2u}, {"past the end", 4000}};
  for (const Case& c : cases) {
    ScratchDir dir;
    std::string bmp = "BM";
    auto le32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // 54 bytes of headers, 256 palette entries of 4 bytes and 4 * 4 pixels of one byte.
    le32(54 + 1024 + 16);
    le32(0);
    le32(54 + 1024);
    le32(c.header);
    le32(4);
    le32(4);
    // Two 16-bit numbers, lowest byte first: one plane and 8 bits per pixel. The length is given
    // because of the zero bytes.
    bmp += std::string("\x01\x00\x08\x00", 4);
    for (int i = 0; i < 6; ++i) le32(0);
    bmp += std::string(1024 + 16, '\x11');
    ASSERT_TRUE(Write_All(dir.File("Kopf.bmp"), bmp));
    pxDrawTransparentDIB(dir.File("Kopf.bmp").c_str(), 50, 50, 60, 60, 201, -1, -1, -1, -1);
    EXPECT_EQ(Vuk_Screen_Pixel(55, 55), 0x808080) << c.name << ": drawn as a missing picture";
    // A point inside the frame and off both diagonals: it stays background when the cross is drawn
    // and would be covered by a picture.
    EXPECT_EQ(Vuk_Screen_Pixel(51, 52), kBackground) << c.name;
  }
}

TEST(CanvasPngTest, ScreenAndSnapshotsAsPng) {
  ScratchDir dir;
  pxFgc(RED_CI);
  pxRect(0, 0, 10, 10);
  ASSERT_EQ(Vuk_Write_Screen_Png(dir.File("screen.png").c_str()), 1);
  EXPECT_EQ(Read_All(dir.File("screen.png")).substr(0, 4), "\x89PNG");
  EXPECT_EQ(Vuk_Write_Screen_Png(dir.File("no/such/dir.png").c_str()), 0);
  EXPECT_EQ(Vuk_Snapshot("x"), "") << "no snapshot directory";
  EnvGuard env("VUK_SNAPSHOT_DIR", dir.path().c_str());
  const std::string first = Vuk_Snapshot("Haupt Fenster");
  // The number starts at 0001, so the call refused above for want of a directory has used none up.
  // The space in the name becomes an underscore.
  EXPECT_EQ(first, dir.File("0001-Haupt_Fenster.png"));
  EXPECT_EQ(Read_All(first).substr(0, 4), "\x89PNG");
  EXPECT_EQ(Vuk_Snapshot("b"), dir.File("0002-b.png"));
  EXPECT_TRUE(Transcript_Contains("0001-Haupt_Fenster.png"));
}

// The written picture holds the screen's pixels as they are, every colour
// channel of every pixel (read back by cairo, a reader of its own).
TEST(CanvasPngTest, ThePictureReadsBackAsTheScreen) {
  ScratchDir dir;
  // Odd measures on purpose of the check: 37 pixels are no multiple of four, so a mix-up of row
  // length and padded row length would shift the rows that follow.
  Vuk_Set_Screen_Size(37, 23);
  const int colours[] = {RED_CI, GREEN_CI, BLUE_CI, YELLOW_CI, WHITE_CI, DGREY_CI};
  for (int i = 0; i < 6; ++i) {
    pxFgc(colours[i]);
    pxRect(i * 5, i * 3, i * 5 + 7, i * 3 + 4);
    pxLine(0, 22 - i, 36, i);
  }
  const std::string path = dir.File("screen.png");
  ASSERT_EQ(Vuk_Write_Screen_Png(path.c_str()), 1);
  cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(read), 37);
  EXPECT_EQ(cairo_image_surface_get_height(read), 23);
  EXPECT_EQ(cairo_image_surface_get_format(read), CAIRO_FORMAT_RGB24) << "no alpha channel";
  cairo_surface_flush(read);
  const unsigned char* data = cairo_image_surface_get_data(read);
  const int stride = cairo_image_surface_get_stride(read);
  int differing = 0;
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) {
      // In cairo's RGB24 format each pixel is a 32-bit number whose upper 8 bits are unused, so
      // they are masked off. Rows are stride bytes apart, which may be more than 4 * 37.
      const uint32_t got = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFF;
      // The counter is raised only for a pixel that differs, because && skips it otherwise. At
      // most three pixels are reported one by one, while the total still counts them all.
      if (static_cast<int>(got) != Vuk_Screen_Pixel(x, y) && differing++ < 3)
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " instead of "
                      << Vuk_Screen_Pixel(x, y);
    }
  EXPECT_EQ(differing, 0);
  cairo_surface_destroy(read);
}

// The picture at the end of a run is the screen the user last saw while the
// program waited, not what the program's way out left on it.
TEST(CanvasTest, TheEndSnapshotShowsTheScreenLastSeen) {
  ScratchDir dir;
  EnvGuard env("VUK_SNAPSHOT_DIR", dir.path().c_str());
  pxFgc(RED_CI);
  pxRect(0, 0, 10, 10);
  // Has to come after the red rectangle and before the white one: the screen as it is at this call
  // is what the end snapshot must show.
  Vuk_Keep_Screen_Seen();
  const std::string seen = Vuk_Snapshot("seen");
  // The program closes its windows on the way out.
  pxFgc(WHITE_CI);
  pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  const std::string now = Vuk_Snapshot("now");
  const std::string end = Vuk_End_Snapshot();
  EXPECT_EQ(end, dir.File("0003-end.png"));
  // Comparing whole files works because equal pixels are expected to give equal bytes; the
  // differing names are not part of the content.
  EXPECT_EQ(Read_All(end), Read_All(seen));
  EXPECT_NE(Read_All(end), Read_All(now));
}

// A run without snapshots keeps no copy of the screen: should snapshots be
// asked for later, the end shows the screen as it stands.
TEST(CanvasTest, NoScreenIsKeptWithoutSnapshots) {
  ScratchDir dir;
  pxFgc(RED_CI);
  pxRect(0, 0, 10, 10);
  {
    // The guard lives only in this block, so the variable is unset just while the screen would be
    // kept.
    EnvGuard none("VUK_SNAPSHOT_DIR", nullptr);
    Vuk_Keep_Screen_Seen();
  }
  EnvGuard env("VUK_SNAPSHOT_DIR", dir.path().c_str());
  pxFgc(WHITE_CI);
  pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  const std::string now = Vuk_Snapshot("now");
  EXPECT_EQ(Read_All(Vuk_End_Snapshot()), Read_All(now));
}

TEST(CanvasMouseTest, QueuedStatesThenReleased) {
  Queue_Mouse_Event(10, 20, 1, 0);
  Queue_Mouse_Event(15, 25, 0, 1);
  // Each call takes the oldest queued state and returns 1. When the queue is empty it returns 0,
  // lets go of both buttons and leaves the position where it was.
  EXPECT_EQ(Get_Mouse_Event(), 1);
  EXPECT_EQ(M_XPOS * 100 + M_YPOS, 1020);
  EXPECT_EQ(M_LEFT, 1);
  EXPECT_EQ(Get_Mouse_Event(), 1);
  EXPECT_EQ(M_LEFT * 10 + M_RIGHT, 1);
  EXPECT_EQ(Get_Mouse_Event(), 0);
  EXPECT_EQ(M_LEFT + M_RIGHT, 0) << "released";
  EXPECT_EQ(M_XPOS, 15) << "position stays";
  // Like pxBuff, msVisi returns the value it replaces.
  EXPECT_EQ(msVisi(-1), 0);
  EXPECT_EQ(msVisi(0), -1);
}

TEST(CanvasFrameTest, IconsOfTheDesktopData) {
  ScratchDir dir;
  // The zero bytes make the explicit length of 10 necessary. The first six bytes form an icon
  // file's header: reserved 0, type 1, one picture.
  ASSERT_TRUE(Write_All(dir.File("mora.ico"), std::string("\0\0\1\0\1\0rest", 10)));
  ASSERT_TRUE(Write_All(dir.File("text.ico"), "kein Icon"));
  EnvGuard env("DATA", dir.path().c_str());
  char buffer[260];
  ASSERT_EQ(VUK_Data_File_Name("mora.ico", buffer, sizeof buffer), 1);
  EXPECT_EQ(Read_All(buffer), Read_All(dir.File("mora.ico")));
  EXPECT_EQ(VUK_Data_File_Name("fehlt.ico", buffer, sizeof buffer), 0);
  // A failed search leaves an empty string in the buffer rather than the path found by the call
  // before.
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(VUK_Data_File_Name("mora.ico", buffer, 5), 0) << "does not fit";
  VUK_Data_File_Name("text.ico", buffer, sizeof buffer);
  // The file exists and its name is found, but its content does not begin like an icon, so loading
  // gives 0, which is never a valid icon number here.
  EXPECT_EQ(Vuk_Load_Icon_File(buffer), 0);
  VUK_Data_File_Name("mora.ico", buffer, sizeof buffer);
  const int icon = Vuk_Load_Icon_File(buffer);
  ASSERT_GT(icon, 0);
  Vuk_Set_Frame_Icon(1, icon);
  EXPECT_EQ(Vuk_Frame_Icon(1), icon);
  Vuk_Destroy_Icon(icon);
  // Destroying the icon also takes it off the frame that was showing it, so the frame keeps no
  // number of an icon that is gone.
  EXPECT_EQ(Vuk_Frame_Icon(1), 0);
  EXPECT_EQ(Vuk_Loaded_Icon_Count(), 0);
}

}  // namespace
