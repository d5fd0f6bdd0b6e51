// The desktop's tool programs started from the component: the picture
// viewer VIDARNOX, the component selection (Kelmoran), the plan editing
// (Vesplint) and the 7-Zip extractor. While the selection or the plan tool
// runs, a waiting box in the middle of the screen shows that the program
// waits for it; the selection's answer is read from "Kelmoran.tmp" in TEMP.
//
// Every tool is started with an argument vector, never through a command
// line, so paths and names reach it as they are.
//
//   ComponentSelection, Start_Picture_Viewer, Select_Component,
//   Edit_Plan, Edit_Plan_Default, Show_Picture_Sheet, Extract_Archive,
//   Desktop_Tool_Window_Open, Wait_For_Desktop_Tool
#pragma once

// The answer of the component-selection tool; one record that every
// selection overwrites.
struct ComponentSelection {
  int first;
  int second;
  int archive_flag;   // not 0: the component lies in the archive
  char name[41];      // shown to the user when a selection is reused
  char text2[41];
  char text3[41];
  char file_base[261];  // path and base name of the component's files
  char text5[41];
  char text6[41];
  char archive_path[257];
};

// Starts VIDARNOX from EXEC with the argument; while one started before
// still runs, its window is brought up instead. Without EXEC or the tool a
// message box says so.
void Start_Picture_Viewer(const char* argument);
// Runs the selection tool for the application number and waits for it;
// the answer read (the file then deleted), or NULL: the tool's window is
// already open (a message box says so), no EXEC or TEMP, or no answer file.
const ComponentSelection* Select_Component(int application_number);
// Runs the plan-editing tool with one or two arguments and waits for it to
// end; 1, or 0 when it runs already or there is no EXEC.
int Edit_Plan(const char* argument1, const char* argument2);
int Edit_Plan_Default(const char* argument1);
// Shows the picture file (width by height pixels) in a sheet titled title,
// centred on the screen, with one confirm button under it; returns when the
// button or the sheet's break ends the edit.
void Show_Picture_Sheet(const char* title, const char* picture, int width, int height);
// Extracts the files (names separated by blanks) of the archive into the
// target directory with "7za" from EXEC (process environment), its output
// in "7zprot.txt" in TEMP. 0 done; 1 the archive cannot be read; 2 the
// target cannot be written; 3 no EXEC; 4 no TEMP; 5 the extractor failed,
// could not start, or a file name is no plain file name.
int Extract_Archive(const char* archive, const char* file_names, const char* target);

// Whether the window of a desktop tool with this title (code page 850,
// compared in the Windows code page over its whole length) is open.
int Desktop_Tool_Window_Open(const char* title);
// The waiting box with text at centre x + text_x while the tool's window is
// open (after waiting up to 3 s for it to appear); the screen is put back.
void Wait_For_Desktop_Tool(const char* title, const char* text, int text_x);
