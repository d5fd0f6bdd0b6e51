/*
 * Lets the component ask the desktop for work through a mapped block of shared memory. Each
 * request runs through Post, which maps the block if needed, claims the owner word, writes the
 * arguments and then the request code, and polls the state word until an answer or the time limit;
 * the owner word then goes back to 0. Save_Component_As chains the name sheet, the save request,
 * the frame's own save and the notice of it. The view, the save hook, the sheet's position and the
 * answer buffer live in g_mem, which a state reset unmaps and clears.
 */
#include "vuklib/globalmem.h"

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "itools/textfile.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/filemap.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

constexpr int kOwner = 1168, kRequest = 1172, kState = 1176, kValue = 1180;
constexpr int kPath = 1340, kText1 = 1596, kText2 = 1852, kText3 = 2108;
// The text fields adjoin: 1340 + 256 = 1596, 1596 + 256 = 1852, 1852 + 256 = 2108 and 2108 + 512 =
// 2620, which is kGlobalStorageSize. A larger size here would let Put_Text clear the start of the
// next field.
constexpr int kPathSize = 256, kText1Size = 256, kText2Size = 256, kText3Size = 512;
constexpr int kNoAnswerMs = 3000;
constexpr int kFieldLength = 25;
constexpr int kIdConfirm = 1, kGlobalmemIdCancel = 2;

enum Request { kSaveAs = 1, kSaved = 2, kNewComponent = 3 };

struct GlobalMemState {
  unsigned char* view = nullptr;
  void (*save)() = nullptr;
  bool centre_set = false;
  int centre_x = 200, centre_y = 150;
  char answer[kPathSize] = {};
  int tick = 0;
};
GlobalMemState g_mem;
// The view is unmapped before the defaults replace its pointer; the other order would lose the
// address. The reset also drops the save hook.
const int kGlobalmemRegistered = Register_State_Reset([] {
  if (g_mem.view) UnmapViewOfFile(g_mem.view);
  g_mem = GlobalMemState{};
});

int32_t Get_Int(int offset) {
  int32_t v;
  std::memcpy(&v, g_mem.view + offset, sizeof v);
  return v;
}
void Put_Int(int offset, int32_t v) { std::memcpy(g_mem.view + offset, &v, sizeof v); }
// Texts longer than their field are cut to it.
void Put_Text(int offset, int size, const char* text) {
  // Clearing the whole field first removes what an earlier request left behind, and as at most
  // size - 1 characters are copied, the last byte stays zero as terminator. A null text leaves the
  // field empty.
  std::memset(g_mem.view + offset, 0, size);
  if (text) std::strncpy(reinterpret_cast<char*>(g_mem.view + offset), text, size - 1);
}

void Box(const char* title, const char* const* lines) {
  Init_Message();
  Set_Message_Title(title);
  for (; *lines; ++lines) Fill_Message("%s", *lines);
  Draw_Message();
}

void Show_Later(const char* title) {
  const char* lines[] = {"Bitte versuchen Sie es später nochmal.", nullptr};
  Box(title, lines);
}

