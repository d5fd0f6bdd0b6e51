// Output lists read into a stream of blocks, and their lint.
//
// An output list (OLI) is a code-page-850 text of directives ("#SETYPOS",
// "#SETBOOKMARK", ...), each followed by its value line, and of blocks:
// paragraphs ("#SHOWPARA" with format, separator and closing records),
// tables and text blocks ("#SHOWTABLE", "#SHOWTEXT"), drawings
// ("#SHOWGRAFIC" with the graphics writer's head or the paragraph stream's,
// "#STRIPEGRAFIC" in rows), x-y diagrams ("#SHOWXYPLOT": curves of values
// over the stations of a chain of segments) and pictures (command 75, bytes
// embedded in hex).
// "#INCLUDE" names another list, read in place ("%PROJ%" the component
// identifier, "%EXEC%" and "%FONT%" the desktop's directories of those
// names). A list copied into the outbox ("0007_NAME.OLI") finds its
// includes among the copies beside it ("0007-2_..."), see
// Oli_Resolve_Include.
//
// Table heads: the caption groups, then the column line "h u e -1 k" (h
// heading lines above the unit line, u 1 with a unit line, e -1 when
// "#END_OF_TEXT" ends the block, k column boundaries), possibly followed
// by "l3 l4 l5 l6 l7 c0 c1 l8" (further layout values, closing lines); the
// result tables write it in two lines, " h u" and the rest. Then the line
// of k boundaries (in characters) and the heading lines.
//
// Lists come from other programs and old components, so the reader trusts
// nothing: every count it reads (caption lines, boundaries, points, embedded
// bytes, include depth, line length, file size) is bounded, a cut or hostile
// list gives the blocks it could read and a warning with the line number for
// everything else. The warnings are the lint: unknown directives and
// graphic commands, unbalanced blocks, bad values and missing includes.
//
//   Oli_Read_File     reads a list file with its includes
//   Oli_Read_Bytes    reads list bytes with their includes
//   Oli_Resolve_Include   the file an include line names
//   Oli_Numbers, Oli_Numbers_Into   the numbers a line starts with
//   Oli_Format_Warning    one warning as "name:line: text"
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// One finding of the reader: the list (program name), the line (from 1;
// 0 for the list as a whole) and what is wrong, in English.
struct Oli_Warning {
  std::string file;
  int line = 0;
  std::string text;
};

// One line of a list as read: without its line end (CR LF or LF). data
// holds the bytes embedded after a picture command 75.
struct Oli_Line {
  std::string text;
  int line = 0;
  std::string data;
};

// The format of one paragraph, as far as the layout uses it: lengths in cm.
struct Oli_Para_Format {
  unsigned flags = 0;
  int font = 4;
  double space_before = 0.0;
  double indent = 0.0;   // left, from the margin
  double indent2 = 0.0;  // right
  std::vector<double> tabs;  // stops from the left edge of the paragraph
  double tab_spacing = 0.0;  // regular stops every so many cm (0: none)
};

struct Oli_Paragraph {
  Oli_Para_Format format;
  std::vector<Oli_Line> lines;  // each without its leading blank
};

// A drawing: its caption groups, the window (x start, x end, y start,
// y end, page cm) and its command lines.
struct Oli_Graphic {
  std::array<std::vector<std::string>, 2> captions;
  std::array<double, 4> window = {0.0, 0.0, 0.0, 0.0};
  std::vector<Oli_Line> commands;
  int line = 0;
};

// An x-y diagram: curves of values along a chain of segments, drawn as
// graphs one below the other over a common axis of stations.
struct Oli_XY_Segment {
  int start_number = 0;  // point numbers (0 or less: none)
  int end_number = 0;
  double start = 0.0;  // stations
  double end = 0.0;
};
struct Oli_XY_Curve {
  std::array<std::vector<std::string>, 3> captions;
  unsigned flags = 0;
  std::vector<std::array<double, 2>> values;  // per segment: start, end
};
struct Oli_XY_Graph {
  std::array<std::vector<std::string>, 3> captions;
  unsigned style = 0;
  double low = 0.0, high = 0.0;  // the value range
  std::vector<Oli_XY_Curve> curves;
};
struct Oli_XY_Plot {
  std::array<std::vector<std::string>, 3> captions;
  // Frame: a code, the width of the caption column, the diagram's width
  // and one graph's height, in cm (0: the layout's own).
  std::array<double, 4> frame = {0.0, 0.0, 0.0, 0.0};
  double first = 0.0, last = 0.0;  // stations of the whole chain
  std::vector<Oli_XY_Segment> segments;
  unsigned flags = 0;
  std::vector<Oli_XY_Graph> graphs;
};

