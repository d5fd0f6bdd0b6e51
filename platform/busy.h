// The desktop's busy callback: long walks (the result tables) call it after
// every row so that a live desktop can keep its window alive. Null by
// default; Reset_All_State sets it back to null.
//
//   IsBusyFct, Call_Busy
#pragma once

// The callback; its result is not used by the callers.
extern int (*IsBusyFct)();

// Calls IsBusyFct when it is set.
void Call_Busy();
