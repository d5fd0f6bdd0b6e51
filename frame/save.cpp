#include "frame/save.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

#include "bexalib/sysview.h"
#include "calcrun/clcrun.h"
#include "frame/complock.h"
#include "frame/framestate.h"
#include "frame/inpdoc.h"
#include "frame/mainwin.h"
#include "itools/compfile.h"
#include "outlist/outlist.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/olilayout.h"
#include "platform/oliview.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"
#include "vuklib/globalmem.h"
#include "vuklib/history.h"

namespace {

constexpr int kOutputListFlags = 0x380;
constexpr int kOutputListLayout = 0x1013;
constexpr const char* kViewList = "VIEW.OLI";
constexpr int kMaxKeptSameSecond = 99;

struct SaveState {
  Nachweise* kept_tree = nullptr;
  bool tree_kept = false;
  // The kept edits ".bak" as this program took or wrote them last: only
  // those may be overwritten by its own, and go once a save holds them.
  Vuk_File_Id kept_edits;
  bool kept_edits_own = false;
};
SaveState g_save;
const int kSaveRegistered = Register_State_Reset([] { g_save = SaveState{}; });

// Sets the copy-writing flag for the scope and puts the old value back.
struct Copy_Writing {
  int old = Frame().copy_writing;
  Copy_Writing() { Frame().copy_writing = 1; }
  ~Copy_Writing() { Frame().copy_writing = old; }
};

// The component's lock goes with the new file when it is renamed in place.
int Write_Input_Document_To(FILE* f, void*) {
  Lock_Document_Written(f);
  return Write_Input_Document(f) == 0;
}

// 1 written, 0 failed, kVukWriteRefused when another program's document
// stands there (Expected_Document).
int Write_Document_Safely() {
  const int written =
      Vuk_Write_File_Expecting(Frame().document_name.c_str(), Write_Input_Document_To, nullptr, Expected_Document());
  Keep_Document_Lock(written == 1);
  return written;
}

// Writes "VIEW.OLI" with the writer, hands it to the viewer or the printer
// and removes it; a file that cannot be opened is handed to nobody.
void Hand_Over_View_List(int (*writer)(FILE*), bool print) {
  Hand_Over_Output_List(Open_Output_List(-1), kViewList, writer, print);
}

int Write_Document_Backup_To(FILE* f, void*) {
  Copy_Writing copy;
  return Write_Input_Document(f) == 0;
}

// After a failed save: a box says where the edits are.
void Keep_Edits_In_Backup() {
  const std::string kept = Keep_Unsaved_Edits();
  Init_Message();
  Fill_Message("Die Eingabedatei wurde nicht gespeichert.");
  if (kept.empty()) {
    Fill_Message("Die Eingaben konnten nirgends gesichert werden.");
  } else {
    Fill_Message("Die Eingaben stehen in");
    Fill_Message("%s", kept.c_str());
  }
  Draw_Message();
}

// Writes the list into the open file f (null: it could not be opened) and
// closes it; true when every byte went in. Otherwise a box names the file
// and the reason, and the end's status says output was lost.
bool Close_Written_List(FILE* f, int (*writer)(FILE*), const std::string& name) {
  const int open_error = errno;
  if (f) {
    errno = 0;
    writer(f);
  }
  return Close_Written_File(f, name, open_error);
}

// The kept edits this program took or wrote are in the document once it is
// saved: they go, and the next start does not offer them again. Kept edits
// of another program that stand there now stay.
void Remove_Saved_Kept_Edits() {
  if (!g_save.kept_edits_own) return;
  g_save.kept_edits_own = false;
  const char* name = Component_File_Name(".bak");
  if (!name) return;
  const std::string kept = name;
  if (Vuk_Same_File_Id(Vuk_File_Id_At(kept.c_str()), g_save.kept_edits)) Vuk_Remove(kept.c_str());
}

// Writes the kept edits ".bak", replacing only those of this program (or
// none): 1 written, kVukWriteRefused when another program's kept edits
// stand there, 0 failed.
int Write_Kept_Edits(int (*writer)(FILE* f, void* data) = Write_Document_Backup_To, void* data = nullptr) {
  const char* name = Component_File_Name(".bak");
  if (!name) return 0;
  const std::string kept = name;
  Vuk_File_Id expected = g_save.kept_edits_own ? g_save.kept_edits : Vuk_File_Id{};
  const int written = Vuk_Write_File_Expecting(kept.c_str(), writer, data, &expected);
  if (written == 1) {
    g_save.kept_edits = expected;
    g_save.kept_edits_own = true;
  }
  return written;
}

int Save_With_Hooks() {
  (void)kSaveRegistered;
  if (Document_Appeared()) {
    Show_Document_Appeared();
    return 0;
  }
  if (!Before_Save_Hook("-.INP")) return 0;
  // Another program may save the same document between the test above and
  // the rename: the rename itself refuses it then.
  const int written = Write_Document_Safely();
  if (written == kVukWriteRefused)
    Show_Document_Appeared();
  else if (written != 1)
    Show_Write_Error(nullptr);
  const int ok = written == 1;
  if (ok) Remove_Saved_Kept_Edits();
  return After_Save_Hook("-.INP", ok) && ok;
}

}  // namespace

