// Arrows, dimension lines and texts drawn through the drawing transform
// (itools/drawing.h), a few texts and field backgrounds at pixel positions,
// and the layout of the two small picture-choice popups. Dimension lines
// state lengths as engineers write them: metres with two decimals from one
// metre up ("1.24"), centimetres below ("48"), and a raised "5" for a half
// centimetre ("1.23" with "5" for 1.235).
//
// Every operation gives back the font and colour it found, except
// Draw_Field_Background, which leaves its colour set. A font code with the
// bit 0x10000 (the callers' bold) is measured as the font without it and
// counts 2 pixels wider.
//
//   Draw_Model_Arrow, Draw_Axis_Cross
//   Draw_Dimension_Line, Draw_Length_Dimension
//   Draw_Model_Text, Draw_Model_Text_Bold_Option, Draw_Model_Text_Bold,
//   Draw_Model_Text_Right, Draw_Model_Text_Boxed
//   Draw_Text_In_Colour, Draw_State_Text
//   Draw_Field_Background, Clear_Field_Background, Text_Width_With_Font
//   Animate_Popup_Zoom, Init_Blank_Button_Face
//   Choose_Picture_Row, Choose_Picture_Column   the picture-choice popups
//   Picture_Popup, Layout_Picture_Popup, Picture_Popup_Result,
//   Remember_Picture_Popup_Cursor     what the popups lay out and remember
#pragma once

#include <string>

// The shaft from point 1 to point 2 and a head at point 2 of the given
// length and width (both at most the arrow's length); filled 1 fills the
// head, any other value draws its two sides.
void Draw_Model_Arrow(double x1, double y1, double x2, double y2, double head_length,
                      double head_width, int filled);
// Two filled arrows from (x, y), lx and ly pixels long (divided by scale in
// model units) along the frame turned by angle, labelled in font 0x1000.
// Nothing for a scale of 0.
void Draw_Axis_Cross(double x, double y, const char* label_x, const char* label_y, double lx,
                     double ly, double angle, double scale);
// A dimension line between the two points with extension lines offset
// pixels long, the main text above it and the raised text beside it (NULL or
// empty: not drawn). Mode 0: the y values are pixel distances from the
// drawing origin; mode 1: the x values; else all model coordinates. Nothing
// when a drawing scale is 0.
void Draw_Dimension_Line(int mode, double x1, double y1, double x2, double y2, const char* main,
                         const char* raised, double offset);
// Draw_Dimension_Line stating the distance of the two points (rounded to
// millimetres); nothing below 0.01.
void Draw_Length_Dimension(int mode, double x1, double y1, double x2, double y2, double offset);

// The text at the model point in the font.
void Draw_Model_Text(double x, double y, const char* text, int font);
// As Draw_Model_Text; with bold not 0 drawn again one pixel to the right.
void Draw_Model_Text_Bold_Option(double x, double y, const char* text, int font, int bold);
// Drawn twice, one pixel apart.
void Draw_Model_Text_Bold(double x, double y, const char* text, int font);
// The text ending at the model point.
void Draw_Model_Text_Right(double x, double y, const char* text, int font);
// The text aligned at the point: vertical 0, 4 or other, horizontal 1, 4 or
// other (the box codes of the screen).
void Draw_Model_Text_Boxed(double x, double y, const char* text, int font, int vertical,
                           int horizontal);

// The text at the pixel position in the font and colour.
void Draw_Text_In_Colour(int x, int y, const char* text, int font, int colour);
// The same in the colour of a control state: -1 (display only) greyed text
// (-6), 0 (inactive) the background (-1), other states normal text (-9).
void Draw_State_Text(int x, int y, const char* text, int font, int state);
// Sets the colour (left set) and fills the background of a field of n
// characters of 8 pixels whose text stands at (x, y).
void Draw_Field_Background(int x, int y, double n, int colour);
// The same rectangle in the desktop's background; the colour is given back.
void Clear_Field_Background(int x, int y, double n);
// Pixel width of the text in the font plus 3 (plus 5 with bit 0x10000).
int Text_Width_With_Font(const char* text, int font);

// An outline moving from the first rectangle to the second in 7 XOR-drawn
// stages, each shown for 10 ms and erased; colour and operation given back.
void Animate_Popup_Zoom(int x1, int y1, int x2, int y2, int X1, int Y1, int X2, int Y2);

// A blank monochrome button face: width x height pixels, all bits clear.
struct Button_Face {
  int width = 0;
  int height = 0;
  int flags = 0;
  unsigned char* bits = nullptr;  // (width + 7) / 8 bytes a row; Tool_Free
};
// Fills the face with blank bits of the size. Returns 0.
int Init_Blank_Button_Face(Button_Face* face, int width, int height);

// A picture-choice popup: the point it grows out of, the top left corner
// wanted, its title, the size and number of its buttons, a hint per button
// and the picture showing all buttons side by side (row form) or one below
// the other (column form).
struct Picture_Popup {
  int start_x = 0, start_y = 0;
  int x = 0, y = 0;
  const char* title = nullptr;
  int button_width = 0, button_height = 0;
  int n = 0;
  const char* const* hints = nullptr;
  const char* picture = nullptr;
};
// Shows the popup as a sheet grown out of its start point, its buttons side
// by side (row) or one below the other with their hints at the left
// (column), the mouse cursor where it was left in the last popup of that
// form. Returns the number (1 to n) of the button chosen, 99 when the popup
// is left with Escape or a click outside it (or beside the buttons).
int Choose_Picture_Row(Picture_Popup popup);
int Choose_Picture_Column(Picture_Popup popup);

// Where everything of the popup goes, relative to its top left corner.
struct Picture_Popup_Layout {
  int width = 0, height = 0;
  int buttons_x = 0, buttons_y = 0;  // first button's top left corner
  int step_x = 0, step_y = 0;        // from one button to the next
  int cursor_x = 0, cursor_y = 0;    // where the mouse cursor is put
};
// The layout of the row (column_form 0) or column form in font 0; the cursor
// at the offset remembered from the last use of that form, else above the
// first button.
Picture_Popup_Layout Layout_Picture_Popup(const Picture_Popup& popup, int column_form);
// Keeps the cursor's offset from the popup's corner for the form's next use.
void Remember_Picture_Popup_Cursor(int column_form, int dx, int dy);
// The choice reported for the id that ended the popup: n + 1 as -1, others
// as they are (99: Escape or a click outside).
int Picture_Popup_Result(int id, int n);

// The texts of a measured length in metres as dimension lines show them:
// below 1 m whole centimetres, else metres with two decimals, and a raised
// "5" for a half centimetre. false (nothing to show) below 1 cm.
bool Dimension_Length_Texts(double distance, std::string* main, std::string* raised);
