// The lock of the component a program edits. Two programs on one component
// would each save their own state over the other's (the second save wins
// without a word), so the program holds an advisory lock (flock) on the file
// identifier + "-.LCK" beside the document from its start until the process
// ends. A second program finds the component locked and ends with a box
// naming it before it reads the document. The system drops the lock of a
// process that ended in any way, so a lock file left behind blocks nobody.
//
//   Lock_Component, Unlock_Component, Show_Component_Locked
#pragma once

inline constexpr int kLock_Held = 1;    // this program holds the lock
inline constexpr int kLock_Taken = 0;   // another program holds it
inline constexpr int kLock_None = -1;   // no lock file can be made (read-only folder)

// Takes the lock of the current component (Set_Component_Id) without
// waiting. kLock_Held, kLock_Taken, or kLock_None when the lock file can be
// neither created nor opened (a folder the program cannot write holds no
// document it could save either) or its file system has no locks. Taking it
// again while held is kLock_Held.
int Lock_Component();
// Gives the lock up (the file stays).
void Unlock_Component();
// The box "Das Bauteil" / identifier / "wird schon in einem anderen
// Programm bearbeitet." / "Es wird hier nicht geöffnet.".
void Show_Component_Locked();