int Write_File_Safely(const char* name, int (*writer)(FILE* f, void* data), void* data) {
  return Vuk_Write_File(name, writer, data);
}

int Before_Save_Hook(const char*) {
  char backup[kMaxFileName + 1];
  if (Build_Component_File_Name(backup, "-inp.bak", sizeof backup))
    VUKCopyFile(Frame().document_name.c_str(), backup, 0);
  if (!Frame().copy_writing) Write_Desktop_Output_List();
  g_save.kept_tree = Set_Current_Nachweise(New_Nachweise());
  g_save.tree_kept = true;
  return 1;
}

int After_Save_Hook(const char*, int written) {
  if (written) Remove_Component_File("-inp.bak");
  if (g_save.tree_kept) {
    Free_Nachweise(Set_Current_Nachweise(g_save.kept_tree));
    g_save.kept_tree = nullptr;
    g_save.tree_kept = false;
  }
  return 1;
}

int Save_Input_Document_Only() { return Save_With_Hooks(); }

int Calculate_Now() {
  Frame_Values& fr = Frame();
  // A changed system is built anew first, as the main sheet does before it
  // waits.
  if (fr.stale & kStale_System) {
    Build_Calc_System(1);
    Build_Einwirkung_Layout(1);
    fr.stale &= ~kStale_System;
  }
  const int result = Run_Calculation();
  // A result list cut short is written again by the next calculation.
  if (result && Cut_Component_Lists().empty()) fr.stale &= ~kStale_Results;
  Main_Win().redraw |= kRedrawResultBit;
  return result;
}

int Save_Input_Document() {
  Frame_Values& fr = Frame();
  const bool do_list = fr.auto_calc && (fr.stale & kStale_Results);
  if (do_list) Calculate_Now();
  const int saved = Save_With_Hooks();
  if (saved) Append_History("Eingabedaten gespeichert.");
  if (do_list) Write_Component_Output_List();
  return saved;
}

int Write_Document_Copy(FILE* f) {
  Copy_Writing copy;
  Before_Save_Hook("-.INP");
  const int result = Write_Input_Document(f);
  After_Save_Hook("-.INP", result == 0);
  return result;
}

int Write_Document_Backup() { return Write_Kept_Edits() == 1 ? 0 : 1; }

namespace {

// Edits kept under a name of their own beside ".bak": the time and, for
// more in the same second, a counter ("<id>-YYYYMMDD-HHMMSS-2.bak"); no
// rename or write ever replaces an existing one.
std::string Kept_Edits_Name(const std::string& kept, time_t when, int n) {
  char stamp[32];
  struct tm local;
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", localtime_r(&when, &local));
  return kept.substr(0, kept.size() - 4) + "-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".bak";
}

}  // namespace

