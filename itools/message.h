// Message output and message lists of the tool library.
//
// Every user-facing message of the engineering code leaves through
// Tool_Message on the current channel: 0 (and every other value) the
// desktop's PrintMessage, 1 standard output, 2 the current message list,
// 3 nowhere, 4 the open message window. Ten message lists collect texts
// without duplicates and show them afterwards as a box, a question, the
// message window or a framed box in the output list.
#pragma once

#include <cstdio>

// Switches all output of this module off and on (on at start).
void Messages_Off();
void Messages_On();
// Sets the current channel (4 also resets the message window's position).
void Set_Message_Channel(int channel);
int Get_Message_Channel();
// Sets the console fallback; while set, channels 0 and 4 turn into 1.
void Set_Message_Console(void* console);

// printf-style output; each returns 0. Texts are cut to 500 characters.
int Tool_Message(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int Tool_Message_On_Channel(int channel, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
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
int Open_Message_List();
int Select_Message_List(int index);
int Set_Message_List_Title(int index, const char* title);
void Set_Message_List_Symbol(int index, int symbol);
int Count_Message_List();
int Count_Message_List_At(int index);
void Show_Message_List(int mode);
void Show_Message_List_At(int index, int mode);
int Ask_Message_List();
int Ask_Message_List_No();
void Write_Message_List_OLI(FILE* oli);
void Close_Message_List(int index);
// Text i of list index (with its line end), NULL when there is none.
const char* Message_List_Text(int index, int i);
