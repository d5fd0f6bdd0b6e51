/*
 * Runs edits and alignment of actions and verifications as round trips through a temporary file:
 * the current data is written as blocks, goes through the built-in sheets, the management or an
 * editor program, and the result is read back into the current container or tree. Flka_File
 * removes the file on every exit, and Model_Guard frees the editor model, except in the two
 * loaders that leave it filled. Actions are published before the tree, and a finished edit of the
 * actions is followed by a sync when a tree exists. Settings, hooks and once-only flags live in
 * g_einwedit.
 */
#include "tarvextr/exchange/einwedit.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "calcrun/clcrun.h"
#include "einwedit/einwmodel.h"
#include "einwedit/einwset.h"
#include "tarvextr/exchange/einwgraf.h"
#include "itools/compfile.h"
#include "nachweise/nwmanage.h"
#include "nachweise/nwverw.h"
#include "nachweise/xnchw.h"
#include "nadsheet/nadlist.h"
#include "platform/vukenv.h"
#include "platform/vukmsg.h"
#include "platform/propsheet.h"
#include "platform/vukpath.h"
#include "platform/vukspawn.h"
#include "platform/vukstate.h"
#include "tarvextr/exchange/einwlist.h"
#include "tarvextr/exchange/einwxchg.h"
#include "tarvextr/actions/lkgruppe.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/actions/nwwalk.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/actions/tarvctx_internal.h"

namespace {

struct Einwedit_State {
  Einwirk_Editor_Settings settings;
  void (*done)(int) = nullptr;
  int (*kind_hook)(int) = nullptr;
  bool buttons_added = false;
  bool definitions_loaded = false;
  // Assigning a fresh object brings back the defaults above, so the hooks are dropped too, and the
  // buttons and the definitions count as not yet added or loaded.
  void Reset() { *this = Einwedit_State{}; }
};
Einwedit_State g_einwedit;
// Registered while the statics are initialised; g_einwedit stands above it in the same file and is
// therefore initialised first.
const int kEinweditRegistered = Register_State_Reset([] { g_einwedit.Reset(); });

constexpr char kFlkaSuffix[] = "FLKA.TMP";
constexpr char kLgrpSuffix[] = "LGRP.TMP";
constexpr int kFlkaNameSize = 261;

// The temporary file of one round trip; removed when the object goes.
class Flka_File {
 public:
  explicit Flka_File(const char* suffix = kFlkaSuffix) {
    named_ = Build_Component_File_Name(name_, suffix, kFlkaNameSize) != nullptr;
  }
  // Closed before the removal, since Windows does not normally delete a file that is still open.
  // Without a name there is nothing to remove.
  ~Flka_File() {
    Close();
    if (named_) Vuk_Remove(name_);
  }
  // A copy would close the same stream and remove the same file a second time.
  Flka_File(const Flka_File&) = delete;
  Flka_File& operator=(const Flka_File&) = delete;
  bool Named() const { return named_; }
  const char* Name() const { return name_; }
  // One object can serve several steps: opening closes the stream before it, and modes "w" and
  // "w+" empty the file. errno is cleared first so that open_error_ holds the reason of this open
  // and not an older one.
  FILE* Open(const char* mode) {
    Close();
    errno = 0;
    file_ = named_ ? Vuk_Fopen(name_, mode) : nullptr;
    open_error_ = file_ ? 0 : errno;
    return file_;
  }
  FILE* Get() const { return file_; }
  // Closes; false when the data could not all be written.
  bool Close() {
    // fclose writes out what is still buffered, so a full disk may show only here. The stream is
    // gone even when fclose fails, hence file_ is cleared in both cases.
    if (!file_) return true;
    const bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok;
  }
  void Remove() {
    Close();
    if (named_) Vuk_Remove(name_);
  }
  // After a failed step: the reason (an errno) when the disk refused the
  // file (it could not be made, written or flushed), else 0.
  int Refused() const {
    // Ask before Close or Remove: without a stream the answer is EIO even if the open had worked.
    // A failure with a healthy stream, such as a block that could not be understood, gives 0, and
    // so does a file that never got a name.
    if (!named_) return 0;
    if (!file_) return open_error_ ? open_error_ : EIO;
    return std::ferror(file_) ? (errno ? errno : EIO) : 0;
  }

