// Output lists read into a stream of blocks, and their lint.
//
// An output list (OLI) is a code-page-850 text of directives ("#SETYPOS",
// "#SETBOOKMARK", ...), each followed by its value line, and of blocks:
// paragraphs ("#SHOWPARA" with format, separator and closing records),
// tables and text blocks ("#SHOWTABLE", "#SHOWTEXT"), drawings
// ("#SHOWGRAFIC" with the graphics writer's head or the paragraph stream's,
// "#STRIPEGRAFIC" in rows) and pictures (command 75, bytes embedded in hex).
// "#INCLUDE" names another list, read in place ("%PROJ%" the component
// identifier, "%EXEC%" and "%FONT%" the desktop's directories of those
// names).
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
//   Oli_Numbers           the numbers a line starts with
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

struct Oli_Block {
  enum Kind {
    kDirective,  // name, values; "#INCLUDE" also holds the list it names
    kPara,       // paragraphs, space_after
    kTable,      // name "#SHOWTABLE", or "#SHOWTEXT" (a text block)
    kGraphic,    // graphic
    kStripe,     // graphic (head and its first row), rows
    kPicture,    // a picture command outside a drawing: command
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

// Reads the list file (program name). A file that cannot be read gives no
// blocks and one warning.
Oli_Document Oli_Read_File(const std::string& path, const Oli_Read_Options& options = {});
// Reads the bytes of a list named name (for warnings and for includes
// beside it).
Oli_Document Oli_Read_Bytes(std::string_view bytes, const std::string& name,
                            const Oli_Read_Options& options = {});

// The file an include line names, as the viewer finds it: macros expanded,
// and a bare name that does not exist as given looked up beside the
// including list. Empty when it is no regular file anywhere (a FIFO, a
// device or a directory is never included).
std::string Oli_Resolve_Include(std::string path, const std::string& component_id,
                                const std::string& including);

// The numbers a text starts with (decimal, or hexadecimal after "0x"), at
// most max; stops at the first word that is no number or not finite.
std::vector<double> Oli_Numbers(std::string_view text, size_t max = 64);

// "name:line: text" (UTF-8, for a terminal).
std::string Oli_Format_Warning(const Oli_Warning& warning);
