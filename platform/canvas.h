// The screen of the desktop stand-in: one in-memory raster of NPIXEL_X x
// NPIXEL_Y pixels on which every drawing call of the program lands. There is
// no display; a person looks at the screen through PNG files (written on
// request, and at the snapshot points when VUK_SNAPSHOT_DIR is set), tests
// and the scripted user look at it through the record of drawing calls and
// the text index: every text drawn is kept with its position, box and font
// until something paints over it.
//
// Colours are codes: 0..255 index the palette (entries 0..15 the program's
// own, the rest handed out by Nearest_RGB_Color), negative codes are the
// desktop's scheme colours (-1 the desktop background, -9 normal text, -6
// greyed text, ...). Fonts are the desktop's font codes: the style bit 0x1000
// with a font number (4096 normal, 4097 large, 4098 small, 4099 the editor's
// monospaced font), codes without the bit the fixed 8-pixel system font;
// bits above 0xFFFF belong to the callers and are ignored here. Texts are
// code page 850 and shown through the display table of cp850_glyphs.txt.
//
// Screen size from VUK_SCREEN ("1024x768"; default 1280x1024). Reset puts
// everything back and drops the raster (made again, blank, at first use).
//
// Drawing: pxLine pxRect pxFill pxTkLn pxDot pxMask pxRotMove
// State: pxFgc pxQFgc pxSLn pxSULn pxSBop pxSUFA pxSFA pxView pxQVwp pxBuff
//        pxFlsh
// Palette: pxSCR pxQCR Nearest_RGB_Color Nearest_Color_Index GetVUKColor and
//          the colour variables BLACK_CI ... GREEN_CI, MENUE_CI ...
// Fonts and text: Init_RFont Pop_RFont Push_RFont pxSFnt RFONT_HEIGHT RFONT_WIDTH
//          RFONT_SPACE pxText pxBTxt pxQTxX
// Scalable text: pxChH pxExpF pxSpac pxOrnt pxGBTt pxQGTX
// Pictures: pxDrawTransparentDIB pxDrawPartialTransparentDIB (BMP files)
// Screen: Save_Screen_Rectangle Restore_Screen_Rectangle NPIXEL_X NPIXEL_Y
// A second thread: Vuk_Read_Screen_Block Vuk_Put_Screen_Block Vuk_Read_Picture
// Looking at it: Vuk_Set_Screen_Size Vuk_Screen_Pixel Vuk_Write_Screen_Png
//          Vuk_Snapshot Vuk_Keep_Screen_Seen Vuk_End_Snapshot Vuk_Snapshot_Label Px_Calls Screen_Texts Find_Screen_Text
//          Vuk_Flush_Count Vuk_Canvas_Serial
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// --- Screen size ------------------------------------------------------------

// Size of the screen in pixels. The program keeps them as the desktop's
// size callback tells it; Vuk_Set_Screen_Size is that desktop.
extern int NPIXEL_X;
extern int NPIXEL_Y;

// Makes the screen w x h pixels (at least 1 x 1, at most 8192 x 8192), blank,
// and stores the size in NPIXEL_X and NPIXEL_Y.
void Vuk_Set_Screen_Size(int w, int h);

// --- Colours ----------------------------------------------------------------

// Palette indices of the desktop's colours. The program may overwrite them
// (the menu colours follow the desktop's scheme at start).
extern int BLACK_CI, WHITE_CI, DGREY_CI, YELLOW_CI, RED_CI, BLUE_CI, GREEN_CI;
extern int MENUE_CI, BUTTON_CI, MENUE_SHAD_CI, MENUE_SUN_CI, MENUE_LIN_CI;

// Sets palette entry index (0..255) to the colour; components are clamped
// to 0..255. The entry counts as taken from then on.
void pxSCR(int index, int red, int green, int blue);
// The components of a colour code (a palette index or a scheme code); black
// for an index outside 0..255.
void pxQCR(int colour, int* red, int* green, int* blue);
// The palette index of the colour: an entry that holds it exactly, else the
// next free entry set to it, else the nearest entry.
int Nearest_RGB_Color(int red, int green, int blue);
// The same lookup as Nearest_RGB_Color.
int Nearest_Color_Index(int red, int green, int blue);
// Scheme code (negative) to a palette index holding that colour; a palette
// index is returned as it is.
int GetVUKColor(int scheme);