 private:
  char name_[kFlkaNameSize] = "";
  bool named_ = false;
  FILE* file_ = nullptr;
  int open_error_ = 0;
};

// Frees the editor model when the round trip ends.
struct Model_Guard {
  ~Model_Guard() { Free_Einwirk_Model(); }
};

void Tell_Done(int which) {
  if (g_einwedit.done) g_einwedit.done(which);
}

void Einwedit_Box(const char* first, const char* second) {
  Init_Message();
  Set_Message_Title("Fehler");
  // The text goes through "%s", so a percent sign in it is printed and not taken as a format.
  Fill_Message("%s", first);
  if (second) Fill_Message("%s", second);
  Draw_Message();
}

// Starts an editor program of the EXEC directory on the file and waits for
// it; false (with a message) when it cannot be started or ends with an
// error.
bool Run_Editor_Program(const char* program, const Flka_File& file) {
  const char* exec = VUKGetEnv("EXEC");
  if (!exec) {
    Einwedit_Box("Das Verzeichnis EXEC ist nicht bekannt:", "der externe Editor kann nicht gestartet werden.");
    return false;
  }
  const std::string path = std::string(exec) + "\\" + program;
  // The list must end with NULL. The editor program gets the file's name as its first argument and
  // the component's base name as its second.
  const char* argv[] = {path.c_str(), file.Name(), CurOb_Basicname(), nullptr};
  const int status = VUKSpawnv(0, path.c_str(), argv);
  if (status == -1) {
    Init_Message();
    Set_Message_Title("Fehler");
    Fill_Message("Der externe Editor %s", path.c_str());
    Fill_Message("kann nicht gestartet werden.");
    Draw_Message();
    return false;
  }
  // The program may have changed the file before it failed, but the callers return on false
  // without reading it, so those changes never reach the current data.
  if (status != 0) {
    Init_Message();
    Set_Message_Title("Fehler");
    Fill_Message("Der externe Editor %s", program);
    Fill_Message("wurde mit dem Fehler %d beendet; seine Änderungen werden verworfen.", status);
    Draw_Message();
    return false;
  }
  return true;
}

// The record comes as void*, so the compiler cannot check the cast: pass only records that begin
// with a VUKParam. -1 stands for "nothing selected" in the requests and in Select_After.
int Id_Of(const void* record) { return record ? static_cast<const VUKParam*>(record)->id : -1; }

// The selection after an edit of the actions (see the round trip).
void Select_After(Einwirk_Call* call, const int in_ids[2], const int out_ids[2]) {
  // Works with ids only, since record pointers from before the read-back may no longer be valid.
  // The ids given to the editor win over those it returned, and a load case wins over an action:
  // with in {3, -1} and out {5, 8}, load case 8 is taken if it exists, else action 3.
  Einwirkungen* c = Current_Einwirkungen();
  call->action = nullptr;
  call->load_case = nullptr;
  const int case_id = in_ids[1] >= 0 ? in_ids[1] : out_ids[1];
  if (Lastfall* lc = case_id >= 0 ? Find_Lastfall_By_Id(c, case_id) : nullptr) {
    call->load_case = lc;
    call->action = lc->action;
    return;
  }
  const int action_id = in_ids[0] >= 0 ? in_ids[0] : out_ids[0];
  Einwirkung* by_id = action_id >= 0 ? Find_Einwirkung_By_Id(c, action_id) : nullptr;
  // An action is chosen with its first load case. If it has none, the loop below takes the first
  // action that has one; only when no action has a load case does the empty action (or NULL)
  // remain.
  if (by_id && Count_Lastfaelle_Of_Einwirkung(by_id) > 0) {
    call->action = by_id;
    call->load_case = Get_Lastfall(by_id, 0);
    return;
  }
  for (int i = 0; i < Count_Einwirkungen(c); ++i) {
    Einwirkung* a = Get_Einwirkung(c, i);
    if (Count_Lastfaelle_Of_Einwirkung(a) > 0) {
      call->action = a;
      call->load_case = Get_Lastfall(a, 0);
      return;
    }
  }
  call->action = by_id;
}

Einwirk_Call Call_From_Settings(Einwirkung* action, Lastfall* load_case) {
  // The kind lists in the returned call point into g_einwedit.settings and are not copied, so the
  // settings must not be replaced while the call is in use.
  const Einwirk_Editor_Settings& s = g_einwedit.settings;
  Einwirk_Call call{};
  call.flags = s.einwirk_flags | 0xa40;
  // The mode is a bit set when the norms flag is set, otherwise one display norm.
  // Edit_Einwirkungen_Roundtrip splits the same two cases.
  call.mode = s.einwirk_flags & kEinwReqNorms ? s.norms : Code_View();
  call.action = action;
  call.load_case = load_case;
  call.n_load_case_kinds = s.n_load_case_kinds;
  call.load_case_kinds = s.load_case_kinds;
  call.n_folder_kinds = s.n_folder_kinds;
  call.folder_kinds = s.folder_kinds;
  return call;
}

// Step 1 of normalising: the actions into the editor model and from there
// to the management's tables.
bool Publish_Actions(Flka_File& file) {
  // "w+" lets the same stream be read after writing. The flush makes a write error visible before
  // the rewind, which reports none itself. The caller holds the Model_Guard that frees the model
  // filled here.
  FILE* f = file.Open("w+");
  if (!f || !Write_Einwirkungen_2003(f) || std::fflush(f) != 0) return false;
  std::rewind(f);
  Read_Einwirk_Block(f);
  Commit_Einwirk_Model(0);
  file.Remove();
  return true;
}

// Step 2: the current tree into the management.
bool Publish_Tree(Flka_File& file) {
  // On success the file stays open; the next Open, a Close or the destructor ends it.
  FILE* f = file.Open("w+");
  if (!f || !Write_Nachweise_Block(f) || std::fflush(f) != 0) return false;
  std::rewind(f);
  return Read_Nachweise_2003(nullptr, f, f) != 0;
}

// Step 3: the management's tree back into the current one. False when the
// read-back failed (the tree is then as before).
bool Take_Tree_Back(Flka_File& file) {
  // Written and read through two separate opens: Close confirms that the whole block reached the
  // file, so a cut-off file is never read into the current tree.
  FILE* f = file.Open("w");
  if (!f || !Write_Nachweise_2003(f) || !file.Close()) return false;
  f = file.Open("r");
  return f && Read_Nachweise_Block(f) != 0;
}

void Read_Back_Failed(const char* what) {
  Einwedit_Box(what, "Die bisherigen Daten bleiben unverändert.");
}

void Add_Extra_Buttons_Once() {
  if (g_einwedit.buttons_added) return;
  // Set before the options are looked at, so they count only on the first call; options changed
  // later add no button until the state is reset.
  g_einwedit.buttons_added = true;
  const int options = Get_Nachweis_Options();
  // Bit 0x10 wins over 0x20, so at most one of the two NAD buttons appears. Options 0x38 give the
  // EC2 button and, through 0x8, the detail point button with its second text, as 0x40 is not set.
  if (options & 0x10) {
    Add_Nw_Extra_Button("NAD\\Nad-EC2-Button.bmp", "Parameter der nationalen\nAnwendungsdokumente (EC2)",
                        Open_NAD_Selection_Button);
  } else if ((options & 0x20) && tarvextr_internal::Ctx().nad_available) {
    Add_Nw_Extra_Button("NAD\\Nad-EC2-Button.bmp", "Parameter der nationalen\nAnwendungsdokumente",
                        [] { Edit_NAD_Button(); });
  }
  if (options & 0x8) {
    Add_Nw_Extra_Button("dtlnchwb.bmp",
                        options & 0x40 ? "Kontrollpunkte\nbearbeiten" : "Detailnachweispunkte\nbearbeiten",
                        [] { Edit_Detailpoints_Button(); });
  }
}

}  // namespace

