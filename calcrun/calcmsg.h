// The calculation messages and the two lists of the calculation window: the
// progress list, which follows the run and overwrites its progress rows in
// place, and the message list of errors, warnings and notes. Every row that
// is written polls the keyboard: ESC and a "yes" to the question stop the
// run (the abort row goes into both lists, then Abort_Calc). Every text a
// step of the run must leave for the user is added once to the message
// collection (Add_Calc_Message), which outlives runs.
//
// Writing rows:   Show_Calc_Message, Print_Calc_Message, Show_Calc_Rows,
//                 Print_Calc_Error, Print_Calc_Progress, Print_Calc_Row
// Collection:     Add_Calc_Message, Calc_Messages, Clear_Calc_Message_List,
//                 Calc_Message_State
// Lists:          New_Calc_Texts, Reset_Calc_Texts, Activate_Calc_Texts,
//                 Change_Calc_Texts_Activity, Redraw_Calc_Texts,
//                 Deactivate_Calc_Texts, Delete_Calc_Texts, End_Calc_Autoscroll,
//                 Count_Calc_Rows, Calc_Text
// Run:            Begin_Calc_Messages, End_Calc_Messages, Set_/Calc_Protocol_Rows,
//                 Request_Calc_Abort
// Progress rows:  Show_Lk_Count, Show_Lk_Row, Show_Lk_Step, Forget_Lk_Row,
//                 Remove_Lk_Row, Show_Nachweis_Row, Show_Nachweis_Lk_Row,
//                 Show_Nachweispunkt_Row, Remove_Nachweispunkt_Row,
//                 Show_Lkom_Gen_Count
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct InfoText;
struct Lastkollektiv;

// Kinds of collected messages: 0 a "Meldung", 3 a "Fehler", any other a
// "Warnung".
inline constexpr int kCalcMeldung = 0;
inline constexpr int kCalcWarnung = 1;
inline constexpr int kCalcFehler = 3;

// Bits of Calc_Message_State.
inline constexpr int kCalcStateWarnung = 0x1;
inline constexpr int kCalcStateFehler = 0x2;
inline constexpr int kCalcStateMeldung = 0x4;

// List selector of the row writers.
inline constexpr int kCalcProgressList = 0x1;
inline constexpr int kCalcMessageList = 0x2;
inline constexpr int kCalcReplaceLast = 0x1000000;

// Characters kept of a collected message.
inline constexpr int kCalcMessageLength = 200;
// Longest row of Show_Calc_Rows.
inline constexpr int kCalcRowLength = 101;

struct Calc_Message {
  int number;        // as the caller gave it; not part of the text
  int kind;          // kCalc*
  std::string text;  // code page 850, at most kCalcMessageLength characters
};

// Writes text into the lists flags selects, in the row style of the kind
// (1 -> 2, 2 -> 3, 3 -> 4, 4 and 5 -> 0, others 1). Returns the row count of
// the last list written, 0 when the text is held back (a missing load-case
// result while the collective table is incomplete). Does not return when
// the user stops the run.
int Show_Calc_Message(int flags, int kind, const char* text);
// printf-style forms; a text that does not fit 999 characters is not shown
// (-1).
int Print_Calc_Message(int flags, int kind, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
int Print_Calc_Error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int Print_Calc_Progress(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int Print_Calc_Row(int flags, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// The text cut at every newline and every line into rows of at most 101
// characters, each shown; the replace bit holds for the first row only.
int Show_Calc_Rows(const char* text, int flags, int kind);

// Adds the formatted message once (the first 200 characters decide), sets
// the state bit of its kind and shows it: a "Meldung" in the message list,
// a "Fehler" in both lists in red, a "Warnung" in the message list in blue.
// 0 when the text was there already, else what showing it returned.
int Add_Calc_Message(int number, int kind, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
const std::vector<Calc_Message>& Calc_Messages();
void Clear_Calc_Message_List();
int Calc_Message_State();

// Both lists deleted and created empty.
void New_Calc_Texts();
// Both lists emptied; the progress list scrolls with its last row.
void Reset_Calc_Texts();
// Both lists on the top sheet in the same rectangle, with the five row styles.
int Activate_Calc_Texts(int x, int y, int width, int height);
void Change_Calc_Texts_Activity(int flags, int state);
// which: 1 progress, 2 messages, other both.
void Redraw_Calc_Texts(int which);
void Deactivate_Calc_Texts();
void Delete_Calc_Texts();
void End_Calc_Autoscroll();
int Count_Calc_Rows(int which);
// The list (1 progress, 2 messages), null when not created.
InfoText* Calc_Text(int which);

// Start of every run: removes the component's "NMSG.OLI", empties the
// message list, installs the beam engine's protocol hook, begins the
// engine's protocol with the level of the global options (the categories
// whose lines are shown; 6 at start, every category with the calculation's
// dump switched on) and clears the state bits. End: closes the engine's
// protocol and removes the hook.
void Begin_Calc_Messages(int protocol_level = 6);
void End_Calc_Messages();
// Whether the beam engine's protocol lines are shown (on at start).
void Set_Calc_Protocol_Rows(int on);
int Calc_Protocol_Rows();
// The next row written aborts the run (a cancelled fire analysis sets it).
void Request_Calc_Abort(int on);
// Whether such a request is pending.
int Calc_Abort_Request();

// Progress rows; each overwrites its own row while that row is the last.
int Show_Lk_Count(int n);
int Show_Lk_Row(int index, int verification, int collective, const char* name);
int Show_Lk_Step(int step);
void Forget_Lk_Row();
void Remove_Lk_Row();
int Show_Nachweis_Row(int verification, const char* name);
int Show_Nachweis_Lk_Row(int verification, int collective, const char* name);
// The element rows of a verification: an extreme set, a generation rule
// (which remembers how many collectives it generates, for the "von" row)
// and one of the rule's collectives.
int Show_Nachweis_Ex_Row(int verification, int set, const char* name);
int Show_Nachweis_Gen_Row(int verification, int rule, const char* name, int generated);
int Show_Gen_Lk_Row(int collective);
// Removes the "von" row when it is the last; forgets the rule's count.
void Remove_Gen_Lk_Row();
// Removes the element row when it is the last; forgets the point and "von" rows.
void Remove_Nachweis_Element_Row();
int Show_Nachweispunkt_Row(int i, int count);
// At the last point removes the row (when it is last); before it count - 1.
int Remove_Nachweispunkt_Row(int i, int count);
// The count of a load-collective generation that runs long (millions of
// cases, n collectives so far), over its own row while that is the last.
// Reads no key: an ESC waits for the next row after the generation, whose
// question may end the run (the generation itself must end whole).
int Show_Lkom_Gen_Count(int millions, int n);

// The analysis message of a load collective (with its number; 0 none) whose
// LK2INFO entry holds an error code: "Stoffgesetz musste stabilisiert
// werden." with bit 0x20000 of the analysis option word, else
// "Dehnungszustand nicht ermittelbar", into both lists. 0 without an error,
// the negative index for a collective not in the table, else the row count.
int Report_Lk_Law_Error(const Lastkollektiv* collective);
// The analysis option word (0xa0001 at start); every run sets it from the
// global options.
void Set_Calc_Analysis_Options(int word);
int Calc_Analysis_Options();

// The message list as an output-list table into f; 1 when written, 0 when
// the list is empty or the stream failed.
int Write_Calc_Messages_Oli(std::FILE* f);