// Makes the colour code current for everything drawn next.
void pxFgc(int colour);
// Stores the current colour code in *colour.
void pxQFgc(int* colour);

// --- Drawing state ----------------------------------------------------------

// Line style of pxLine: 0 solid; 1 dashed, 2 dotted, 3 dash-dot, 4 short
// dashes (the hidden line); other codes dashed. Restarts the dash pattern.
void pxSLn(int style);
// A user line style: bit 31 first, one bit per pixel, set bits drawn.
// Restarts the dash pattern.
void pxSULn(uint32_t pattern);
// Drawing operation: 3 XOR (drawing the same twice leaves the screen as it
// was), every other value plain drawing.
void pxSBop(int op);
// A user fill pattern for pxFill: 16 rows, the low 16 bits of each, bit 15
// the leftmost pixel; set bits drawn, the others left alone. Switches it on.
void pxSUFA(const int* rows);
// Fill style of pxFill: 0 solid (switches a user pattern off).
void pxSFA(int style);
// Clips everything drawn next to the rectangle (corners in any order; cut to
// the screen).
void pxView(int x1, int y1, int x2, int y2);
// The current clip rectangle.
void pxQVwp(int* x1, int* y1, int* x2, int* y2);
// Sets the buffer mode (headless everything shows at once) and returns the
// previous one.
int pxBuff(int mode);
// Shows what was drawn; headless it only counts.
void pxFlsh();

// --- Pixel drawing (current colour, operation and clip) -------------------

// A one-pixel line from (x1, y1) to (x2, y2), both ends included, in the
// current line style.
void pxLine(int x1, int y1, int x2, int y2);
// The filled rectangle with these corners, both included.
void pxRect(int x1, int y1, int x2, int y2);
// The filled polygon of n points (closing edge implied), edges included, in
// the current fill style. Nothing for n < 1 or a null array.
void pxFill(int n, const int* x, const int* y);
// A solid line of the given width in pixels (at least 1).
void pxTkLn(int x1, int y1, int x2, int y2, int width);
// The filled triangle of the three points, edges included.
void pxTri(int x1, int y1, int x2, int y2, int x3, int y3);
// The one-pixel outline of the circle of radius r about (x, y).
void pxCrcl(int x, int y, int r);
// The outline of the ellipse with the radii rx, ry about (cx, cy) from the
// direction of the start point to that of the end point: counter-clockwise
// as seen for mode 1, clockwise for any other mode. The same two directions
// draw the whole ellipse.
void pxArc(int rx, int ry, int cx, int cy, int xs, int ys, int xe, int ye, int mode);
// One pixel.
void pxDot(int x, int y);
// A 1-bit mask into the rectangle: (x2 - x1 + 1) pixels by (y2 - y1 + 1)
// rows, bytes_per_row bytes a row, the highest bit leftmost; set bits drawn.
void pxMask(int x1, int y1, int x2, int y2, const unsigned char* bits, int bytes_per_row);
// Moves the pixels of the rectangle by (dx, dy) on the screen; only the
// clip takes them (what lands outside it is lost), the uncovered part keeps
// what it had.
void pxRotMove(int x1, int y1, int x2, int y2, int dx, int dy);

// --- Fonts and texts --------------------------------------------------------

// Selects the normal font 4096 and forgets the saved ones.
void Init_RFont();
// Selects the font and keeps the previous one for Push_RFont.
void Pop_RFont(int font);
// Selects the font for everything drawn next (nothing is kept).
void pxSFnt(int font);
// Selects the font kept by the last Pop_RFont (nothing when none is kept).
void Push_RFont();
// Height of a text line, width of a character cell without and with the gap
// between characters, of the current font in pixels.
int Vuk_Rfont_Height();
int Vuk_Rfont_Width();
int Vuk_Rfont_Space();
#define RFONT_HEIGHT (Vuk_Rfont_Height())
#define RFONT_WIDTH (Vuk_Rfont_Width())
#define RFONT_SPACE (Vuk_Rfont_Space())