// --- Settings -----------------------------------------------------------------

const Einwirk_Editor_Settings* Einwirk_Editor_Settings_State() {
  (void)kEinweditRegistered;
  return &g_einwedit.settings;
}
void Set_Einwirk_Editor_Settings(const Einwirk_Editor_Settings& settings) { g_einwedit.settings = settings; }
void Set_Editor_Done_Hook(void (*hook)(int which)) { g_einwedit.done = hook; }
void Set_Nachweis_Kind_Available_Hook(int (*hook)(int kind)) { g_einwedit.kind_hook = hook; }

// --- Actions ------------------------------------------------------------------

int Edit_Einwirkungen_Roundtrip(Einwirk_Call* call) {
  Flka_File file;
  Model_Guard model;
  FILE* f = file.Open("w+");
  if (!f) {
    Tell_Done(1);
    return 0;
  }
  // Without a call record the built-in sheet runs with the default request. An editor program gets
  // everything in the one file, in this order: state, actions, arguments.
  const bool external = call && (call->flags & kEditorExternal);
  if (external) {
    Einwirk_Global_State state;
    Get_Einwirk_Global(&state);
    Write_Einwirk_State_Block(f, &state);
  }
  if (!Write_Einwirkungen_2003(f) || std::fflush(f) != 0) {
    Tell_Done(1);
    return 0;
  }
  // The request.
  Einwirk_Editor_Request request = Default_Einwirk_Request();
  // Declared outside the block below because request keeps bare pointers into them until the
  // editor has run.
  std::vector<int> norms, case_kinds, folder_kinds;
  int in_ids[2] = {-1, -1};
  if (call) {
    // The added bits go into request.flags only; the choices below test call->flags, which still
    // shows what the caller asked for. Default settings give 0x20 | 0xa40 = 0xa60 and here 0xbe0.
    request.flags = call->flags | 0x9e0;
    in_ids[0] = Id_Of(call->action);
    in_ids[1] = Id_Of(call->load_case);
    request.ids[0] = request.locked[0] = in_ids[0];
    request.ids[1] = request.locked[1] = in_ids[1];
    // With the flag, mode is a bit set of which bits 0 to 5 count: 3 gives the norms 0 and 1.
    // Without it, mode is itself the one norm.
    if (call->flags & kEinwReqNorms) {
      for (int n = 0; n <= 5; ++n)
        if (call->mode & (1 << n)) norms.push_back(n);
    } else {
      norms.push_back(call->mode);
    }
    if (call->flags & kEinwReqLoadCaseKinds) case_kinds.assign(call->load_case_kinds, call->load_case_kinds + call->n_load_case_kinds);
    else case_kinds = {1, 999, 2};
    if (call->flags & kEinwReqFolderKinds) folder_kinds.assign(call->folder_kinds, call->folder_kinds + call->n_folder_kinds);
    else folder_kinds = {0, 999, 1, 2};
    // Sizes and pointers are taken only now, when the vectors are complete, since growing a vector
    // can move its storage.
    request.n_norms = static_cast<int>(norms.size());
    request.norms = norms.data();
    request.n_load_case_kinds = static_cast<int>(case_kinds.size());
    request.load_case_kinds = case_kinds.data();
    request.n_folder_kinds = static_cast<int>(folder_kinds.size());
    request.folder_kinds = folder_kinds.data();
  }
  // The sheet edits the model, not the file. The model is therefore read from the stream just
  // written and, after the edit, written to the emptied file; a cancelled sheet returns before
  // that.
  if (!external) {
    std::rewind(f);
    Read_Einwirk_Block(f);
    if (!Edit_Einwirkungen_Sheet(&request)) {
      Tell_Done(1);
      return 0;
    }
    f = file.Open("w");
    if (!f || !Write_Einwirk_Block(f) || !file.Close()) {
      Tell_Done(1);
      return 0;
    }
  } else {
    if (!Write_Einwirk_Args(f, &request) || !file.Close() || !Run_Editor_Program("VORLIPAX.EXE", file)) {
      Tell_Done(1);
      return 0;
    }
  }
  // Both ways meet here with a closed, finished file. The exits above come before anything is read
  // into the current container.
  f = file.Open("r");
  if (!f || !Read_Einwirkungen_2003(f)) {
    Read_Back_Failed("Die bearbeiteten Einwirkungen können nicht gelesen werden.");
    Tell_Done(1);
    return 0;
  }
  // The sync below builds its own Flka_File with the same suffix, so this one must be finished
  // first. Its result is not passed on: the edit counts as done even if the tree could not be
  // aligned, which the done hook hears as 3.
  file.Remove();
  if (Current_Nachweise()) Sync_Einwirkungen_Nachweise();
  if (call) {
    const int out_ids[2] = {request.ids[0], request.ids[1]};
    Select_After(call, in_ids, out_ids);
  }
  return 1;
}

