// The form layer: how a dialog page draws itself. A page opens a form on a
// view area with Form_Begin and then adds labels, texts with an index, text
// inputs, radio buttons, check pictures and picture buttons at pixel
// positions of the area (each at its text baseline). Every call becomes
// display-list items of the area, greys controls whose activity is 0, and
// returns the width it took so that the caller can place the next control
// behind it; the rectangle of the last control is kept for a hint. Without a
// form (area below 0) every control returns 0 and adds nothing.
//
// Font codes: the desktop's font number with its style bit 0x1000 (0x1000
// normal, 0x1002 the second font for indices and remarks) plus the view
// area's flags 0x10000 bold, 0x20000 and 0x40000 halo. Texts are measured
// without the flags and count 2 pixels more when one is set.
//
//   Form_Begin, Form_Get_Area, Form_Set/Get_Font, Form_Set/Get_Text_Colour,
//   Form_Set/Get_Background, Form_Current         the form state
//   Form_Coded_Text_Width, Form_Text_Width, Form_Choice_Width   measuring
//   Form_Label, _Printf, _Aligned, _Value_Aligned, _Halo, _Halo_Printf,
//   _Second_Font, _Second_Font_Bold, _Centred, _Centred_Keep_Font, _Button,
//   Form_Symbol_Index, _Bold, Form_Label_Value_Unit          labels
//   Form_Text_Input, _Padded, _Limited, Form_Radio_Button,
//   Form_Radio_Picture, Form_Check_Button, Form_Picture_Button   inputs
//   Form_Get_Int_Field, Form_Set_Int_Field        integer fields of step dialogs
//   Form_Set_Last_Control, Form_Inactive_Colour   for the toolkit's field files
//   Value_Band_...                                three-band value colouring
#pragma once

// Returned by Form_Get_Int_Field for an integer no open step dialog holds.
inline constexpr int kFormNoIntField = -99999999;

// The one form of the program.
struct Form_State {
  int area = -1;  // view area the controls go to; < 0: no form
  int font = 0x1000;
  int text_colour = 0;
  int background = 0;
  int escape_id = -1;    // escape area showing the view area (hover hints)
  int origin_x = -1000;  // the area's top-left corner on the screen
  int origin_y = -1000;
  int* displacement_x = nullptr;  // the sheet's displacement
  int* displacement_y = nullptr;
  int hint_count = 0;
  int hover_button_count = 0;
  int last_x1 = 0, last_y1 = 0, last_x2 = 0, last_y2 = 0;  // last control
  int last_activity = 0;
};

// --- Form state --------------------------------------------------------------

// Opens a form on the view area (negative: none): normal font, black on
// white, the area's hover entry (escape id, origin, displacement), no hover
// buttons or hints. The last control stays as it was.
void Form_Begin(int area);
// The form's view area (negative: no form).
int Form_Get_Area();
void Form_Set_Font(int font);
int Form_Get_Font();
void Form_Set_Text_Colour(int colour);
int Form_Get_Text_Colour();
void Form_Set_Background(int colour);
int Form_Get_Background();
// The whole state, for the toolkit's own files (hover service, fields).
Form_State& Form_Current();

// --- Measuring ---------------------------------------------------------------

// Width in the current font of a text that may hold format codes (0xCE and
// a letter): a B segment counts its text, a C segment the text after its
// colour word, other segments nothing.
int Form_Coded_Text_Width(const char* text);
// Width of the text in the font measured without style flags: w + 3 for a
// non-empty text, 2 more with a style flag; an empty text 0 (2 with a flag).
int Form_Text_Width(const char* text, int font);
// Width of a choice field for count texts stride bytes apart: the widest
// Form_Text_Width rounded down to a multiple of 8, plus 33; 33 for none.
int Form_Choice_Width(const char* first, int stride, int count, int font);

// --- Labels (0 and nothing added without a form) ---------------------------

