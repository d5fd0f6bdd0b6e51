// The edition switch of the code titles: which edition of a code the output
// lists name in their titles. The pile program sets 0 at its start.
//
//   Set_Norm_Edition_Flag, Get_Norm_Edition_Flag
#pragma once

void Set_Norm_Edition_Flag(int flag);
// The switch (0 at start).
int Get_Norm_Edition_Flag();