int Write_Belastungsstruktur_Of_Einwirkungen(FILE* out) {
  if (!out) return 0;
  Flka_File file;
  Model_Guard model;
  FILE* f = file.Open("w+");
  if (!f || !Write_Einwirkungen_2003(f) || std::fflush(f) != 0) return 0;
  std::rewind(f);
  Read_Einwirk_Block(f);
  file.Remove();
  // The value is computed before the guard's destructor runs, so the editor model is still filled
  // while the structure is written.
  return Write_Belastungsstruktur(out);
}

int Write_Nachweis_Definitions_Report(FILE* out) {
  if (!out) return 0;
  // The definitions come first, then the hand-over. Publishing frees the editor model again before
  // the report is written.
  Load_Nachweis_Definitions_Once();
  if (!Publish_Einwirkungen_Nachweise()) return 0;
  Write_Nw_Definitions_Report(out);
  return 1;
}

int Load_Einwirk_Model_From_Current() {
  // No Model_Guard here: the model must outlive the call, and the caller ends its use with
  // Free_Einwirk_Model.
  Flka_File file;
  FILE* f = file.Open("w+");
  if (!f || !Write_Einwirkungen_2003(f) || std::fflush(f) != 0) return 0;
  std::rewind(f);
  const int read = Read_Einwirk_Block(f);
  file.Remove();
  return read ? 1 : 0;
}

