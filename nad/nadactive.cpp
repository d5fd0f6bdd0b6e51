/*
 * Holds the one active annex of the process: its name, its list entry's flag and the parameter
 * record the getters point into. Read_NAD_List builds the selectable list, Set_Active_NAD picks a
 * name from it, and Activate_NAD resets the record and then loads the annex over the defaults. The
 * parameter getters go through Active_Record, which selects "Deutschland" first when no name is
 * set. Reading a document ends in the same selection path, and the counts of active verifications
 * decide which output chapters are written.
 */
#include "nad/nadactive.h"

#include <cstring>
#include <optional>
#include <set>
#include <vector>

#include "itools/message.h"
#include "itools/textfile.h"
#include "nad/nadec3_oli.h"
#include "nad/nadec5_oli.h"
#include "nad/nadfactors.h"
#include "nad/nadoli.h"
#include "nad/nadfile.h"
#include "nad/nadold.h"
#include "nad/nadprofile.h"
#include "nad/nadrecord.h"
#include "nad/nadwarn.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

constexpr const char* kLocalDefinitions = "lokale Definitionen";
constexpr int kListMax = 300;
constexpr int kUnknownFlag = 17;

struct Nad_Active_State {
  NadRecord record;
  std::optional<std::string> active;  // none: no annex chosen yet
  // Copied from the list entry on activation and kept apart from record.flag, which tells whether
  // the record is filled.
  int active_flag = 0;
  bool ec1_pending = true;  // the EN 1991 table shapes are still to be read
  std::vector<NAD_List_Entry> list;
  std::set<std::string> warned;  // annexes whose failed load was reported
  std::string display;
  void Reset() {
    record = NadRecord{};
    active.reset();
    active_flag = 0;
    ec1_pending = true;
    list.clear();
    warned.clear();
    display.clear();
  }
} g_nadactive;

const int kNadactiveRegistered = Register_State_Reset([] { g_nadactive.Reset(); });

void Ensure_Built_Ins() {
  // Index 0 must be the standard annex and index 1 "Deutschland", because Activate_NAD relies on
  // these positions. The user's files are appended behind them, so two entries or more mean the
  // built-ins are present.
  if (g_nadactive.list.size() >= 2) return;
  g_nadactive.list = {{kNadStandard, 19, 0}, {kNadGermany, 18, 0}};
}

// Every set to its defaults, named "EC-Standard".
void Reset_Record() {
  NadRecord& r = g_nadactive.record;
  // The table definitions are read for the first fill only; later resets just initialise the
  // values again. They come before Init_EC1_Tables, which works on the same tables.
  if (g_nadactive.ec1_pending) Read_EC1_Table_Definitions(&r.ec1);
  r.flag = 19;
  r.user = 0;
  r.variant = 0;
  std::snprintf(r.name, sizeof r.name, "EC-Standard");
  Init_NAD_Record_Sets(&r);
  Init_EC1_Tables(&r.ec1);
  g_nadactive.ec1_pending = false;
}

// The first half of the getters' access rule: an annex is active.
void Ensure_Active() {
  (void)kNadactiveRegistered;
  Read_Application_Profiles();
  if (!g_nadactive.active) {
    Read_NAD_List();
    // Read_NAD_List returns before naming an annex when ZAVI is not set, so the name is set here
    // in either case.
    g_nadactive.active = kNadGermany;
    Activate_NAD();
  }
}

// The whole rule: also the record is filled (a file whose header carries a
// negative flag loads, but leaves the record marked as never filled).
NadRecord* Active_Record() {
  Ensure_Active();
  // A negative flag means the record was never filled; Reset_Record assigns 19.
  if (g_nadactive.record.flag < 0) Reset_Record();
  return &g_nadactive.record;
}

int Count_Kinds(std::initializer_list<int> kinds) {
  const Nad_Verification_Hooks* h = Nad_Verification();
  // Without registered hooks there is nothing to ask, and the count is 0.
  if (!h || !h->count_of_kind) return 0;
  int n = 0;
  for (int k : kinds) n += h->count_of_kind(k);
  return n;
}

}  // namespace

void Name_Active_NAD(const char* name) { g_nadactive.active = name ? name : kNadGermany; }

