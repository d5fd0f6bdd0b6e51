// Companion programs: the tools of the desktop the program starts (editors,
// selection tools, the picture viewer) and what it asks about them.
//
// A companion is started without a shell: its arguments reach it as they
// are. Only programs that lie in the desktop's EXEC directory or in one of
// the directories VUK_SPAWN_DIRS lists (separated by ':') are started; the
// name is found without regard to case, and ".exe" may be given or left
// out. Any other program is refused (-1, and a "spawn refused" line in the
// transcript).
//
// Headless there are no windows: a companion's window counts as open while
// the companion the program started runs. The titles the program looks for
// are known with their programs:
//   "VUK - Bauteilauswahl"        Kelmoran
//   "VUK - Planbearbeitung"       Vesplint
//   "VUK - Schnittgrößenauswahl"  Tresnopa
//   "VUK - Profilmanager 2.0"     Tilvorn
//   "VUK - Profilmanager"         PROFILE
//
//   VUKSpawnv             starts a companion (waits, returns at once, or
//                         gives its process id)
//   VUKSpawnv_Output      the same with its standard output into a file
//   CheckVUKProcess       1 when a companion has ended
//   FindVUKWindow         whether a companion's window is open
//   ShowVUKProcessWindow  brings a companion's window up (nothing headless)
#pragma once

// Starts program (a program name) with the argument list argv (argv[0] the
// program, NULL at the end; texts in code page 850). Mode 0 waits for the
// program and returns its exit status; 1 returns 0 at once and 2 its process
// id. -1 when it cannot be started: a NULL program or argv, a program that
// does not exist or lies outside EXEC and VUK_SPAWN_DIRS.
int VUKSpawnv(int mode, const char* program, const char* const* argv);
// VUKSpawnv with the companion's standard output written into the file
// output (a program name; made or emptied); -1 also when it cannot be
// opened. A NULL output leaves the standard output as it is.
int VUKSpawnv_Output(int mode, const char* program, const char* const* argv, const char* output);
// 1 when the process started by VUKSpawnv has ended (or is not one of its
// companions), 0 while it runs.
int CheckVUKProcess(int pid);
// Non-zero while a window whose title starts with the first length bytes of
// title (code page 1252) is open: headless, while a companion of the
// program of that title runs. 0 for NULL, a length below 1 or an unknown
// title.
int FindVUKWindow(const char* title, int length);
// Brings the window of the process up in the mode; headless nothing is
// shown. Returns 0.
int ShowVUKProcessWindow(int pid, int mode);