int Load_Management_Models() {
  // The management reads the program's own definitions, also when no
  // document chapter was read before.
  Load_Nachweis_Definitions_Once();
  // The same steps as Publish_Actions followed by Publish_Tree, also without a Model_Guard. Remove
  // keeps the name, so the object can be opened again for the tree.
  Flka_File file;
  FILE* f = file.Open("w+");
  if (!f || !Write_Einwirkungen_2003(f) || std::fflush(f) != 0) return 0;
  std::rewind(f);
  Read_Einwirk_Block(f);
  Commit_Einwirk_Model(0);
  file.Remove();
  return Publish_Tree(file) ? 1 : 0;
}

int Run_Einwirkungen_Editor() {
  Einwirk_Call call = Call_From_Settings(nullptr, nullptr);
  return Edit_Einwirkungen_Roundtrip(&call);
}

int Run_Einwirkung_Editor(Einwirkung* action) {
  Einwirk_Call call = Call_From_Settings(action, nullptr);
  return Edit_Einwirkungen_Roundtrip(&call);
}

int Run_Lastfall_Editor(Lastfall* load_case, Einwirkung* action) {
  // The load case's own action wins; the action passed in counts only when there is no load case
  // or it has no action.
  Einwirk_Call call = Call_From_Settings(load_case && load_case->action ? load_case->action : action, load_case);
  return Edit_Einwirkungen_Roundtrip(&call);
}

