// The windows through which the message module shows texts beyond the
// desktop's plain message box: the scrollable message window that shows a
// message list (optionally with a tick box such as "Diesen Hinweis nicht
// nochmal anzeigen") and takes the texts sent on channel 4, the progress
// window with up to five counting bars, and the wait box "Bitte etwas
// Geduld". They are drawn with the dialog toolkit, so they live here and
// not in the tool library; Message_Window_Init hands the message module
// (itools/message.h) the hooks for channel 4 and mode 4.
//
//   Message_Window_Init, Set_/Get_Message_Colour, Show_Hint_List,
//   Message_Window_Colour,
//   Show_Message_List_Option, Draw_Coded_Line, Message_Window_Size
//                                                     the message window
//   Progress_Enable, Progress_Init, Progress_Open, Progress_Set_Text,
//   Progress_Set_Max, Progress_Step, Progress_Step_Text, Progress_Set_Value,
//   Progress_Bar_Off, Progress_Is_Open, Progress_Close, Progress_Redraw
//                                                     the progress window
//   Wait_Box, Wait_Box_Update, Wait_Box_Show, Wait_Box_Close,
//   Wait_Box_Is_Shown                                 the wait box
#pragma once

inline constexpr int kProgressBars = 5;

// The caller's description of a progress window.
struct Progress_Descriptor {
  char title[100] = {};
  char subtitle[100] = {};
  int width = -1;  // inner width in pixels; -1: the minimum
  int bars = 1;    // 1 .. 5
  struct Bar {
    char label[200] = {};
    int maximum = 0;
    int style = 0;  // 1: "%d von maximal %d", else "%d von %d"
  } bar[kProgressBars];
};

// --- Message window ------------------------------------------------------------

// Installs the hooks of channel 4 and mode 4 in the message module; every
// function of this file calls it, so an explicit call is needed only when
// a list is shown in mode 4 before any of them.
void Message_Window_Init();
// Background colour index of the message window (negative: the default,
// nearest to RGB 255/245/220).
void Set_Message_Colour(int colour);
// The colour index last set with Set_Message_Colour (negative: the default).
int Get_Message_Colour();
// Background colour index of the last message window shown (for tests).
int Message_Window_Colour();
// Shows the current list with the tick box "Diesen Hinweis nicht nochmal
// anzeigen": 0 when the user ticked it, else 1 (also when nothing was
// shown because messages are off or the list is not open).
int Show_Hint_List();
// Shows the current list with the caller's text as tick box: 1 when the
// user ticked it, else 0 (also when nothing was shown).
int Show_Message_List_Option(const char* text);
// Draws one line with output-list format codes (0xCE and a letter: "B"
// emphasised, "C" a colour number then text) at (x, y) of the current form.
void Draw_Coded_Line(int x, int y, const char* text);
// Size of the page of the last message window shown (for tests and
// placing): width and height in pixels, horizontal slider on or off.
void Message_Window_Size(int* width, int* height, int* horizontal_slider);

// --- Progress window (nothing visible until Progress_Enable) --------------------

// Allows the window to be shown (off at start).
void Progress_Enable(int flag);
// Empty title and sub-title, width -1, the number of bars, every bar with
// an empty label, maximum 0 and style 0.
void Progress_Init(Progress_Descriptor* descriptor, int bars);
// Opens the window for the descriptor (counters 0, texts empty).
void Progress_Open(Progress_Descriptor* descriptor);
// Each stores its value and redraws an open window; a bar outside 0 .. 4
// is ignored.
void Progress_Set_Text(int bar, const char* text);
// Sets the maximum and the counter to 0.
void Progress_Set_Max(int bar, int maximum);
// Counter + 1 when the maximum is above 0.
void Progress_Step(int bar);
void Progress_Step_Text(int bar, const char* text);
// Sets the counter when the maximum is above 0.
void Progress_Set_Value(int bar, int value);
// Counter 0, maximum -1: the bar is drawn empty.
void Progress_Bar_Off(int bar);
// 1 while a descriptor is shown and the window is allowed.
int Progress_Is_Open();
// Removes the window and forgets the descriptor.
void Progress_Close();
// Draws the bars into the window's view area.
void Progress_Redraw();
// Counter and maximum of a bar (for tests and callers); 0 outside 0 .. 4.
int Progress_Counter(int bar);
int Progress_Maximum(int bar);

// --- Wait box --------------------------------------------------------------------

// Formats (255 characters) and shows the text in the wait box; nothing
// while messages are off.
void Wait_Box(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same, only while the box is shown.
void Wait_Box_Update(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Opens the box when it is not shown, then writes the text under it.
void Wait_Box_Show(const char* text);
// Takes the box away (when shown and messages are on).
void Wait_Box_Close();
// 1 while the box is shown.
int Wait_Box_Is_Shown();
