// Message output and message lists of the tool library.
//
// Every user-facing message of the engineering code leaves through
// Tool_Message on the current channel: 0 (and every other value) the
// desktop's PrintMessage, 1 standard output, 2 the current message list,
// 3 nowhere, 4 the open message window. Ten message lists collect texts
// without duplicates and show them afterwards as a box, a question, the
// message window or a framed box in the output list.
//
// A text may begin with caret codes ("^" and one character, such as "^b"
// bold) that only the message window reads; every other channel drops the
// leading pairs. A caret further in is shown as it is. Texts are cut to 500
// characters. While messages are off, every function that formats,
// collects, shows or asks returns at once.
//
//   Messages_Off / Messages_On / Messages_Are_On
//   Set_Message_Channel / Get_Message_Channel / Set_Message_Console
//   Tool_Message, Tool_Message_On_Channel, Collect_Message
//   Show_/Print_ Error, Warning, Hint _Message   "FEHLER", "WARNUNG", "HINWEIS"
//   Open_, Select_, Close_Message_List; title, symbol, counts, texts
//   Show_Message_List(_At), Ask_Message_List(_No), Offer_Message_List,
//   Write_Message_List_OLI
//   Set_Message_Window_Hooks                    where channel 4 goes
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Switches all output of this module off and on (on at start).
void Messages_Off();
void Messages_On();
bool Messages_Are_On();
// Sets the current channel (4 also resets the message window's position).
void Set_Message_Channel(int channel);
int Get_Message_Channel();
// Sets the console fallback; while set, a text on channel 0 or 4 turns the
// current channel into 1 for good and goes to standard output.
void Set_Message_Console(void* console);

// printf-style output; each returns 0. Texts are cut to 500 characters; an
// empty format sends nothing.
int Tool_Message(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Sends on channel for this one text, then sets the current channel back.
int Tool_Message_On_Channel(int channel, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Sends on channel 2 (the current message list).
int Collect_Message(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// "^bFEHLER: %s!", "^bWARNUNG: %s!", "^bHINWEIS: %s." on the given channel,
// or on the current one when channel is negative.
int Show_Error_Message(int channel, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
int Show_Warning_Message(int channel, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
int Show_Hint_Message(int channel, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// The same texts, always on the current channel.
int Print_Error_Message(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int Print_Warning_Message(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int Print_Hint_Message(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Message lists (indices 0 to 9).

// Takes the lowest free list, makes it current and returns its index; -1
// when all ten are in use (the current list stays).
int Open_Message_List();
// Makes an open list current: 0, 2 for an index outside 0 to 9, 1 for a list
// that is not open.
int Select_Message_List(int index);
// Index of the current list (it may be closed).
int Current_Message_List();
// Copies up to 199 characters: 0, 2 for an index outside 0 to 9, 1 for a
// list that is not open.
int Set_Message_List_Title(int index, const char* title);
// Title of list index; "" for a free list or a bad index.
const char* Message_List_Title(int index);
// Message-box symbol of the list shown as a box (-1 after opening: none).
void Set_Message_List_Symbol(int index, int symbol);
// Texts of the current list, of list index (0 when not open or bad index).
int Count_Message_List();
int Count_Message_List_At(int index);
// Texts list index has room for before its block grows (by 10 at a time).
int Message_List_Capacity(int index);
// Shows the current list (list index) when it is open; mode 1 standard
// output (one line per text), 4 the message window, any other a message
// box. The mode becomes the current channel and stays so.
void Show_Message_List(int mode);
void Show_Message_List_At(int index, int mode);
// Asks the current list as a yes/no box (default yes, respectively no):
// 1 for yes; 0 for no, and 0 without asking when messages are off, the list
// is not open or the channel is 1.
int Ask_Message_List();
int Ask_Message_List_No();
// Asks like Ask_Message_List (default yes) an offer the program makes on its
// own: nobody answering it (no person, no answer in the script) declines it,
// so a run nobody attends changes nothing on its own.
int Offer_Message_List();
// Writes the current list as a framed box into the output list (through
// output-list message list 4), each text in bold without its caret codes.
void Write_Message_List_OLI(FILE* oli);
// Frees an open list (title, texts) and its slot; the current index stays.
void Close_Message_List(int index);
// Text i of list index (with its line end), NULL when there is none.
const char* Message_List_Text(int index, int i);

// The message window's side of channel 4. It installs these when it exists;
// each pointer may be NULL.
struct Message_Window_Hooks {
  void (*write_line)(const char* text);  // a text sent on channel 4, caret codes kept
  void (*reset_position)();              // Set_Message_Channel(4): next line at the top
  void (*show_list)(int index);          // a list shown in mode 4
};
// Installs the hooks (NULL removes them; they survive the state reset).
// Without write_line a channel-4 text is kept under tests (see below) and
// dropped otherwise; without show_list mode 4 sends the texts on channel 4.
void Set_Message_Window_Hooks(const Message_Window_Hooks* hooks);
// Channel-4 texts kept while no window takes them (tests only).
const std::vector<std::string>& Message_Window_Lines();
