// Coded texts in view areas: the panels of the imperfection tool show
// formulas with indices, bold results and lines. A printf-style text holds
// the output list's format codes (byte 0xCE and one character: "\" a
// subscript, "/" a superscript, "r" reset, "b" bold, "_" underline, ...);
// the renderer turns it into text, line and box items of a view area, in
// the sheet fonts 4096 (normal) and 4098 (index).
//
//   Render_Coded_Text, View_Area_Printf, View_Area_Printf_Bold,
//   Set_Coded_Text_Target, Coded_Text_Width
#pragma once

// The view area, text colour and draw switch the renderer writes with (off:
// measure only). View_Area_Printf sets them for its own call.
void Set_Coded_Text_Target(int slot, int colour, int draw);
// Writes the text from (x, y), the base line at y, at most max_columns
// character columns, starting with the font and bold flag; returns the pen
// x after it (also in *end_x when given). Nothing is added while the draw
// switch is off.
int Render_Coded_Text(int font, int x, int y, const char* text, int max_columns, int start_bold, int* end_x);
// Formats the text (printf rules) and renders it non-bold in font 4096;
// align 1 makes it end at x (a measuring pass first), else it starts at x.
// Returns the pen x after the text.
int View_Area_Printf(int slot, int x, int y, int font, int colour, int align, const char* format, ...)
    __attribute__((format(printf, 7, 8)));
// The same, left-aligned and starting bold.
int View_Area_Printf_Bold(int slot, int x, int y, int flags, int colour, int spare, const char* format, ...)
    __attribute__((format(printf, 7, 8)));
// The width in pixels that View_Area_Printf gives the (formatted) text;
// draws nothing and leaves the target as it was. 0 for null.
int Coded_Text_Width(const char* text);
