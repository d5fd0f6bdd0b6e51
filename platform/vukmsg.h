// Message boxes of the desktop, as a model. A box is built line by line
// (Init_Message, Fill_Message, title, symbol) and then drawn, shown or asked.
// Every box goes to the transcript with its lines; under tests the boxes are
// also kept for inspection. With a person at the live window a box is drawn
// as a modal sheet with its buttons and waits for the person's click or key
// (OK; a question ja / nein). Otherwise questions take their answer from a
// queue that tests and the scripted user fill; with nobody to answer a
// question takes its default. The transcript says which answered (Benutzer,
// Skript, Vorgabe). Outside tests each box is also printed to standard
// error, so a user running headless sees it.
//
//   Init_Message / Fill_Message / Set_Message_Title / Set_Message_Symbol
//   Set_Message_Position / Set_Message_Font
//   Draw_Message     shows the box and returns when it is closed
//   Show_Message     shows the box and returns at once (stays until Quit)
//   Quit_Message     takes a shown box away
//   Answer_is_Yes    asks the built box as a yes/no question
//   Set_Message_Default_Stands  a question a script may leave to its default
//   Set_Message_Unanswered      a question nobody answers takes a given answer
//   PrintMessage     a box with one printf-style text
#pragma once

#include <string>
#include <vector>

// Starts a new box: no lines, no title, no symbol.
void Init_Message();
// Adds one line (printf-style, code page 850) to the box being built.
void Fill_Message(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Sets the box's title.
void Set_Message_Title(const char* title);
// Sets the box's symbol and its placement values as the caller passes them.
void Set_Message_Symbol(int symbol, int a, int b, int c);
// Places the box with its top-left corner at (x, y) on the screen (without
// it the desktop centres the box).
void Set_Message_Position(int x, int y);
// Sets the font code of the box's lines.
void Set_Message_Font(int font);
// Shows the box and waits until the user closes it. Returns 0.
int Draw_Message();
// Shows the box and returns at once; it stays until Quit_Message.
int Show_Message();
// Takes away the box that Show_Message left on screen.
void Quit_Message();
// Asks the box as a question; default_yes non-zero makes yes the default.
// Returns 1 for yes, 0 for no.
int Answer_is_Yes(int default_yes);
// Marks the box being built as a question whose default may stand: a script
// that has no answer for it lets it take its default (the transcript says
// so) instead of failing. Offers the program makes on its own, such as the
// repetition of a calculation, are asked so.
void Set_Message_Default_Stands();
// Marks the box being built as a question that may go unanswered, like
// Set_Message_Default_Stands, but with nobody to answer it (no person, no
// queued answer, none in the script) it takes the given answer (1 yes, 0
// no) instead of its default; a person still sees the default button.
void Set_Message_Unanswered(int yes);
// Shows a box with one text (printf-style; "\n" breaks lines) and waits.
void PrintMessage(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// --- For tests and the scripted user ---------------------------------------

// One box as the user saw it.
struct Shown_Message_Box {
  std::string kind;                // "box", "shown", "question", "print"
  std::string title;               // code page 850
  std::vector<std::string> lines;  // code page 850
  int symbol = -1;
  int x = -1, y = -1;  // the position set, -1 centred
  int font = -1;       // the font set, -1 the desktop's
  int answer = -1;                 // questions: 1 yes, 0 no
  bool answer_was_default = false;
  bool default_stands = false;      // Set_Message_Default_Stands
  int unanswered = -1;              // Set_Message_Unanswered: the answer nobody gives, -1 the default
  bool answered_by_person = false;  // at the live window, else from the queue or default
};

// Queues the answer of the next question (1 yes, 0 no).
void Queue_Message_Answer(int yes);
// The boxes shown since the last reset (kept under tests only).
const std::vector<Shown_Message_Box>& Shown_Message_Boxes();
// The lines of the question being asked while Answer_is_Yes waits for its
// answer; empty otherwise.
std::vector<std::string> Asked_Question_Lines();
// True while Answer_is_Yes waits for the answer of a question whose default
// may stand (Set_Message_Default_Stands).
bool Asked_Question_Default_Stands();
// True while a box of Show_Message stays on screen.
bool Message_Is_Shown();