namespace {

// The kept edits written by the writer: ".bak", beside another program's
// ".bak" under the time, or in TEMP; the name, empty when nowhere.
std::string Keep_Edits_With(int (*writer)(FILE* f, void* data), void* data) {
  const int written = Write_Kept_Edits(writer, data);
  const char* name = Component_File_Name(".bak");
  if (written == 1) return name ? name : "";
  struct stat st;
  if (written == kVukWriteRefused && name && ::lstat(Vuk_Find_Path(name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    // Another program's kept edits stand in ".bak": these go beside them.
    const std::string kept = name;
    const time_t now = std::time(nullptr);
    for (int n = 1; n <= kMaxKeptSameSecond; ++n) {
      const std::string aside = Kept_Edits_Name(kept, now, n);
      Vuk_File_Id none;
      const int r = Vuk_Write_File_Expecting(aside.c_str(), writer, data, &none);
      if (r == 1) return aside;
      if (r != kVukWriteRefused) break;
    }
  }
  char temp[kMaxFileName + 1];
  if (!Make_Temp_File_Name(temp)) return {};
  if (Write_File_Safely(temp, writer, data)) return temp;
  Vuk_Remove(temp);
  return {};
}

int Write_Text_To(FILE* f, void* text) {
  const std::string& t = *static_cast<const std::string*>(text);
  return std::fwrite(t.data(), 1, t.size(), f) == t.size();
}

}  // namespace

std::string Keep_Unsaved_Edits() { return Keep_Edits_With(Write_Document_Backup_To, nullptr); }

std::string Keep_Unsaved_Text(const std::string& document) {
  return Keep_Edits_With(Write_Text_To, const_cast<std::string*>(&document));
}

namespace {

bool Newer(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// The kept edits are not taken: they move to a name of their own (the time
// they were kept), so that the next kept edits cannot overwrite them.
std::string Set_Kept_Edits_Aside(const std::string& kept, time_t when) {
  // Edits kept twice within a second get a counter: the rename never
  // replaces the earlier ones.
  for (int n = 1; n <= kMaxKeptSameSecond; ++n) {
    const std::string aside = Kept_Edits_Name(kept, when, n);
    if (Vuk_Rename(kept.c_str(), aside.c_str()) == 0) return aside;
    if (errno != EEXIST) break;
  }
  return kept;
}

}  // namespace

int Offer_Kept_Edits() {
  const char* name = Component_File_Name(".bak");
  if (!name) return 1;
  const std::string kept = name;
  const std::string& document = Frame().document_name;
  struct stat kept_st, document_st;
  if (::stat(Vuk_Find_Path(kept).c_str(), &kept_st) != 0 || !S_ISREG(kept_st.st_mode)) return 1;
  // A document newer than the kept edits need not hold them (copied back,
  // restored from a backup): only the same bytes leave nothing to offer.
  const bool document_there = ::stat(Vuk_Find_Path(document).c_str(), &document_st) == 0;
  // What stands there now: taken, or the same as the document, they are
  // this program's to overwrite with its own kept edits.
  const Vuk_File_Id kept_id = Vuk_File_Id_At(kept.c_str());
  if (document_there && !Files_Differ(kept.c_str(), document.c_str())) {
    g_save.kept_edits = kept_id;
    g_save.kept_edits_own = true;
    return 1;
  }
  char when[32];
  struct tm local;
  std::strftime(when, sizeof when, "%d.%m.%Y %H:%M", localtime_r(&kept_st.st_mtime, &local));
  Init_Message();
  Set_Message_Title("Ungesicherte Änderungen");
  Fill_Message("Ungesicherte Änderungen vom %s,", when);
  if (!document_there || Newer(kept_st.st_mtim, document_st.st_mtim)) {
    Fill_Message("jünger als das Eingabedokument, stehen in");
  } else if (Newer(document_st.st_mtim, kept_st.st_mtim)) {
    std::strftime(when, sizeof when, "%d.%m.%Y %H:%M", localtime_r(&document_st.st_mtime, &local));
    Fill_Message("älter als das Eingabedokument vom %s, stehen in", when);
  } else {
    Fill_Message("so alt wie das Eingabedokument, stehen in");
  }
  Fill_Message("%s", kept.c_str());
  Fill_Message("Sollen sie übernommen werden?");
  if (!Answer_is_Yes(0)) {
    const std::string aside = Set_Kept_Edits_Aside(kept, kept_st.st_mtime);
    Init_Message();
    Fill_Message("Es gilt das Eingabedokument. Die Änderungen bleiben in");
    Fill_Message("%s", aside.c_str());
    Draw_Message();
    return 1;
  }
  FILE* f = Vuk_Open_Regular(kept.c_str(), "r");
  const int failed = f ? Read_Input_Document(f) : 1;
  if (f) std::fclose(f);
  if (!failed) {
    Frame().module_data_changed = 1;
    g_save.kept_edits = kept_id;
    g_save.kept_edits_own = true;
    return 1;
  }
  Init_Message();
  Fill_Message("Die Änderungen in");
  Fill_Message("%s", kept.c_str());
  Fill_Message("sind nicht lesbar; es gilt das Eingabedokument.");
  Draw_Message();
  return Load_Input_Document();
}

void Remove_Document_Backup() { Remove_Component_File(".bak"); }

int Document_Changed() {
  if (!Component_File_Exists(".bak")) return 1;
  FILE* cmp = Open_Component_File(".cmp", "w");
  if (!cmp) return 1;
  int result;
  {
    Copy_Writing copy;
    result = Write_Input_Document(cmp);
  }
  std::fclose(cmp);
  if (result != 0) return 1;
  FILE* a = Open_Component_File(".bak", "r");
  FILE* b = Open_Component_File(".cmp", "r");
  int changed = !a || !b;
  while (!changed) {
    const int ca = std::fgetc(a);
    const int cb = std::fgetc(b);
    if (ca != cb) changed = 1;
    if (ca == EOF) break;
  }
  if (a) std::fclose(a);
  if (b) std::fclose(b);
  return changed;
}

void Save_As() { Save_Component_As(); }

int End_Editing_Sheet() {
  const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
  Define_Prop_Sheet(cx - 115, cy - 57, cx + 114, cy + 57, 1, 1, "BEARBEITUNG BEENDEN", 4, 1);
  Draw_Funny_Text_to_PS(cx - 82, cy - 7, "Bearbeitungszustand", 0, 0);
  Draw_Funny_Text_to_PS(cx - 15, cy + 9, "speichern", 0, 0);
  int save = 1;
  Add_Logical_Button_to_PS(cx + 63, cy - 10, 0, 1, &save, SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
  const int ok = Add_Single_Button_to_PS(cx + 70, cy + 29, 1, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Add_Help_to_PS(cx - 11, cy + 30, "FINISH_000");
  Add_Single_Button_to_PS(cx - 94, cy + 29, 2, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Activate_Prop_Sheet();
  Move_Mouse_Cursor_to_Button_of_PS(ok);
  const int id = Edit_Prop_Sheet();
  Undefine_Prop_Sheet();
  return id == 1 ? (save ? 1 : 0) : -1;
}

void End_Program() {
  for (;;) {
    const int answer = End_Editing_Sheet();
    if (answer < 0) return;
    if (answer == 0 || Save_Input_Document()) break;
    // The save failed: the edits go into the backup and the question comes
    // again. A batch run has nobody to answer it and ends with status 2.
    Keep_Edits_In_Backup();
  }
  Exit_Prop_Sheets();
  VUK_Exit(0);
}

void Show_Global_Help() { Helpview("GlobalHelp"); }

FILE* Open_Output_List(int mode) {
  FILE* f = Open_Component_File(mode < 0 ? kViewList : "-.OLI", "w");
  if (!f) return nullptr;
  if (mode == 0) std::fputs("#NEWPAGE\n", f);
  OLI_setFlags(f, kOutputListFlags);
  OLI_setLayout(f, kOutputListLayout);
  return f;
}

int Write_Output_List_File(int mode) {
  const char* name = Component_File_Name(mode < 0 ? kViewList : "-.OLI");
  Close_Written_List(Open_Output_List(mode), Write_Output_List, name ? name : "-.OLI");
  return 0;
}

int Write_Component_Output_List() { return Write_Output_List_File(1); }

int Write_View_Output_List() {
  const char* name = Component_File_Name(kViewList);
  Close_Written_List(Open_Output_List(-1), Write_Output_List_View, name ? name : kViewList);
  return 0;
}

void Hand_Over_Output_List(FILE* f, const char* suffix, int (*writer)(FILE*), bool print) {
  const char* component_name = Component_File_Name(suffix);
  const std::string name = component_name ? component_name : suffix;
  // A list including one cut short would be printed as if whole.
  if (Close_Written_List(f, writer, name) && Cut_Component_Lists().empty()) {
    if (print) Quick_OLI_Print(Get_Component_Id(), name.c_str());
    else Quick_OLI_View(Get_Component_Id(), name.c_str());
  }
  Remove_Component_File(suffix);
}

void View_Output_List() { Hand_Over_View_List(Write_Output_List_View, false); }

void Print_Output_List(int mode) {
  if (Frame().stale & kStale_Results) Calculate_Now();
  Hand_Over_View_List(Write_Output_List, mode > 0);
}

void View_Output_List_Calculated() { Print_Output_List(0); }
void Print_Output_List_Now() { Print_Output_List(1); }
void View_Output_List_Now() { View_Output_List_Calculated(); }