// Draws length bytes of the text (fewer at a NUL; all of it for a negative
// length) with the base line at y, starting at x.
void pxText(int x, int y, const char* text, int length);
// Draws the text aligned in the box (x1, y1)-(x2, y2) by the flags:
// horizontal 0x01 left, 0x02 centre, 0x04 right; vertical 0x08 top, 0x10
// centre, 0x20 bottom; none of a group centres; 0x100, 0x200, 0x400 turn the
// text by 90, 180, 270 degrees counter-clockwise about its anchor. Other
// bits are the desktop's and change nothing here.
void pxBTxt(int x1, int y1, int x2, int y2, const char* text, int length, int flags);
// The extent of the text in the current font relative to its base point:
// x1 = 0, x2 its width, y1 = -ascent, y2 = descent.
void pxQTxX(const char* text, int length, int* x1, int* y1, int* x2, int* y2);

// Scalable text: character height in pixels (of a capital letter), width
// factor of the characters against their height, the gap between characters
// as a fraction of the height, and the direction of the text: it runs at
// pi - angle counter-clockwise as seen on the screen (slant unused).
void pxChH(double height);
void pxExpF(double factor);
void pxSpac(double spacing);
void pxOrnt(double angle, double slant);
// Draws scalable text aligned in the box by the flags of pxBTxt (the turning
// bits excepted), in the direction of pxOrnt.
void pxGBTt(int x1, int y1, int x2, int y2, const char* text, int length, int flags);
// The bounding box of the scalable text, as pxGBTt would draw it at (0, 0)
// anchored at its start (no alignment).
void pxQGTX(const char* text, int length, int* x1, int* y1, int* x2, int* y2);

// --- Pictures ---------------------------------------------------------------

// Draws the BMP picture file (found as named, else in the desktop's DATA
// directory) stretched into the rectangle; pixels of the colour (red, green,
// blue) stay transparent (none for -1). mode and flag are recorded only.
// A picture that cannot be read shows as a grey framed cross.
void pxDrawTransparentDIB(const char* name, int x1, int y1, int x2, int y2, int mode, int flag,
                          int red, int green, int blue);
// The same for the part (sx1, sy1)-(sx2, sy2) of the picture, corners
// included.
void pxDrawPartialTransparentDIB(const char* name, int sx1, int sy1, int sx2, int sy2, int x1,
                                 int y1, int x2, int y2, int mode, int flag, int red, int green,
                                 int blue);

// --- Saving the screen ------------------------------------------------------

// Keeps the pixels (and texts) under the rectangle until restored. At most
// 64 are kept; the oldest goes first.
void Save_Screen_Rectangle(int x1, int y1, int x2, int y2);
// Puts back the last kept rectangle with these corners and forgets it;
// nothing when none is kept.
void Restore_Screen_Rectangle(int x1, int y1, int x2, int y2);

// --- A second thread -------------------------------------------------------
// The screen has one lock: every call of this layer holds it while it runs,
// so two threads never draw at once and whoever looks at the screen (a PNG,
// the live window, Vuk_Screen_Pixel) sees each call's drawing whole. The
// drawing state, the text index and the record are the program thread's; a
// second thread (the wait animation's) draws only with Vuk_Put_Screen_Block,
// which changes nothing but pixels.

