// The summary of a pile run's governing results in the calculation window:
// the required reinforcement (or the steel utilisation) and the
// utilisations of the external stability, each with a bar of ten marks.
//
//   Show_Pfahl_Summary, Show_Summary_Line, Show_Utilisation_Line
//   Show_Summary_Text, Show_Summary_Value           a plain line, a set value
//   Show_Utilisation_If_Set, Show_Utilisation_Value   a set utilisation
//   Show_Failed_Checks                              the failed checks as errors
#pragma once

#include <string>
#include <vector>

// Writes the summary of Pfh_Ausnutzung into the progress list.
void Show_Pfahl_Summary();
// Four blanks, then the formatted line into the progress list with kind 0
// (plain), 1 (exceeded) or 2 (satisfied); nothing when it does not fit 900
// characters.
void Show_Summary_Line(int kind, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// The line of one utilisation u: format holds one "%5.2f"; u is printed at
// most 99.9, followed by its bar; kind 1 when u - allowance - 1 rounds above
// 0.00.
void Show_Utilisation_Line(const char* format, double u, double allowance);
// A plain line (kind 0) of the text (a format without arguments).
void Show_Summary_Text(const char* format);
// A satisfied line (kind 2) with x when x rounds to a positive value at 2
// decimals; nothing otherwise. format holds one "%5.2f".
void Show_Summary_Value(const char* format, double x);
// The utilisation line of u, with the allowance or with none, when u is set:
// not negative at 2 decimals (-1 stands for not determined).
void Show_Utilisation_If_Set(const char* format, double u, double allowance);
void Show_Utilisation_Value(const char* format, double u);
// Each failed check of the pile's result list once into the window's
// message list ("Fehler und Warnungen") as an error row, without the list's
// format codes; no rows when every check held.
void Show_Failed_Checks(const std::vector<std::string>& failures);
