// Link to the desktop's profile manager, the companion program in which the
// user browses the rolled profiles and picks one. The newer manager
// "Tilvorn" (window "VUK - Profilmanager 2.0") works on the profile database
// and is used while that database is in use; otherwise the older "PROFILE"
// (window "VUK - Profilmanager") on the profile table. Both lie in EXEC.
//
// In transfer mode the manager is given the profile to show first and the
// allowed types, a wait box with an animation stays on the screen while its
// window is open, and the chosen name is read from the answer file "PROFIL"
// in TEMP (its first line), which is then deleted. An answer file left over
// from an earlier start is removed before the start, and a manager that
// cannot be started gives no answer at once.
//
//   Set_Profile_Manager_Default   profile shown first (blanks kept as "~")
//   Set_Profile_Manager_Filter    allowed profile types
//   Start_Profile_Manager         starts it; the chosen name or null
//   Get_Profile_Manager_Default, Get_Profile_Manager_Filter
//   Test_Modeller_Present         the cross-section program's modeller installed
#pragma once

// Keeps a copy of the text, every blank replaced by "~", as the default of
// the next starts; null keeps none.
void Set_Profile_Manager_Default(const char* text);
// Keeps a copy of the filter for the next starts; null keeps none.
void Set_Profile_Manager_Filter(const char* text);
// The kept default and filter; null when none is kept.
const char* Get_Profile_Manager_Default();
const char* Get_Profile_Manager_Filter();

// transfer 0: starts the older manager alone and returns null. Otherwise
// starts the manager in transfer mode, waits while its window is open and
// returns the chosen name (valid until the next call), or null: without EXEC
// or TEMP, when its window is already open (a message box says so), when it
// cannot be started, or when it leaves no name.
const char* Start_Profile_Manager(int transfer);

// 1 when EXEC's "KX-Liro\Trapzel.exe" exists, else 0; tested once per run.
int Test_Modeller_Present();
