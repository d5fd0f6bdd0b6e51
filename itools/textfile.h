// Readers for the program's own text files (exchange blocks, parameter
// records, definition files, result trees) and the string functions beside
// them. The readers work on an open stream and never allocate; they report
// nothing but their results (no message on a read error). Quoted names and
// texts stand between « and » (bytes 0xAE and 0xAF of code page 850).
//
// Lines:      Read_Line, Read_Text_Line, Skip_Line, Find_Keyword_Line,
//             Seek_Keyword_Value
// Numbers:    Read_Double_Line, Read_Int_Line, Read_Int_Line_Of_Words,
//             Read_Whole_Int, Read_Doubles, Read_Ints,
//             Read_Finite_Double, Read_Finite_Float, Read_Finite_Doubles,
//             Read_Finite_Floats, Parse_Finite_Double,
//             All_Finite, Clear_Refused_Number, Refused_Number_Position,
//             Note_Non_Finite_Word, Note_Word_Read_As_None
// Quoted:     Skip_Blanks, Read_Quoted_Name, Read_Quoted_Text,
//             Write_Quoted_String, Read_Delimited_String,
//             Write_Delimited_String
// Strings:    Trim_String, Copy_String_Fixed, Trim_Blanks_Static,
//             Pad_Text_Static, Text_Length_Trimmed, Trim_Trailing_Blanks
// Output:     Print_To_File, Replace_In_File
#pragma once

#include <cmath>
#include <cstdio>

// Buffer sizes the quoted readers rely on.
inline constexpr int kQuotedNameSize = 100;
inline constexpr int kQuotedTextSize = 256;

// --- Lines ------------------------------------------------------------------

// Reads the rest of the line into buf (at most size - 1 characters, the rest
// of the line read away, the line end not stored). Returns the characters
// stored plus 1 (so 1 for an empty line and at end of file); -1 for a NULL
// buf or a size below 1; a NULL stream stores the empty text and returns 1.
int Read_Line(FILE* f, char* buf, int size);
// fgets with one trailing line end cut. Returns buf; NULL at end of file or
// for a NULL buf, a size below 1 or a NULL stream.
char* Read_Text_Line(char* buf, int size, FILE* f);
// Reads away the rest of the current line and its line end.
void Skip_Line(FILE* f);
// Reads lines (from the start when from_start is set) until one begins with
// keyword (compared over at most 100 characters). 1 when found, the stream
// behind that line; 0 at end of file or for a NULL or empty keyword.
int Find_Keyword_Line(FILE* f, const char* keyword, int from_start);
// Rewinds and looks for a line beginning with keyword; with value set, reads
// the integer right behind the keyword into it when there is one. 1 when the
// line was found, else 0.
int Seek_Keyword_Value(const char* keyword, FILE* f, int* value);

// --- Numbers ----------------------------------------------------------------

// Reads one line and parses up to n numbers separated by white space,
// stopping at the first word that is not one (or not a finite one, as
// Read_Finite_Double); the values not parsed become 0. A word where the
// parsing stopped that reads as a number not finite is noted as
// Read_Finite_Double notes one.
// 1 when a line was read (also for n of 0 or less), 0 at end of file or for a
// NULL stream. Read_Int_Line reads integers as "%i" does (0x1A is 26, 010 8).
int Read_Double_Line(FILE* f, double* values, int n);
int Read_Int_Line(FILE* f, int* values, int n);
// Read_Int_Line for a record whose line is shorter in older documents: the
// integers missing at the line's end read as 0 (1), but a word where one
// stands ("abc", "1e999", "1.5") is noted behind it as Read_Finite_Double
// notes a number it refuses, and gives -1. 0 as Read_Int_Line.
int Read_Int_Line_Of_Words(FILE* f, int* values, int n);
// fscanf's " %d" for a word that must be an integer whole: "1e999" or "1.5"
// read nothing and are noted behind the word as above; a number that is
// not finite is noted as Note_Non_Finite_Word notes it. 1 when stored.
int Read_Whole_Int(FILE* f, int* value);
// Reads up to n numbers across line ends, stopping at the first that is no
// finite number; the values not read become 0.
// Returns how many were read; 0 for a NULL stream or array or n below 1.
int Read_Doubles(FILE* f, double* values, int n);
int Read_Ints(FILE* f, int* values, int n);
// Reads one number as fscanf's " %lf" does and stores it only when it is
// finite: "inf", "nan" and "1e999" (beyond the doubles) are no value of any
// record. 1 when stored; 0 otherwise, the stream then behind what was read.
int Read_Finite_Double(FILE* f, double* value);
// The same for a float: a number beyond the floats ("1e39") is not finite
// either and noted as such.
int Read_Finite_Float(FILE* f, float* value);
// strtod for finite numbers: a text that is none, or one that is not
// finite, reads nothing (*end == p) and gives 0.
double Parse_Finite_Double(const char* p, char** end);
// Read_Finite_Double (Read_Finite_Float) for each value in turn, stopping
// at the first that fails. 1 when all were read, else 0.
template <typename... Values>
int Read_Finite_Doubles(FILE* f, Values*... values) {
  return (... && Read_Finite_Double(f, values)) ? 1 : 0;
}
template <typename... Values>
int Read_Finite_Floats(FILE* f, Values*... values) {
  return (... && Read_Finite_Float(f, values)) ? 1 : 0;
}
// Read_Finite_Double notes the last number it refused for not being finite,
// so that a reader which takes a failed record as absent and reads on
// cannot let such a number pass unseen. Clear_Refused_Number forgets it;
// Refused_Number_Position answers the stream position behind it when it
// was read from f, else -1.
void Clear_Refused_Number();
long Refused_Number_Position(const FILE* f);
// For a reader whose scanf of an integer failed: when the word at the
// stream's position reads as a number that is not finite ("inf", "nan"),
// it is noted as Read_Finite_Double notes one. The stream stays where it
// was. 1 when noted.
int Note_Non_Finite_Word(FILE* f);
// The same for any word: for a reader whose scanf of a number failed where
// a number must stand ("abc"), the word is noted behind it as a number
// refused. The stream stays where it was. 1 when a word was there (0 at
// the end of the file).
int Note_Word_Read_As_None(FILE* f);
// Whether every value is finite: the check behind a scanf of several
// numbers, which takes "inf", "nan" and "1e999" for numbers.
template <typename... Values>
bool All_Finite(Values... values) {
  return (... && std::isfinite(values));
}