int Edit_Einwirkungen_From_Lists(int action_list, int load_case_list, Einwirkung** action, Lastfall** load_case,
                                 int* action_index, int* load_case_index) {
  Einwirk_Call call = Call_From_Settings(action ? *action : nullptr, load_case ? *load_case : nullptr);
  // On 0 the lists, the selection and the indexes are left untouched.
  if (!Edit_Einwirkungen_Roundtrip(&call)) return 0;
  if (call.action && call.load_case) {
    if (action) *action = call.action;
    if (load_case) *load_case = call.load_case;
  }
  Einwirkungen* c = Current_Einwirkungen();
  // The action list comes first because the load cases listed below belong to the action it ends
  // up with. The pointer is then taken from the index the fill returned, so that list and
  // selection agree.
  if (action_list >= 0) {
    const int index = Fill_Einwirkung_List(action_list, c, action ? *action : nullptr, kListNumbers | kListNames);
    Change_Activity_PS(action_list, 1);
    if (action_index) *action_index = index;
    if (action) *action = Get_Einwirkung(c, index);
  }
  if (load_case_list >= 0) {
    const Einwirkung* a = action ? *action : nullptr;
    const int index = Fill_Lastfall_List(load_case_list, a, load_case ? *load_case : nullptr, kListNumbers);
    Change_Activity_PS(load_case_list, 1);
    if (load_case_index) *load_case_index = index;
    if (load_case) *load_case = Get_Lastfall(a, index);
  }
  return 1;
}

// --- Verifications ------------------------------------------------------------

int Edit_Nachweise_Roundtrip(Nachweis_Call* call) {
  // The actions are written here only so that the editor knows them; nothing is read back into the
  // container, and only the tree changes.
  Flka_File file;
  Model_Guard model;
  FILE* f = file.Open("w+");
  const bool external = call && (call->flags & kEditorExternal);
  if (!f) {
    Tell_Done(2);
    return 0;
  }
  if (external) {
    Einwirk_Global_State state;
    Get_Einwirk_Global(&state);
    Write_Einwirk_State_Block(f, &state);
  }
  if (!Write_Einwirkungen_2003(f) || std::fflush(f) != 0) {
    Tell_Done(2);
    return 0;
  }
  Nw_Editor_Request request = Default_Nw_Request();
  if (call) {
    // The positions in ids are fixed: verification, set, collective, group, with -1 for each that
    // is not given.
    request.flags = call->flags | 0x80;
    request.ids[0] = Id_Of(call->verification);
    request.ids[1] = Id_Of(call->set);
    request.ids[2] = Id_Of(call->collective);
    request.ids[3] = Id_Of(call->group);
    request.kind_available = call->kind_available;
  }
  // The editor program finds five blocks in the file: action state, actions, verification state,
  // tree, arguments. The built-in sheet works on the management's tables instead, so both models
  // are filled before it opens and the result is written from the management.
  if (external) {
    Nw_State state;
    Get_Nw_State(&state);
    if (!Write_Nw_State_Block(f, &state) || !Write_Nachweise_Block(f) || !Write_Nw_Args_Block(f, &request) ||
        !file.Close() || !Run_Editor_Program("QUANDEMO.EXE", file)) {
      Tell_Done(2);
      return 0;
    }
  } else {
    std::rewind(f);
    Read_Einwirk_Block(f);
    Commit_Einwirk_Model(0);
    file.Remove();
    if (!Publish_Tree(file)) {
      Tell_Done(2);
      return 0;
    }
    Add_Extra_Buttons_Once();
    if (!Edit_Nachweise_Sheet(&request)) {
      Tell_Done(2);
      return 0;
    }
    f = file.Open("w");
    if (!f || !Write_Nachweise_2003(f) || !file.Close()) {
      Tell_Done(2);
      return 0;
    }
  }
  f = file.Open("r");
  if (!f || !Read_Nachweise_Block(f)) {
    Read_Back_Failed("Die bearbeiteten Nachweise können nicht gelesen werden.");
    Tell_Done(2);
    return 0;
  }
  // Only the verification is looked up again by its id. The other three are cleared, since they
  // may point into the tree from before the read-back.
  if (call) {
    Nachweis* selected = request.ids[0] >= 0 ? Find_Nachweis_By_Id(Current_Nachweise(), request.ids[0]) : nullptr;
    call->verification = selected;
    call->set = nullptr;
    call->collective = nullptr;
    call->group = nullptr;
  }
  return 1;
}