struct Oli_Block {
  enum Kind {
    kDirective,  // name, values; "#INCLUDE" also holds the list it names
    kPara,       // paragraphs, space_after
    kTable,      // name "#SHOWTABLE", or "#SHOWTEXT" (a text block)
    kGraphic,    // graphic
    kStripe,     // graphic (head and its first row), rows
    kPicture,    // a picture command outside a drawing: command
    kXYPlot,     // plot
  };
  Kind kind = kDirective;
  int line = 0;
  std::string file;
  std::string name;                 // directive: "#SETYPOS", ...
  std::vector<std::string> values;  // directive: its value lines

  std::vector<Oli_Paragraph> paragraphs;
  double space_after = 0.0;

  std::array<std::vector<std::string>, 3> captions;  // title, second, table line
  std::vector<double> column_line;
  std::vector<double> boundaries;  // in characters
  int heading_rows = 0;            // repeated after a page break
  bool text_only = false;          // no columns: a text block
  bool one_line = false;           // captions only, no body and no end line
  std::vector<Oli_Line> rows;

  Oli_Graphic graphic;
  std::vector<Oli_Graphic> stripe_rows;  // window[0], window[1]: the row line

  Oli_Line command;

  Oli_XY_Plot plot;

  std::vector<Oli_Block> included;
};

struct Oli_Document {
  std::vector<Oli_Block> blocks;
  std::vector<Oli_Warning> warnings;
};

// Reading options: the component identifier for "%PROJ%", and whether
// includes are read at all.
struct Oli_Read_Options {
  std::string component_id;
  bool follow_includes = true;
};

// Limits of the reader: what a list may hold before it is cut (with a
// warning).
inline constexpr size_t kOliMaxFileBytes = 64u << 20;
inline constexpr size_t kOliMaxLineBytes = 16384;
inline constexpr int kOliMaxIncludeDepth = 16;
inline constexpr int kOliMaxCaptionLines = 200;
inline constexpr int kOliMaxBoundaries = 512;
inline constexpr int kOliMaxTabs = 100;
inline constexpr size_t kOliMaxEmbeddedBytes = 16u << 20;
inline constexpr int kOliMaxXYGraphs = 64;
inline constexpr int kOliMaxXYCurves = 64;

// Reads the list file (program name). A file that cannot be read gives no
// blocks and one warning.
Oli_Document Oli_Read_File(const std::string& path, const Oli_Read_Options& options = {});
// Reads the bytes of a list named name (for warnings and for includes
// beside it).
Oli_Document Oli_Read_Bytes(std::string_view bytes, const std::string& name,
                            const Oli_Read_Options& options = {});

// The file an include line names, as the viewer finds it: macros expanded,
// and a bare name that does not exist as given looked up beside the
// including list. When the including list is an outbox copy ("0007_..."
// or "0007-2_...") and the include is not found so, the first copy
// "0007-k_..." beside it whose name ends as the included file's name does
// (what "%PROJ%" stood for being unknown) is taken. Empty when it is no
// regular file anywhere (a FIFO, a device or a directory is never
// included).
std::string Oli_Resolve_Include(std::string path, const std::string& component_id,
                                const std::string& including);

// The numbers a text starts with (decimal, or hexadecimal after "0x"), at
// most max; stops at the first word that is no number or not finite.
std::vector<double> Oli_Numbers(std::string_view text, size_t max = 64);
// The same into out, whose room is kept for the next text.
void Oli_Numbers_Into(std::string_view text, size_t max, std::vector<double>* out);

// "name:line: text" (UTF-8, for a terminal).
std::string Oli_Format_Warning(const Oli_Warning& warning);