// Posts a request and polls the answer; 2 done, else the failing state
// (-1 no link, -2 block taken, 0 no answer). Messages unless quiet.
int Post(int request, int value, const char* t1, const char* t2, const char* t3, bool quiet,
         void (*working)(), bool unnamed = false) {
  const int handle = VUKFrameHandle();
  Map_Global_Data_Storage();
  if (!g_mem.view) {
    if (!quiet) {
      const char* lines[] = {"Die für die Aktion erforderliche Kommunikation",
                             "zum VUK-System kann nicht aufgebaut werden.",
                             "Bitte versuchen Sie es später nochmal.", nullptr};
      Box("Kommunikationsfehler", lines);
    }
    return -1;
  }
  // A nonzero owner means the block is claimed. Leaving here, before the first write, keeps the
  // other request's fields intact.
  if (Get_Int(kOwner) != 0) {
    if (!quiet) Show_Later("VUK ist gerade beschäftigt");
    return -2;
  }
  Put_Int(kOwner, handle);
  const char* root = CurOb_Rootpath();
  // A new component without a name of its own goes under "????"; its texts
  // are posted all the same.
  const char* ident = request == kNewComponent && unnamed ? "????" : CurOb_Identification();
  char path[2 * kPathSize];
  std::snprintf(path, sizeof path, "%s\\%s", root ? root : "", ident ? ident : "");
  Put_Text(kPath, kPathSize, path);
  if (request == kSaveAs) {
    Put_Text(kText1, kText1Size, t1);
    Put_Text(kText2, kText2Size, t2 ? t2 : "");
  } else if (request == kNewComponent) {
    Put_Int(kValue, value);
    Put_Text(kText1, kText1Size, t1);
    Put_Text(kText2, kText2Size, t2);
    Put_Text(kText3, kText3Size, t3);
  }
  // The request code goes in after the path, texts and integer, so that a desktop that sees the
  // code finds its arguments in place.
  Put_Int(kRequest, request);
  Flush_Global_Data_Storage();
  const int64_t start = VUK_Clock_Ms();
  int result = 0;
  for (;;) {
    const int state = Get_Int(kState);
    if (state == 0) {
      // The limit of 3000 ms is checked only while the state is 0, so work reported with state 1
      // may take longer. On expiry result stays 0.
      if (VUK_Clock_Ms() - start > kNoAnswerMs) {
        if (!quiet) Show_Later("VUK reagiert nicht");
        break;
      }
      // A short pause instead of spinning; the desktop answers within 3 s.
      VUKSleep(10);
    } else if (state == 1) {
      if (working) working();
      VUKSleep(request == kSaveAs ? 200 : request == kSaved ? 50 : 100);
    } else if (state == 2) {
      result = 2;
      break;
    } else if (state == 3) {
      if (!quiet) {
        const char* lines[] = {"Der Versuch, ein neues VUK-Bauteil anzulegen,", "ist fehlgeschlagen.",
                               nullptr};
        Box("Fehler", lines);
      }
      result = 3;
      break;
    } else if (state == 4) {
      if (!quiet) Show_Later("VUK ist gerade beschäftigt");
      result = 4;
      break;
    } else {
      VUKSleep(10);
    }
  }
  // The four breaks above lead here, so the owner word is freed after success, failure and timeout
  // alike. The request code stays in the block.
  Put_Int(kOwner, 0);
  Flush_Global_Data_Storage();
  return result;
}

// The sheet's progress text while the desktop works.
int g_sheet_x = 0, g_sheet_y = 0;
void Draw_Working() {
  // The area is painted over before the text is drawn again, because tick flips between 0 and 1
  // and moves the text by one pixel.
  Draw_Funny_Area_to_PS(1, g_sheet_x + 2, g_sheet_y + 112, g_sheet_x + 240, g_sheet_y + 132, 0);
  Draw_Funny_Text_to_PS(g_sheet_x + 35 + g_mem.tick, g_sheet_y + 127, "VUK legt ein neues Bauteil an", 4096, 2);
  g_mem.tick ^= 1;
}

const char* New_Component(int value, const char* t1, const char* t2, const char* t3, bool named) {
  if (Post(kNewComponent, value, t1 ? t1 : "", t2, t3, false, nullptr, !named) != 2) return nullptr;
  // The desktop answers in the path field, where Post had put the request's own path. The copy
  // keeps the caller's pointer independent of the mapped view, and the last byte is forced to zero
  // in case the answer fills the field.
  std::memcpy(g_mem.answer, g_mem.view + kPath, kPathSize);
  g_mem.answer[kPathSize - 1] = '\0';
  return g_mem.answer;
}

}  // namespace

void Map_Global_Data_Storage() {
  (void)kGlobalmemRegistered;
  // An existing view is kept, so Post can call this before each request. After a failure the view
  // stays null and the next call tries again.
  if (g_mem.view) return;
  VUK_HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, 0, "Windows_Global_Data_Storage");
  if (!mapping) {
    std::printf("Can't access MapFile\n");
    return;
  }
  g_mem.view = static_cast<unsigned char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  if (!g_mem.view) std::printf("Can't address MapFile\n");
}

void Flush_Global_Data_Storage() {
  if (g_mem.view) FlushViewOfFile(g_mem.view, kGlobalStorageSize);
}

void Unmap_Global_Data_Storage() {
  if (g_mem.view) UnmapViewOfFile(g_mem.view);
  g_mem.view = nullptr;
}

unsigned char* Global_Data_Storage() { return g_mem.view; }

void Set_Save_Component_Hook(void (*save)()) { g_mem.save = save; }