namespace {

int Run_Nw(Nachweis* verification, Extremierung* set, Lastkollektiv* collective, LastkollektivGruppe* group) {
  // Filled by position, so the order must match the members of Nachweis_Call.
  Nachweis_Call call{g_einwedit.settings.nachweis_flags, verification, set, collective, group, g_einwedit.kind_hook};
  return Edit_Nachweise_Roundtrip(&call);
}

}  // namespace

int Run_Nachweise_Editor() { return Run_Nw(nullptr, nullptr, nullptr, nullptr); }
int Run_Nachweis_Editor(Nachweis* v) { return Run_Nw(v, nullptr, nullptr, nullptr); }
// The owning verification is passed along: set 4 of verification 2 gives the ids 2, 4, -1, -1. The
// collective and the group do the same.
int Run_Extremierung_Editor(Extremierung* e) { return Run_Nw(e ? e->verification : nullptr, e, nullptr, nullptr); }
int Run_Lastkollektiv_Editor(Lastkollektiv* lk) { return Run_Nw(lk ? lk->verification : nullptr, nullptr, lk, nullptr); }
int Run_Gruppe_Editor(LastkollektivGruppe* g) { return Run_Nw(g ? g->verification : nullptr, nullptr, nullptr, g); }

int Run_Nachweise_Editor(int kind, void* object) {
  // The casts trust kind, so object must be of the type that kind stands for. Entries are tested
  // for NULL here because their owner is read at once; the other editors test their argument
  // themselves. An unknown kind gives 0 without opening anything.
  switch (kind) {
    case 11: return Run_Nachweise_Editor();
    case 12: return Run_Nachweis_Editor(static_cast<Nachweis*>(object));
    case 13: return Run_Extremierung_Editor(static_cast<Extremierung*>(object));
    case 14: return Run_Lastkollektiv_Editor(static_cast<Lastkollektiv*>(object));
    case 15: return Run_Gruppe_Editor(static_cast<LastkollektivGruppe*>(object));
    case 16: return Run_Extremierung_Editor(object ? static_cast<Extremierung_Entry*>(object)->owner : nullptr);
    case 17: return Run_Lastkollektiv_Editor(object ? static_cast<Lastkollektiv_Entry*>(object)->owner : nullptr);
    default: return 0;
  }
}

// --- Normalising --------------------------------------------------------------

int Sync_Einwirkungen_Nachweise() {
  Flka_File file;
  Model_Guard model;
  if (!Publish_Actions(file) || !Publish_Tree(file)) {
    Tell_Done(3);
    return 0;
  }
  // Must stand between publishing and taking back: the management first updates its verifications
  // to the new actions, and only then is its tree written out.
  Update_Nachweis_Management();
  if (!Take_Tree_Back(file)) {
    Read_Back_Failed("Die Nachweise können nicht mit den Einwirkungen abgeglichen werden.");
    Tell_Done(3);
    return 0;
  }
  return 1;
}

int Publish_Einwirkungen_Nachweise() {
  Flka_File file;
  Model_Guard model;
  if (!Publish_Actions(file) || !Publish_Tree(file)) {
    Tell_Done(3);
    return 0;
  }
  return 1;
}

int Hand_Over_For_Generierung() {
  // Its own suffix keeps it from emptying or removing a FLKA.TMP that a round trip may still be
  // using.
  Flka_File file(kLgrpSuffix);
  Model_Guard model;
  if (!Publish_Actions(file) || !Publish_Tree(file)) {
    // A refused work file fails the run, as the generation's own writing of
    // it does; otherwise the generated collectives go missing without a word.
    if (const int refused = file.Refused(); refused && Calc_Run_Active())
      Close_Work_File(nullptr, file.Name(), refused);
    return 0;
  }
  file.Close();
  Update_Nachweis_Management();
  return 1;
}

