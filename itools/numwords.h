// Small text and value services of the tool library: German number words for
// counts in messages ("keiner", "einer", "zwei" ...) and full number words up
// to milliards, enumeration texts ("1, 2 und 3"), the comparison of version
// texts, the lightening or darkening of a colour in the HLS model, and a
// run-time measurement that writes to the console. All texts are code page 850.
//
// Every number-word function returns its own static buffer, which its next call
// overwrites; Number_To_Word shares one buffer for all numbers.
//
//   Number_To_Word                 count word "keiner" .. "neun", else digits
//   Number_Word_Below_20 .. _Full  the parts of a full number word
//   Number_In_Words                "Null", "Einundzwanzig", ...
//   List_Text_*, Number_List_Text  one enumeration text of at most 299 characters
//   Parse_Version_Date, Compare_Version_Dates
//   Change_RGB_Lightness           HLS lightness change of an RGB triple
//   Change_Colour_Lightness        the same for a palette colour
//   Set_Timing, Timing_Start, Timing_Stop
//   Print_To_Console, Set_Console_Output
#pragma once

// The whole enumeration text stays within this many characters.
inline constexpr int kListTextMax = 299;
// Bytes of the short text of a version: four characters and the terminator.
inline constexpr int kVersionTextSize = 5;
// Run-time clocks 0 .. kTimingClocks - 1.
inline constexpr int kTimingClocks = 100;

// Count word: 0 "keiner", 1 "einer", 2 .. 9 "zwei" .. "neun"; any other value
// as digits.
const char* Number_To_Word(int n);
// 1: "eins" with flag, "ein" without; 2 .. 19 "zwei" .. "neunzehn"; else
// "-Fehler-".
const char* Number_Word_Below_20(unsigned n, int flag);
// Tens word of n / 10 for 20 .. 99 ("zwanzig" .. "neunzig"); else "-Fehler-".
const char* Tens_Word(unsigned n);
// 1 .. 99 ("einundzwanzig"); flag as Number_Word_Below_20 for 1; "-Fehler-"
// for 0 and from 100.
const char* Number_Word_Below_100(unsigned n, int flag);
// 1 .. 1999, hundreds counted up to "neunzehnhundert"; a rest of 1 is "eins"
// with flag, else "ein". "-Fehler-" for 0 and from 2000.
const char* Number_Word_Below_2000(unsigned n, int flag);
// 1 .. 999 999 ("eintausendeins"); the empty text for 0, "-Fehler-" above.
const char* Number_Word_Below_Million(unsigned n);
// 1 .. 999 999 999 ("einemillion", "zweimillionen..."); the empty text for 0,
// "-Fehler-" above.
const char* Number_Word_Below_Milliard(unsigned n);
// Every unsigned value ("einemilliarde", "viermilliarden..."); empty for 0.
const char* Number_Word_Full(unsigned n);
// "Null" for 0, else Number_Word_Full with the first letter upper case.
const char* Number_In_Words(unsigned n);

// Empties the enumeration text and its count.
void List_Text_Clear();
// Appends text (or n as digits) and ", "; count + 1. What does not fit within
// kListTextMax characters is cut off.
void List_Text_Add(const char* text);
void List_Text_Add_Number(int n);
// After at least one entry, replaces the trailing ", " by " und "; then appends
// text (or n); count + 1. Cut off as List_Text_Add.
void List_Text_Add_Last(const char* text);
void List_Text_Add_Last_Number(int n);
// The enumeration text.
const char* List_Text();
// Clears and builds the enumeration of the n values ("1, 2 und 3"); one value
// stands alone, n of 0 (or NULL values) gives the empty text.
const char* Number_List_Text(int n, const int* values);

// Reads "%d%c%d%c%4s" behind the last blank of text (the whole text when it
// has none): first number, separator, second number, separator, up to four
// characters into short_text (kVersionTextSize bytes). Each output may be NULL;
// what is not read stays 0 and "???"; a text shorter than 3 characters gives
// 0, 0, "???".
void Parse_Version_Date(const char* text, int* first, int* second, char* short_text);
// Compares two version texts by second number, then first number (1 when a's
// is greater, -1 when smaller), then strcmp of the short texts.
int Compare_Version_Dates(const char* a, const char* b);

// Changes the lightness of (red, green, blue), each 0 .. 255, by percent in the
// HLS model, in place. Results are rounded and may exceed 255 when lightening
// strongly; a lightness of 0 or less gives black.
void Change_RGB_Lightness(int* red, int* green, int* blue, double percent);
// The palette colour made lighter or darker by percent, as
// Change_RGB_Lightness does it; the index of the nearest available colour.
int Change_Colour_Lightness(int colour, double percent);

// Non-zero switches the measurement on (with a console note), 0 off (with a
// note when it was on).
void Set_Timing(int on);
// While on, sets start clock n (0 .. 99) to the current clock; the first start
// of the process clears all start clocks.
void Timing_Start(int n);
// While on, sets stop clock n (0 .. 99) and writes the seconds since its start,
// with text when it is not NULL.
void Timing_Stop(int n, const char* text);

// While the console switch is set: printf onto standard output, flushed; the
// number of characters written. Else 0.
int Print_To_Console(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A non-NULL pointer sets the console switch (set at start), NULL clears it.
void Set_Console_Output(const void* console);