// The pixels of the w x h block at (x, y) as 0xRRGGBB, row by row; those
// off the screen read as 0.
std::vector<uint32_t> Vuk_Read_Screen_Block(int x, int y, int w, int h);
// Puts the w x h pixels (0xRRGGBB, row by row; fewer leave the block as
// it is) at (x, y) as one whole, past the clip and the drawing state; what
// is off the screen is dropped. Counts as a flush; the live window shows it
// at its next chance.
void Vuk_Put_Screen_Block(int x, int y, int w, int h, const std::vector<uint32_t>& rgb);
// The pixels of a picture file (found as pxDrawTransparentDIB finds it) as
// 0xRRGGBB, row by row. False, and said in the transcript, when it cannot
// be read.
bool Vuk_Read_Picture(const char* name, int* width, int* height, std::vector<uint32_t>* rgb);

// --- Looking at the screen (tests, scripted user, batch runs) ----------------

// The colour of a pixel as 0xRRGGBB; -1 outside the screen.
int Vuk_Screen_Pixel(int x, int y);
// The RGB of a colour code as 0xRRGGBB, as drawing would use it.
int Vuk_Colour_Rgb(int colour);
// Writes the screen as a PNG file (UTF-8 path). 1 on success, else 0.
int Vuk_Write_Screen_Png(const char* path);
// When VUK_SNAPSHOT_DIR is set: writes the screen there as
// "NNNN-label.png" (numbered from 0001), notes it in the transcript and
// returns the file's path; else returns "" and writes nothing. Outside
// tests the last screen the user saw is written at the end of the process
// as "NNNN-end.png" (Vuk_End_Snapshot).
std::string Vuk_Snapshot(std::string_view label);
// Keeps the screen as it stands (when it changed since last kept, and only
// in a run with snapshots): the program waits for input, so this is what
// the user sees. The event loop calls it before each wait.
void Vuk_Keep_Screen_Seen();
// Vuk_Snapshot("end") of the screen kept last by Vuk_Keep_Screen_Seen (of
// the screen as it stands when none was kept): the windows a program closes
// on its way out are no picture of what the user saw.
std::string Vuk_End_Snapshot();
// The file name a label gives a snapshot, without folder or ".png":
// letters, digits, "-" and "_" kept, every other byte "_", at most 60
// characters, "screen" for none; so a label never leaves its folder.
std::string Vuk_Snapshot_Label(std::string_view label);
// Number of pxFlsh calls since the reset.
int Vuk_Flush_Count();
// A number that grows with every drawing call: two equal readings mean
// nothing was drawn on the screen in between.
uint64_t Vuk_Canvas_Serial();

// One drawing call as made: its name, its numeric arguments in order, its
// text or picture name (code page 850), and the colour code, font and
// drawing operation current at the call. Under tests every px call, the
// font calls, the pictures and the screen saves are recorded (the last
// 200000); outside tests nothing is.
struct Px_Call {
  std::string op;
  std::vector<double> args;
  std::string text;
  int colour = 0;
  int font = 0;
  int bop = 0;
};
const std::vector<Px_Call>& Px_Calls();
// The recorded calls named op, in order.
std::vector<Px_Call> Px_Calls_Named(std::string_view op);
// Forgets the recorded calls (the screen stays).
void Clear_Px_Calls();

// A text on the screen: as drawn (code page 850), its anchor (the base point
// of its first character), the box its characters take on the screen, the
// font code, the colour code and its RGB, and its direction in degrees
// counter-clockwise. A text leaves the index when at least half of its box
// is painted over (rectangles, polygons, restored or moved screen parts),
// or when it is drawn again on itself with XOR; drawn again on itself
// otherwise it is kept once. The index keeps the last 20000 texts.
struct Screen_Text {
  std::string text;
  int x = 0, y = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  int font = 0;
  int colour = 0;
  int rgb = 0;
  double angle = 0.0;
};
const std::vector<Screen_Text>& Screen_Texts();
// The most recently drawn text on screen that contains the code-page-850
// text; null when none does.
const Screen_Text* Find_Screen_Text(std::string_view cp850);
// Every text on screen containing it, in drawing order.
std::vector<Screen_Text> Find_Screen_Texts(std::string_view cp850);

// The Unicode code point the screen shows for a byte of code page 850.
uint32_t Vuk_Glyph_Of_Byte(unsigned char byte);
