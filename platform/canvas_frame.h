// The frame window around the screen, as far as the program touches it
// beyond drawing: its small and big icon, loaded from icon files of the
// desktop's data. Headless there is no window; the icons are remembered so
// that a test can see which one the frame shows.
//
//   VUK_Data_File_Name    a name of the desktop's data to the file's path
//   Vuk_Load_Icon_File    loads an icon file, gives a handle
//   Vuk_Destroy_Icon      releases a loaded icon
//   Vuk_Set_Frame_Icon    shows a loaded icon as the small or big icon
//   Vuk_Frame_Icon, Vuk_Icon_File, Vuk_Loaded_Icon_Count   for tests
#pragma once

// Resolves a file name of the desktop's data: a name that names an existing
// file as it stands, else the file of that name in the DATA directory. The
// path (code page 850) goes into buffer of size bytes. Returns 1 when the
// file exists and its path fits, else 0 (buffer empty when size > 0).
int VUK_Data_File_Name(const char* name, char* buffer, int size);

// Loads the icon file (an .ico: reserved 0, type 1, at least one image).
// Returns a handle above 0, or 0 when the file cannot be read or is not an
// icon.
int Vuk_Load_Icon_File(const char* file);
// Releases a loaded icon; a frame icon showing it shows none afterwards.
void Vuk_Destroy_Icon(int handle);
// Shows the loaded icon (0 for none) as the frame's small (big 0) or big
// (big 1) icon.
void Vuk_Set_Frame_Icon(int big, int handle);
// The handle shown as the small or big icon; 0 for none.
int Vuk_Frame_Icon(int big);
// The file a loaded icon came from ("" for an unknown handle).
const char* Vuk_Icon_File(int handle);
// Number of icons loaded and not yet released.
int Vuk_Loaded_Icon_Count();
