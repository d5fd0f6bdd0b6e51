// The lock of the component a program edits. Two programs on one component
// would each save their own state over the other's (the second save wins
// without a word), so the program holds an advisory lock (flock) on the file
// identifier + "-.LCK" beside the document, and on the document itself, from
// its start until the process ends. A second program finds the component
// locked and ends with a box naming it before it reads the document. A lock
// that fails (a file system without a lock service answers ENOLCK) would
// keep nobody out: the program says so and ends the same way. The
// system drops the locks of a process that ended in any way, so a lock file
// left behind blocks nobody.
//
// Lock files get deleted by hand: after taking a lock the program checks that
// the file it locked is still the one under that name (else it locks the new
// one), and the lock on the document holds even while the lock file is gone.
// A save renames a new document into place; the lock moves to the new file
// with it (Lock_Document_Written, Keep_Document_Lock). A save replaces only
// the document this program read or saved last (Expected_Document), locked
// or not: a new component has no document to lock yet, and a save never
// replaces one that another program made after the lock file was removed;
// nor one put in the document's place after the start, nor one whose bytes
// were copied over it in place (Document_Appeared: the inode, the size, the
// time and a checksum of what was read). A link
// under the lock file's name is removed, never followed. At an orderly end the
// lock file is removed while it is still locked.
//
//   Lock_Component, Unlock_Component, Document_Appeared, Show_Document_Appeared,
//   Expected_Document, Remove_Component_Lock,
//   Show_Component_Locked, Show_Component_Lock_Failed, Lock_Document_Written,
//   Keep_Document_Lock, Remove_Stale_Temp_Files, Set_Component_Lock_Fault
#pragma once

#include <cstdio>

#include "platform/vukpath.h"

inline constexpr int kLock_Held = 1;    // this program holds the lock
inline constexpr int kLock_Taken = 0;   // another program holds it
inline constexpr int kLock_None = -1;   // no lock file can be made (read-only folder)
inline constexpr int kLock_Failed = -2; // flock fails: the lock would keep nobody out

// Takes the lock of the current component (Set_Component_Id) without
// waiting: the lock file, then the document when it exists. kLock_Held,
// kLock_Taken when another program holds either, or kLock_None when the lock
// file can be neither created nor opened (a folder the program cannot write
// holds no document it could save either), or kLock_Failed when flock
// answers anything but "held by another" on either (the reason for
// Show_Component_Lock_Failed). Taking it again while held is kLock_Held.
// Held, the lock file is removed at the process end (VUK_At_Exit). Held or
// None, the document as it lies now is what a save may replace.
int Lock_Component();
// Gives the lock up (the file stays).
void Unlock_Component();
// True when a document stands under the document's name that this program
// neither read nor saved: another program made it after the lock file was
// removed (a new component), put it in the place of the one read, or
// copied other bytes over it (another size, time or checksum); a save would
// replace it unseen. A document removed is no such one: a save writes it
// anew. False before Lock_Component.
bool Document_Appeared();
// What a save of the document may replace (Vuk_Write_File_Expecting): the
// document as read or saved last, or nothing for a new component. Null
// before Lock_Component (or after Unlock_Component): then nothing is
// checked.
Vuk_File_Id* Expected_Document();
// The box "Das Eingabedokument" / its name / "wurde nach dem Start von einem
// anderen Programm angelegt." (a new component; "ersetzt." when one was
// read or saved) / "Es wird nicht überschrieben.".
void Show_Document_Appeared();
// Removes the lock file when it is still the one this program locked, then
// gives the lock up. Nothing when the lock is not held.
void Remove_Component_Lock();
// The box "Das Bauteil" / identifier / "wird schon in einem anderen
// Programm bearbeitet." / "Es wird hier nicht geöffnet.".
void Show_Component_Locked();
// The box "Das Bauteil" / identifier / "kann nicht gesperrt werden:
// <reason>." / "Es wird hier nicht geöffnet." after kLock_Failed.
void Show_Component_Lock_Failed();
// Called by the writer of the document with the new file still open beside
// it: locks that file, so that the lock is already on it when it is renamed
// over the document. Nothing while the component is not locked.
void Lock_Document_Written(FILE* f);
// After the save: written, the lock taken by Lock_Document_Written replaces
// the one on the old document, and that file is the one a save expects from
// then on; not written, it is dropped.
void Keep_Document_Lock(bool written);
// With the lock held: removes the hidden temporary files that a save of the
// component's files left beside them when its process was killed
// (".<name><suffix>.XXXXXX" for the document, its copies and backups, the
// pile's list, the result file and the detail points' lists); no other
// program writes them while the lock is held. The count removed.
int Remove_Stale_Temp_Files();

// Tests: flock answers `error` (ENOLCK: a file system whose locks fail)
// from now on; 0 ends it, as Reset_All_State does.
void Set_Component_Lock_Fault(int error);