const char* Read_NAD_List() {
  (void)kNadactiveRegistered;
  Safeguard_Proper_Version();
  g_nadactive.list.clear();
  Ensure_Built_Ins();
  const char* zavi_env = VUKGetEnv("ZAVI");
  if (!zavi_env) return nullptr;
  const std::string zavi = zavi_env;
  // The built-ins count towards the 300, which leaves room for 298 user files. File n lands at
  // index n + 1, so 1.NAD becomes entry 2.
  for (int n = 1; static_cast<int>(g_nadactive.list.size()) < kListMax; ++n) {
    FILE* f = Vuk_Fopen(Vuk_Format("%s\\NADS\\%d.NAD", zavi.c_str(), n).c_str(), "r");
    if (!f) break;
    char line[200];
    // The first line is read only to get past it; the flag and the quoted name follow.
    Read_Line(f, line, sizeof line);
    NAD_List_Entry e;
    e.file = n;
    if (std::fscanf(f, " %d", &e.flag) != 1) e.flag = kUnknownFlag;
    char name[kQuotedNameSize] = {};
    Read_Quoted_Name(f, name);
    e.name = name;
    g_nadactive.list.push_back(std::move(e));
    std::fclose(f);
  }
  if (!g_nadactive.active) g_nadactive.active = kNadGermany;
  return g_nadactive.active->c_str();
}

int NAD_List_Count() { return static_cast<int>(g_nadactive.list.size()); }

const NAD_List_Entry* NAD_List_Entry_At(int i) {
  return i >= 0 && i < NAD_List_Count() ? &g_nadactive.list[static_cast<size_t>(i)] : nullptr;
}

int Activate_NAD() {
  (void)kNadactiveRegistered;
  // Activation can come before any Read_NAD_List. The list then holds just the built-ins, and the
  // name of a user annex falls back to "Deutschland".
  Ensure_Built_Ins();
  if (!g_nadactive.active) g_nadactive.active = kNadGermany;
  int found = -1;
  for (size_t i = 0; i < g_nadactive.list.size() && found < 0; ++i)
    if (g_nadactive.list[i].name == *g_nadactive.active) found = static_cast<int>(i);
  if (found < 0) {
    g_nadactive.active = kNadGermany;
    found = 1;
  }
  const NAD_List_Entry& entry = g_nadactive.list[static_cast<size_t>(found)];
  g_nadactive.active_flag = entry.flag;
  const int file = entry.file;
  // Only index 0 passes "Standard"; a user annex passes "Deutschland" together with its own file
  // number.
  const char* base = found == 0 ? "Standard" : "Deutschland";
  // The reset must come before the load, so that values of the previously active annex do not
  // remain in the record.
  Reset_Record();
  std::string why;
  if (Load_NAD(file, base, &g_nadactive.record, &why)) return 1;
  // The annex stays selected and is printed with its name: the user must
  // learn that its values are not in force.
  if (g_nadactive.warned.insert(*g_nadactive.active).second)
    Show_Warning_Message(0, "Das NAD '%s' kann nicht geladen werden (%s): es gelten die EC-Standardparameter",
                         g_nadactive.active->c_str(), why.c_str());
  return 0;
}

int Set_Active_NAD(const char* name) {
  // The name is copied first because it may point into the list or the active name, and both are
  // changed below.
  const std::optional<std::string> requested =
      name ? std::optional<std::string>(name) : std::nullopt;
  Read_NAD_List();
  const bool germany = !requested || *requested == kLocalDefinitions;
  g_nadactive.active = germany ? std::string(kNadGermany) : *requested;
  const int loaded = Activate_NAD();
  if (germany) return loaded;
  // Activate_NAD replaces a name it cannot find, so a difference here means the fallback took
  // place. A found name gives 0 even when its file did not load.
  if (*g_nadactive.active == *requested) return 0;
  return Show_NAD_Warning_Sheet(requested->c_str(), g_nadactive.active->c_str());
}

const char* Get_Active_NAD_Name() {
  Ensure_Active();
  return g_nadactive.active->c_str();
}

const char* Get_Active_NAD_Display_Name() {
  const std::string name = Get_Active_NAD_Name();
  g_nadactive.display = name == kNadGermany || name == kNadStandard ? name : name + " (benutzerdefiniert)";
  // The suffix takes 20 bytes, so a user annex name longer than 43 bytes loses part of it.
  if (g_nadactive.display.size() > 63) g_nadactive.display.resize(63);
  return g_nadactive.display.c_str();
}

int Get_Active_NAD_Flag() {
  Ensure_Active();
  return g_nadactive.active_flag;
}

EC0_Params* Get_NAD_EC0() { return &Active_Record()->ec0; }
EC1_Tables* Get_NAD_EC1() { return &Active_Record()->ec1; }
EC2_Params* Get_NAD_EC2() { return &Active_Record()->ec2; }
EC3_Params* Get_NAD_EC3() { return &Active_Record()->ec3; }
EC5_Params* Get_NAD_EC5() { return &Active_Record()->ec5; }
EC6_Params* Get_NAD_EC6() { return &Active_Record()->ec6; }
EC9_Params* Get_NAD_EC9() { return &Active_Record()->ec9; }
int Get_NAD_Variant() { return Active_Record()->variant; }
NadRecord* Get_NAD_Record() { return Active_Record(); }

