// The read-only reports of the management sheet of actions: the check
// "Überpüfung des aktuellen Zustandes" with its five checks (numbering,
// actions without load cases, load cases without action or loads,
// alternative groups, imperfections) and the overview of all load cases.
// The checks draw their findings as lines into a view area and return how
// many warnings and messages they found (hints don't count); a check that
// found nothing writes its status line.
//
//   Check_Einwirk_State_Sheet, Lastfall_Overview_Sheet      the two sheets
//   Check_Numbering, Check_Einwirkungen_Without_Lastfall,
//   Check_Lastfall_Assignment, Check_Alternative_Groups,
//   Check_Imperfektionen                                     the checks
//   Check_Einwirk_Model                                       all five and the limit
#pragma once

void Check_Einwirk_State_Sheet();
void Lastfall_Overview_Sheet();
int Check_Numbering(int area, int* y);
int Check_Einwirkungen_Without_Lastfall(int area, int* y);
int Check_Lastfall_Assignment(int area, int* y);
int Check_Alternative_Groups(int area, int* y);
int Check_Imperfektionen(int area, int* y);
// The five checks in order, then the load-case limit warning; the sum of
// their findings.
int Check_Einwirk_Model(int area, int* y);
