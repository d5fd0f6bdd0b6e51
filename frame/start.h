// Start of the process for one component: the argument, the desktop's size
// and close callbacks, graphics, fonts and property sheets, the menu and
// sheet colours from the environment, the check of the desktop's
// directories with the program set-up, the input document and the frame
// title. Until the main window is built the start ends there.
//
// The one argument is the component's path without "-.INP"; the document's
// own name "X-.INP" is taken as its component X. "--help" or "-h" prints the
// usage with the environment variables and ends with status 0.
//
// Ends of the process: no argument or an unknown option (status 2 after
// the usage on standard error), a missing directory (1), a component that
// another program has open or whose lock fails (6), a document that is
// missing or cannot be read (4).
//
//   Start_Program, Check_Environment, Check_Environment_Quiet,
//   Set_Menu_Colours, On_Window_Resize, Confirm_Close_Without_Saving
//   kExitDocument, kExitAbort
#pragma once

// Status of the end for a missing or unreadable input document, and of
// Abort_With_Message.
inline constexpr int kExitDocument = 4;
inline constexpr int kExitAbort = 5;
// Status of a wrong command line, and of a component that another program
// holds (or that cannot be locked).
inline constexpr int kExitUsage = 2;
inline constexpr int kExitLocked = 6;

// The start sequence; returns 0 (every end of the program goes through the
// process end).
int Start_Program(int argc, char** argv);
// Takes the private data path and "DATA", "EXEC", "TEMP"; one missing ends
// the process with status 1 after the box "ABBRUCH". Then the start values,
// the program set-up and the help file "EINWNCHW.HLP".
void Check_Environment();
// The same check without the end and without the set-up: 1 (after the box)
// when a directory is missing, else 0.
int Check_Environment_Quiet();
// Palette, menu look and property-sheet look, five colours overridable by
// "MENUE.CI", "BUTTON.CI", "SHADOW.CI", "SUNNY.CI", "DARK.CI" (three
// integers), spacing "MENUE.SPACE" and font "MENUE.FONT".
void Set_Menu_Colours();
// Size callback: relayout, the new screen size, the running sheet returns. 0.
int On_Window_Resize(int width, int height);
// Close callback: asks whether to end without saving; 0x8000 on yes, else 0.
int Confirm_Close_Without_Saving();