// --- Quoted and delimited strings -------------------------------------------

// Reads and returns the first character that is not a blank, tab or line
// end (EOF at the end or for a NULL stream).
int Skip_Blanks(FILE* f);
// Skips blanks, tabs and line ends; after « reads up to » into buf of
// kQuotedNameSize and returns the length. Without » in 100 characters the
// first 99 are kept, the hundredth is dropped and the rest stays unread.
// Another character (consumed) or the end of the file: buf empty, 0.
int Read_Quoted_Name(FILE* f, char* buf);
// The same for texts of at most 255 characters into buf of kQuotedTextSize;
// -1 when no « follows (the character is consumed).
int Read_Quoted_Text(FILE* f, char* buf);
// Writes "«%s»" (NULL as the empty text). 0, or 1 for a NULL stream or a
// failed write.
int Write_Quoted_String(FILE* f, const char* text);
// Reads the next non-blank character; when it is `open`, reads up to `close`
// or end of file, storing at most size - 1 characters and reading the rest
// away, and returns the number stored. Another character: buf empty, 0.
// -1 for a NULL stream or buf or a size below 1.
int Read_Delimited_String(FILE* f, char* buf, int size, int open, int close);
// Writes open, text and close. 0, or 1 for a NULL stream or a failed write.
int Write_Delimited_String(FILE* f, const char* text, int open, int close);

// --- Trimming, filling and copying ------------------------------------------

// In place: flag 2 removes trailing, flag 1 leading white space (isspace).
// Returns the new length; 0 for NULL or the empty text.
int Trim_String(char* text, int flags);
// Copies at most size - 1 characters of src (NULL: empty), trims as
// Trim_String with flags 1 and 2, and with flag 4 pads with blanks to exactly
// size - 1 characters. Returns the length; 0 for a NULL buf or size below 1.
int Copy_String_Fixed(const char* src, char* buf, int size, int flags);
// A copy (at most 511 characters) without leading and trailing blanks, in a
// static buffer that the next call overwrites.
char* Trim_Blanks_Static(const char* text);
// The first min(length, 511) characters of text padded with blanks to that
// many, in a static buffer that the next call overwrites.
char* Pad_Text_Static(const char* text, int length);
// The length of text without trailing blanks (0 for NULL).
int Text_Length_Trimmed(const char* text);
// Going back from the end, passes over line ends and cuts blanks until
// another character comes; returns its index, -1 when there is none. A line
// end stays when no blank stands before it.
int Trim_Trailing_Blanks(char* text);

// --- Output -----------------------------------------------------------------

// printf into the stream (three-digit exponents); nothing and 0 for a NULL
// stream, else the characters written (negative on failure).
int Print_To_File(FILE* f, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Replaces every occurrence of pattern in the file by replacement, line by
// line, through a new file "_" + the file's name in the same directory that
// then takes the old name. Returns the number of replacements; 0 when the
// file cannot be read, the pattern is empty or the new file cannot be
// written (the file then stays unchanged).
int Replace_In_File(const char* name, const char* pattern, const char* replacement);