int Prepare_Generierte_Lastkollektive() {
  Nachweise* tree = Current_Nachweise();
  std::vector<Lk_Generierungsregel*> rules;
  for (int i = 0; i < Count_Nachweise(tree); ++i) {
    Nachweis* v = Get_Nachweis(tree, i);
    for (int j = 0; j < Count_LastkollektivGruppen(v); ++j)
      if (Lk_Generierungsregel* r = Get_Gruppe_Generierungsregel(Get_LastkollektivGruppe(v, j))) rules.push_back(r);
  }
  // Without a rule, or with a writer installed, no file is made and the lists already generated
  // stay.
  if (rules.empty() || Get_Gruppe_Lastkollektive_Writer()) return 1;
  {
    Flka_File file;
    Model_Guard model;
    if (!Publish_Actions(file) || !Publish_Tree(file)) {
      // The run's generated collectives would go missing without a word:
      // a file the disk refused fails it (Close_Work_File). The pile's
      // preparation before the run tries the same and stays quiet, so that
      // the box comes once.
      if (const int refused = file.Refused(); refused && Calc_Run_Active())
        Close_Work_File(nullptr, file.Name(), refused);
      Tell_Done(3);
      return 0;
    }
  }
  // Reached only after the hand-over worked, so a failure keeps the earlier lists. The pointer is
  // cleared after the free so that it cannot be used or freed again, and only bit 0 of state goes:
  // 3 becomes 2.
  for (Lk_Generierungsregel* r : rules) {
    Free_Lk_Gruppe_Liste(r->list);
    r->list = nullptr;
    r->generated = 0;
    r->state &= ~1;
  }
  return 1;
}

Nachweise* Normalise_Nachweise_Tree(Nachweise* tree, Einwirkungen* container) {
  if (!tree || !container) return nullptr;
  Nw_Type_Provider defaults{};
  // Type defaults, container and tree are all swapped for the work below and put back at the end,
  // on success and on failure alike.
  Save_Nw_Type_Defaults(&defaults);
  Einwirkungen* saved_container = Set_Current_Einwirkungen(container);
  Nachweise* saved_tree = Set_Current_Nachweise(nullptr);
  Nachweise* result = nullptr;
  {
    Flka_File file;
    Model_Guard model;
    Set_Current_Nachweise(tree);
    bool ok = Publish_Actions(file) && Publish_Tree(file);
    // The new tree replaces an empty one, never the given tree.
    Set_Current_Nachweise(New_Nachweise());
    // On success the result is taken out of the current place, so the next line finds no tree
    // there; on failure that line frees the tree left there. The caller owns the result and still
    // owns the tree it passed in.
    if (ok && Take_Tree_Back(file)) result = Set_Current_Nachweise(nullptr);
    Free_Nachweise(Set_Current_Nachweise(nullptr));
  }
  Set_Current_Einwirkungen(saved_container);
  Set_Current_Nachweise(saved_tree);
  Set_Nw_Type_Defaults(&defaults);
  return result;
}

// --- Definitions and kinds ------------------------------------------------------

void Load_Nachweis_Definitions_Once() {
  if (g_einwedit.definitions_loaded) return;
  g_einwedit.definitions_loaded = true;
  // A missing or empty program name falls back to "MORA.def". The flag is already set, so the file
  // is named only once until the state is reset.
  const char* program = CurOb_Programname();
  std::string name = std::string(program && *program ? program : "MORA") + ".def";
  Set_Nachweis_Def_Datei(name.c_str());
}

// Asks the hook about the type id. No verification, or no hook, counts as available, and any
// answer other than 0 becomes 1.
int Nachweis_Kind_Available(const Nachweis* verification) {
  if (!verification || !g_einwedit.kind_hook) return 1;
  return g_einwedit.kind_hook(verification->type_id) ? 1 : 0;
}

int Nachweis_Data_Available(const Nachweis* verification) {
  // Asks about the kind stored in the data, not the verification's type id; without data the
  // answer is 0 even when no hook is set.
  const NachweisDaten* data = Get_Nachweis_Data(verification);
  if (!data) return 0;
  return g_einwedit.kind_hook ? (g_einwedit.kind_hook(data->kind) ? 1 : 0) : 1;
}
