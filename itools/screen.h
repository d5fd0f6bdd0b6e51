// Small screen and desktop services that several dialogs share: text widths,
// a rubber-band rectangle dragged with the mouse, the zoom outline between a
// sheet's start and its place, a screen rectangle saved and cleared, resetting
// a sheet button and the picture button "optische Kontrolle", the frame
// window's icon, the program's standard-I/O table for the desktop
// library, the stack of idle functions of the property sheets, the tests
// whether the cross-section program is installed and which verifications
// the tree holds by kind, and picking a profile through the profile manager.
//
//   Text_Width_Pixels, Text_Width_In_Font    width of a text in pixels
//   Drag_Rubber_Rectangle                    rectangle following the mouse
//   Save_And_Clear_Rectangle, Restore_Saved_Rectangle
//   Set_Zoom_Animation, Animate_Zoom_Rectangle
//   Reset_Button_PS                          frame, action state, face, comment
//   Edit_Popup_Sheet_At                      popup run with the cursor where it was
//   Add_Visual_Check_Button                  the button "optische Kontrolle"
//   Sign_Plus_Minus                          1 or -1
//   Set_Window_Icon                          small and big icon of the frame
//   Install_Stdio_Functions                  hands the I/O table over
//   Push/Pop/Suspend/Resume_Idle_Function, Clear_Idle_Functions,
//   Installed_Idle_Function                  idle functions of the sheets
//   Section_Program_Installed                cross-section program present
//   Kind_Class, Kind_Is_Class_1_Or_3, Kind_Is_Class_2_Or_3, Set_Kind_Class
//   Count_Kind_Collectives, Has_Kind_Collectives, Any_Active_Kind
#pragma once


// Width in pixels of the text in the current font; 0 for NULL.
int Text_Width_Pixels(const char* text);
// Width in pixels of the text in the font (selected and given back); 0 for
// NULL.
int Text_Width_In_Font(const char* text, int font);

// Lets the user drag a rectangle from (x0, y0) with the left button held,
// drawn in XOR in colour 2 while the cursor is hidden. *x1, *y1 receive the
// last mouse position read while the button was held (the first position
// read when it never was).
void Drag_Rubber_Rectangle(int x0, int y0, int* x1, int* y1);

// Runs the defined popup sheet at (x1, y1) with the cursor put where it was
// inside it the last time (offset from the corner, updated when the sheet
// closes); the release of the closing click is taken. The sheet's result.
int Edit_Popup_Sheet_At(int x1, int y1, int offset[2]);

// Remembers the rectangle, saves the screen under it and fills it with the
// desktop's background colour (which stays the current colour).
void Save_And_Clear_Rectangle(int x1, int y1, int x2, int y2);
// Puts back the screen saved by the last Save_And_Clear_Rectangle.
void Restore_Saved_Rectangle();

// Sets the zoom outline's step count and pause in milliseconds; a negative
// step count sets the start values, 10 steps and 15 ms.
void Set_Zoom_Animation(int steps, int pause);
// An outline moving from the first rectangle towards the second in steps + 1
// XOR-drawn stages, each shown for the pause and erased; the target itself
// is not drawn. Colour and drawing operation are given back.
void Animate_Zoom_Rectangle(int fx1, int fy1, int fx2, int fy2, int tx1, int ty1, int tx2, int ty2);

// Draws the sheet button's frame anew and makes it show no pressed state;
// coloured non-zero takes what is drawn on the button now as its face; a
// comment (NULL: none) becomes its hint.
void Reset_Button_PS(int button, int coloured, const char* comment);
// Adds to the sheet being built the picture button "optische Kontrolle" at
// (x, y) with the id (an eye of 35 x 20 pixels). Returns the button, -1
// without a sheet.
int Add_Visual_Check_Button(int x, int y, int id);

// 1 for x of 0 or more, -1 otherwise.
int Sign_Plus_Minus(double x);

// Loads the icon file of the desktop's data and shows it as the frame's
// small and big icon, releasing the icon loaded before. 1 on success; 0 for
// NULL, a name that does not resolve or a file that is not an icon (the
// frame keeps what it shows).
int Set_Window_Icon(const char* name);

// Hands the program's table of 18 standard I/O functions to the desktop
// library, so that its file operations run on the program's streams.
void Install_Stdio_Functions();

// An idle function: the property sheets call the installed one now and then
// while they wait for input (installed with Set_CallSometimesFunc_to_PS).
typedef void (*Idle_Function)();
// Pushes the function, enables the idle calls and installs it.
void Push_Idle_Function(Idle_Function fn);
// Drops the top entry (none left: nothing dropped), enables the idle calls
// and installs the new top, or none.
void Pop_Idle_Function();
// Installs none; the stack stays.
void Suspend_Idle_Function();
// Enables the idle calls and installs the top (none for an empty stack).
void Resume_Idle_Function();
// Empties the stack and installs none.
void Clear_Idle_Functions();
// The function installed for the sheets; NULL for none.
Idle_Function Installed_Idle_Function();
// Number of functions on the stack.
int Idle_Function_Count();

// 1 when the cross-section program (EXEC\KX-LIRO\L.exe) exists, else 0;
// tested on the first call only.
int Section_Program_Installed();


// Class of a verification kind: the registered one, else the built-in one
// (0: 1, 31, 41, 121, 221; 1: 7, 37, 47, 125, 212, 213, 225; 2: 71, 81, 124,
// 224; 3: 72, 82; 4: every other kind).
int Kind_Class(int kind);
// 1 when the kind's class is 1 or 3, else 0.
int Kind_Is_Class_1_Or_3(int kind);
// 1 when the kind's class is 2 or 3, else 0.
int Kind_Is_Class_2_Or_3(int kind);
// Registers the class of the kind, replacing one registered before.
void Set_Kind_Class(int kind, int cls);