std::string Save_As_Preset(const char* basic_name) {
  std::string preset = std::string("Kopie von ") + (basic_name ? basic_name : "");
  // "Kopie von " takes 10 characters; with the 20 of "Pfahlgruendung_Nord1" that makes 30, so 21
  // are kept and the four of " ..." bring it to exactly 25.
  if (preset.size() > static_cast<size_t>(kFieldLength)) preset = preset.substr(0, 21) + " ...";
  preset.resize(kFieldLength, ' ');
  return preset;
}

int Save_As_Request(const char* additional) {
  if (!g_mem.centre_set) {
    g_mem.centre_set = true;
    g_mem.centre_x = 200;
    g_mem.centre_y = 150;
  }
  int x1 = g_mem.centre_x - 122, y1 = g_mem.centre_y - 71;
  int x2 = g_mem.centre_x + 122, y2 = g_mem.centre_y + 70;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  g_sheet_x = x1;
  g_sheet_y = y1;
  char field[kFieldLength + 1];
  std::snprintf(field, sizeof field, "%s", Save_As_Preset(CurOb_Basicname()).c_str());
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Speichern unter ...", 4, 1);
  Draw_Funny_Text_to_PS(x1 + 16, y1 + 59, "VUK-Bauteil-Bezeichnung:", 4096, 2);
  Add_Text_to_PS(x1 + 16, y1 + 72, 0, 1, field, kFieldLength, kFieldLength);
  const int cancel = Add_Single_Button_to_PS(x1 + 13, y1 + 113, kGlobalmemIdCancel, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  const int confirm = Add_Single_Button_to_PS(x1 + 206, y1 + 113, kIdConfirm, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Activate_Prop_Sheet();
  Move_Mouse_Cursor_to_Button_of_PS(cancel);
  int id = 0;
  while (id != kIdConfirm && id != kGlobalmemIdCancel) id = Edit_Prop_Sheet();
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  g_mem.centre_x += dx;
  g_mem.centre_y += dy;
  int result = 0;
  if (id == kIdConfirm) {
    Draw_Funny_Text_to_PS(x1 + 85, y1 + 127, "Moment bitte", 4096, 2);
    Change_Activity_PS(cancel, -1);
    Change_Activity_PS(confirm, -1);
    if (Post(kSaveAs, 0, field, additional, nullptr, false, Draw_Working) == 2) {
      // The block gets the field with its padding blanks, while the component takes a trimmed copy
      // as its name. Name and id are both set before the file is updated.
      char name[kFieldLength + 1];
      std::snprintf(name, sizeof name, "%s", field);
      Set_CurOb_Basicname(Trim_Blanks_Static(name));
      // Post writes no integer for a save request, so this word is the desktop's answer.
      Set_CurOb_Object_Id(Get_Int(kValue));
      Update_CurOb_File();
      result = 1;
    }
  }
  Undefine_Prop_Sheet();
  return result;
}

int Notify_Component_Saved() { return Post(kSaved, 0, nullptr, nullptr, nullptr, true, nullptr) == 2; }

const char* Request_New_Component(int value, const char* text1, const char* text2, const char* text3) {
  return New_Component(value, text1, text2, text3, true);
}

const char* Request_New_Component_Unnamed(int value, const char* text1, const char* text2,
                                          const char* text3) {
  return New_Component(value, text1, text2, text3, false);
}

void Save_Component_As() {
  char cwd[PATH_MAX + 1];
  const char* home = VUKGetEnv("HOME");
  if (!getcwd(cwd, sizeof cwd) || std::strlen(cwd) > 260 || !home) return;
  const std::string h = home;
  const std::string dir = cwd;
  // The 5 stands for a separator plus "ROOT": with HOME "/home/u" of 7 characters the directory
  // needs at least the 12 of "/home/u/ROOT". Testing the size first keeps the index below in
  // range, and the separator test rejects "/home/u2/ROOT".
  const bool inside = dir.size() >= h.size() + 5 && dir.compare(0, h.size(), h) == 0 &&
                      (dir[h.size()] == '/' || dir[h.size()] == '\\') &&
                      dir.compare(h.size() + 1, 4, "ROOT") == 0;
  if (!inside) {
    const char* lines[] = {"Bei externen Bauteilen ist die Funktion", "\"speichern unter\" deaktiviert!",
                           nullptr};
    Box("", lines);
    return;
  }
  if (!Save_As_Request(nullptr)) return;
  const char* name = CurOb_Basicname();
  VUKSetFrameTitle(name ? name : "");
  // The save runs before the notice, because the notice tells the desktop of a finished save.
  if (g_mem.save) g_mem.save();
  Notify_Component_Saved();
}
