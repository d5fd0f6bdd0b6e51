// The notation list and the references of a calculation report.
//
// While a report is written, its writer registers each symbol it uses once
// with its meaning, and each cited standard or publication once; a cited
// text gets its number in order of first use and is cited as "[n]". At the
// end of a chapter the notation is printed as filled lines ("N - Normalkraft
// ...") or as a two-column list, and the references as a numbered block
// under "Literatur und Normen:". Both lists are process-wide and outlive the
// file they were registered for until they are cleared.
//
//   Oli_Clear_Notation, Oli_Add_Notation, Oli_Add_Notation_Fmt,
//   Oli_Add_Notation_Ref, Oli_Add_Notation_Ref_Fmt   the notation list
//   Oli_Notation_Count, Oli_Notation_Mark, Oli_Notation_Restore,
//   Oli_Notation_Drop                                 entries of a writer
//   Oli_Print_Notation, Oli_Print_Notation_Table      printing it
//   Oli_Clear_References, Oli_Add_Reference, Oli_Print_References
#pragma once

#include <cstdio>

// Most entries of the notation list and most references.
inline constexpr int kOliNotationMax = 75;
inline constexpr int kOliReferencesMax = 20;

// Empties the notation list.
void Oli_Clear_Notation();
// Registers symbol (cut to 25 characters) with its meaning (cut to 200). The
// entry text is "%s╬r - %s╬r" of symbol and meaning, used as a printf format
// for the further arguments (cut to 235 characters). Returns the entry
// text's length; 0 when the symbol is listed already or the list is full.
int Oli_Add_Notation(const char* symbol, const char* meaning, ...);
// The symbol is symbol_fmt formatted with argument; then Oli_Add_Notation
// with the same argument.
int Oli_Add_Notation_Fmt(const char* symbol_fmt, const char* meaning, int argument);
// Registers reference as by Oli_Add_Reference (number n) and the symbol with
// the meaning meaning_fmt filled with n (e.g. "... [%d]"); the reference is
// the argument of the entry text.
int Oli_Add_Notation_Ref(const char* symbol, const char* meaning_fmt, const char* reference);
// As Oli_Add_Notation_Ref with the symbol formatted with a; a and the
// reference are the arguments of the entry text.
int Oli_Add_Notation_Ref_Fmt(const char* symbol_fmt, const char* meaning_fmt, int a,
                             const char* reference);
// Number of entries.
int Oli_Notation_Count();
// Keeps the number of entries, and later drops the entries added since.
void Oli_Notation_Mark();
void Oli_Notation_Restore();
// Drops the last n entries (not below none).
void Oli_Notation_Drop(int n);
// The notation as filled lines, as wide as the text area right of the left
// margin. With the notation switch off only a move of +0.19 cm.
void Oli_Print_Notation(FILE* file);
// The notation as two columns, symbol and meaning (column font 3).
void Oli_Print_Notation_Table(FILE* file);

// Empties the references.
void Oli_Clear_References();
// The number of text (cut to 200 characters): the number it has when it is
// registered already, else the next one; 0 for NULL or when 20 are
// registered.
int Oli_Add_Reference(const char* text);
// The block "Literatur und Normen:" with "  [n] text" per reference; nothing
// without references or while the references switch is off.
void Oli_Print_References(FILE* file);
