// The link to the desktop through its shared block
// "Windows_Global_Data_Storage" (2620 bytes): the component posts a request
// (save under a new designation, announce a save, create a new component)
// and polls the state word the desktop answers with; "speichern unter" of
// the main window is built on it.
//
// Block layout (32-bit little-endian integers, zero-terminated code page 850
// texts in fixed fields): 1168 owner (the frame handle; 0 free), 1172
// request code, 1176 state (0 nothing yet, 1 working, 2 done, 3 failed,
// 4 busy), 1180 integer, 1340 the component's path (256), 1596 first text
// (256), 1852 second text (256), 2108 third text (512).
//
//   Map_Global_Data_Storage, Flush_Global_Data_Storage,
//   Unmap_Global_Data_Storage, Global_Data_Storage
//   Save_Component_As, Save_As_Request, Notify_Component_Saved,
//   Request_New_Component, Request_New_Component_Unnamed
//   Set_Save_Component_Hook, Save_As_Preset
#pragma once

#include <string>

inline constexpr int kGlobalStorageSize = 2620;

// Maps the desktop's block once (prints "Can't access MapFile" or "Can't
// address MapFile" to standard output on failure and keeps no view).
void Map_Global_Data_Storage();
void Flush_Global_Data_Storage();
void Unmap_Global_Data_Storage();
// The mapped view, NULL before a successful map.
unsigned char* Global_Data_Storage();

// The save of the frame, which Save_Component_As runs after the desktop
// made the new component.
void Set_Save_Component_Hook(void (*save)());

// "speichern unter": only for components inside the desktop's tree (the
// working directory under HOME and "ROOT"); the sheet, request 1, then the
// new frame title, the save and the announcement of the save.
void Save_Component_As();
// The sheet "Speichern unter ..." and request 1 with the field's text and
// the additional text (NULL: empty). 1 when the desktop made the new
// component (the new basic name and object id are taken), else 0.
int Save_As_Request(const char* additional);
// The preset of the sheet's field: "Kopie von <basic name>", cut to its
// first 21 characters and " ..." when longer than 25, padded to 25.
std::string Save_As_Preset(const char* basic_name);
// Request 2; 1 when the desktop answered "done". Shows no messages.
int Notify_Component_Saved();
// Request 3: the desktop's answer text (a static buffer the next call
// overwrites), NULL on failure.
const char* Request_New_Component(int value, const char* text1, const char* text2, const char* text3);
const char* Request_New_Component_Unnamed(int value, const char* text1, const char* text2,
                                          const char* text3);