// These values last until the next activation, which initialises the tables again.
int Load_NAD_EC1_DIN1055() { return Load_NAD_EC1_Tables(0, "DIN 1055-(4+5)", &g_nadactive.record.ec1); }

int Read_Active_NAD_Name(FILE* f) {
  char name[kQuotedNameSize] = {};
  // A null stream, a missing keyword and an empty name all leave name[0] at zero and lead to
  // "Deutschland".
  if (f && Seek_Keyword_Value("ACTIV_NADNAME", f, nullptr)) Read_Quoted_Name(f, name);
  if (name[0]) return Set_Active_NAD(name);
  g_nadactive.active = kNadGermany;
  return Activate_NAD();
}

int Write_Active_NAD_Name(FILE* f) {
  // Fetched before the stream is checked, so an annex is chosen even when f is null and the result
  // is -1.
  const char* name = Get_Active_NAD_Name();
  if (!f || std::fprintf(f, "\n\nACTIV_NADNAME\n") < 0) return -1;
  return std::fprintf(f, "«%s»\n", name);
}

int Read_Old_NAD_EC2_Block(FILE* f) {
  // The old list must exist before local definitions are read into it.
  if (!NadDefinition_List_Built()) Build_NadDefinition_List();
  if (!f || !Seek_Keyword_Value("ACTIV_NAD_EC2", f, nullptr)) return 0;
  return Read_Local_NadDefinition(f);
}

const char* Get_Old_NAD_Name() {
  if (!NadDefinition_List_Built()) Build_NadDefinition_List();
  const NadDefinition* current = Current_NadDefinition();
  return current ? current->name : "*** unbekannt ***";
}

int Read_Active_NAD_Blocks(FILE* f) {
  // Stays -1 without a stream or when the position cannot be told; nothing is restored then.
  const long at = f ? std::ftell(f) : -1;
  int result;
  // The older block takes precedence: when it is found, ACTIV_NADNAME is not looked at.
  if (Read_Old_NAD_EC2_Block(f) != 0) {
    const std::string old_name = Get_Old_NAD_Name();
    result = Set_Active_NAD(old_name.c_str());
  } else {
    result = Read_Active_NAD_Name(f);
  }
  if (f && at >= 0) {
    // The searches may have run to the end of the file, so the stream's end and error marks are
    // cleared before going back.
    std::clearerr(f);
    std::fseek(f, at, SEEK_SET);
  }
  return result;
}

int Count_EC2_Nachweise() {
  return Count_Kinds({41, 42, 43, 44, 47, 48, 49, 81, 82, 91, 92, 93, 94, 97, 98, 99});
}
int Count_EC3_Nachweise() { return Count_Kinds({211, 212, 213, 214}); }
int Count_EC5_Nachweise() { return Count_Kinds({221, 222, 224, 225}); }
int Count_EC6_Nachweise() { return 0; }
int Count_EC9_Nachweise() { return Count_Kinds({261, 262}); }
int Count_Internal_Force_Nachweise() { return Count_Kinds({988, 989, 998, 999}); }

int Write_NAD_Load_Factor_Chapter(FILE* f) {
  // Internal-force verifications are not part of the sum; a model with those alone gets no load
  // factor chapter and returns 0.
  const int uses = Count_EC2_Nachweise() + Count_EC3_Nachweise() + Count_EC5_Nachweise() +
                   Count_EC6_Nachweise() + Count_EC9_Nachweise();
  return uses != 0 ? Write_NAD_Lastfaktoren_Oli(f) : 0;
}
int Write_NAD_Part_Chapters(FILE* f) {
  if (Count_EC2_Nachweise() != 0) Write_NAD_EC2_Oli(f);
  if (Count_EC3_Nachweise() != 0) Write_NAD_EC3_Oli(f);
  if (Count_EC5_Nachweise() != 0) Write_NAD_EC5_Oli(f);
  if (Count_EC6_Nachweise() != 0) Write_NAD_EC6_Oli(f);
  // The result reports the EN 1999 chapter alone, so 0 can also follow after other chapters were
  // written.
  if (Count_EC9_Nachweise() == 0) return 0;
  Write_NAD_EC9_Oli(f);
  return f && Get_NAD_EC9() ? 1 : 0;
}
int NAD_Reserved() { return 0; }
