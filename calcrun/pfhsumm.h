// The summary of a pile run's governing results in the calculation window:
// the required reinforcement (or the steel utilisation) and the
// utilisations of the external stability, each with a bar of ten marks.
//
//   Show_Pfahl_Summary, Show_Summary_Line, Show_Utilisation_Line
#pragma once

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
