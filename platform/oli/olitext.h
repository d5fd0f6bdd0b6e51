// Texts of the output lists as the renderer draws them: the fonts of the
// paragraphs and tables, their line pitch, widths, and a code-page-850 text
// with its format codes turned into styled runs of Unicode.
//
// Fonts 0 to 10 are sized so that font n fills the 17 cm text width with
// the characters per line the writers count on (106, 106, 165, 125, 96, 73,
// 106, 106, 132, 132, 165; other numbers 96): DejaVu Sans for paragraphs
// and drawings, DejaVu Sans Mono for tables and text blocks, the faces of
// the screen (canvas). The text fonts step 0.38 cm a line, the small ones
// (tables) 0.286 cm.
//
// Format codes (byte 0xCE and one character): b emphasis (bold), r ends
// every open code, / raised, \ lowered, u marked (underlined), H heading
// (bold), t tab; the heading marker 0xCE 0x40, _ and s show nothing; a
// brace group "{L ...}" or "{R ...}" is a rule or a box of a table row.
//
//   Oli_Font_Of, Oli_Line_Pitch   font and pitch of a font number
//   Oli_Text_Width                width of a run in cm
//   Oli_Cairo_Face                the face cairo draws a font with
//   Oli_Style_Text                format codes to runs and row marks
//   Oli_Plain_Text                the visible text alone (UTF-8)
#pragma once

#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo_font_face cairo_font_face_t;

struct Oli_Font {
  bool mono = false;
  bool bold = false;
  double size = 0.27;  // em in cm
};

// Ink box of a text line per em: above and below the base line.
inline constexpr double kOliAscent = 0.76;
inline constexpr double kOliDescent = 0.24;
// Height of a capital letter per em (drawing texts are sized by it).
inline constexpr double kOliCapHeight = 0.729;
// Raised and lowered characters are drawn this much smaller.
inline constexpr double kOliScriptScale = 0.8;

// The font of font number n, mono for tables and text blocks.
Oli_Font Oli_Font_Of(int n, bool mono);
// The line pitch of font number n in cm.
double Oli_Line_Pitch(int n);
// Width of the UTF-8 text in the font in cm (estimated when the font file
// is missing).
double Oli_Text_Width(std::string_view utf8, const Oli_Font& font);
// The cairo face of the font; null without its file.
cairo_font_face_t* Oli_Cairo_Face(const Oli_Font& font);

// One run of text in one style; a tab run holds no text.
struct Oli_Run {
  std::string utf8;
  bool bold = false;
  bool underline = false;
  int script = 0;  // 1 raised, -1 lowered
  bool tab = false;
};
// A rule ('L') or a box ('R') of a table row with its numbers.
struct Oli_Mark {
  char kind = 'L';
  std::vector<double> values;
};
struct Oli_Styled {
  std::vector<Oli_Run> runs;
  std::vector<Oli_Mark> marks;
};

// Runs and marks of a code-page-850 text (control bytes are dropped, a tab
// byte is a tab, "%%" shows as one percent sign).
Oli_Styled Oli_Style_Text(std::string_view cp850);
// The visible text alone, tabs as blanks (UTF-8).
std::string Oli_Plain_Text(std::string_view cp850);
