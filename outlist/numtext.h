// Number texts in rotating slots: the member editor builds an info line of
// several formatted numbers in one printf call; every Number_Text formats
// one number into the next 20-character slot of the caller's buffer, so the
// texts of one line stay valid together until their slots come round again.
// Without slots (no buffer, or one under 20 bytes) or when formatting fails
// the text is "****". The module also keeps the colour index of pure blue.
//
//   Set_Number_Text_Buffer, Number_Text, Get_Plot_Blue_Index
#pragma once

inline constexpr int kNumberTextSlot = 20;

// buffer of size bytes gives size / 20 slots (null: none); restarts at the
// first slot.
void Set_Number_Text_Buffer(char* buffer, int size);
const char* Number_Text(double value, int decimals);
// The colour index of (0, 0, 255), looked up on the first call.
int Get_Plot_Blue_Index();