// The text at (x, y) in the form font; grey when *active is 0 (null: active).
// Returns Form_Text_Width of the text.
int Form_Label(int x, int y, const char* text, int* active);
// Formats (at most 255 characters) and draws as Form_Label in the text colour.
int Form_Label_Printf(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Horizontal mode 1 ends the text at x, 4 centres it on x; vertical mode 0
// draws it at y + 9, 4 at y + 5, others at y.
int Form_Label_Aligned(int x, int y, const char* text, int vertical, int horizontal, int* active);
// Caption with index text (as Form_Symbol_Index, with the form font's style
// flags) placed by the modes of Form_Label_Aligned; returns the total width.
int Form_Label_Value_Aligned(int x, int y, const char* caption, const char* index, int vertical,
                             int horizontal, int* active);
// The text with the 35 % halo; returns w + 5 (2 when empty).
int Form_Label_Halo(int x, int y, const char* text, int* active);
int Form_Label_Halo_Printf(int x, int y, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// The text in the second font.
int Form_Label_Second_Font(int x, int y, const char* text, int* active);
// The text in the second font, bold; returns w + 5 (2 when empty).
int Form_Label_Second_Font_Bold(int x, int y, const char* text, int* active);
// The text centred between the reference edges of the area's hover entry.
int Form_Label_Centred(int y, const char* text, int* active);
int Form_Label_Centred_Keep_Font(int y, const char* text, int* active);
// The label; while active also an invisible button over it that writes
// data into *target (hand cursor).
int Form_Label_Button(int x, int y, const char* text, int data, int* target, int* active);
// Caption in the normal font and a non-empty index text in the second font
// behind it, one pixel lower (both bold while the form font is).
int Form_Symbol_Index(int x, int y, const char* caption, const char* index, int* active);
// Form_Symbol_Index with the form font bold for the call.
int Form_Symbol_Index_Bold(int x, int y, const char* caption, const char* index, int* active);
// Form_Symbol_Index with a raised upper text behind it (5 px up).
int Form_Label_Value_Unit(int x, int y, const char* caption, const char* index, const char* upper,
                          int* active);

// --- Inputs and choices (0 and nothing added without a form) ----------------

// A text input editing the caller's buffer in place (its current length is
// the maximum). State 1 editable, -1 shown locked, others grey and locked.
// Returns 13 for an empty text, else its width in font 0 + 16.
int Form_Text_Input(int x, int y, char* buffer, int state);
// Pads or cuts the buffer (n + 1 bytes at least) to exactly n characters,
// then as Form_Text_Input.
int Form_Text_Input_Padded(int x, int y, char* buffer, int n, int state);
// Pads the buffer (max(buffer_length, editable) + 1 bytes at least) and
// shows editable characters of it; returns editable × 8 + 19.
int Form_Text_Input_Limited(int x, int y, char* buffer, int buffer_length, int editable, int state);
// A radio button setting *target = value; bold text while chosen and
// active. Returns 13 without text, else Form_Text_Width + 20.
int Form_Radio_Button(int x, int y, const char* text, int value, int* target, int* active);
// A radio button shown as one of four 12 × 12 pictures (chosen/not,
// active/inactive) at (x, y - 10). Returns the activity value.
int Form_Radio_Picture(int area, double x, double y, int value, int* target, const char* picture1,
                       const char* picture2, const char* picture3, const char* picture4,
                       int* active);
// The same as a check box switching *value between 0 and 1.
int Form_Check_Button(int area, double x, double y, int* value, const char* picture1,
                      const char* picture2, const char* picture3, const char* picture4,
                      int* active);
// A picture button of height × width placed by the modes (horizontal 1
// right edge at x, 4 centred; vertical 2 bottom at y, 4 centred); active it
// writes data into *target on a click. Returns the width.
int Form_Picture_Button(int area, double x, double y, double height, double width, int vertical,
                        int horizontal, const char* active_picture, const char* inactive_picture,
                        int colour, int data, int* target, int* active);

// The integer when an open step dialog holds it as an integer field, else
// kFormNoIntField.
int Form_Get_Int_Field(const int* value);
// Sets an integer field and its edited copy; nothing for other integers.
void Form_Set_Int_Field(int* value, int v);

// --- For the toolkit's field files --------------------------------------------

// Records the last control's rectangle and activity.
void Form_Set_Last_Control(int x1, int y1, int x2, int y2, int activity);
// The colour of inactive controls (nearest to RGB 198, 195, 198).
int Form_Inactive_Colour();
// The program-wide flags text inputs link to: 1 editable, 0 locked.
int* Form_Editable_Flag();
int* Form_Locked_Flag();

// --- Value bands --------------------------------------------------------------

// Base 10, step 20.
void Value_Band_Reset();
void Value_Band_Set_Base(double base);
void Value_Band_Set_Step(double step);
// i × step + base, truncated toward zero.
int Value_Band_Position(int i);
// Both palettes to their start colours.
void Value_Band_Init_Colours();
// Sets colour index 0..2 of a palette (above 2: colour 2).
void Value_Band_Set_Colour_A(int index, int colour);
void Value_Band_Set_Colour_B(int index, int colour);
// Colour 2 from base + 2 × step, colour 1 from base + step, else colour 0.
int Value_Band_Colour_A(int v);
int Value_Band_Colour_B(int v);
