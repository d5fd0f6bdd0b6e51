/*
 * Writes the detail sections, protocols and final documents of the result list and of the export,
 * with one set of functions for both that takes the differences from the table kSides. Texts go
 * into a side's block file under a key of number, set and section. Begin_Nachweis_Sections opens a
 * temporary protocol file per active side, the protocol services write into it while the
 * calculation runs, and End_Nachweis_Sections appends it to the block file and removes it. The
 * pointer St().target tells writers whether protocol lines are wanted at the moment. At the end of
 * the run the document writers copy the blocks into the list and the export file.
 */
#include "tarvextr/results/nwsect.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "itools/compfile.h"
#include "platform/olilayout.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/apphooks.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/results/nwdetail.h"
#include "tarvextr/results/nwdp.h"
#include "tarvextr/results/nwpoints.h"
#include "tarvextr/superpos/nwresult.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/actions/tarvctx_internal.h"
#include "tarvextr/results/vxpeinw.h"
#include "vuklib/comment.h"
#include "vuklib/vukexport.h"

namespace {

constexpr int kTitleSize = 100;
// Negative, so it cannot meet the key of a single point or node: Side::Open and Copy_List take
// numbers from 0 up.
constexpr int kAllPoints = -3;  // first key part of the blocks of all export records
constexpr int kGo = 2;          // filter bit: go on writing the point
// Output-list bytes: the "less or equal" and the arrow glyph of its font.
constexpr const char* kLessEqual = "\xF3";
constexpr const char* kArrow = "\x88";

enum Side_Index { kNW, kEX };

// Owns the protocol files and the two reusable export objects. The target entries just borrow the
// protocol pointer, so they have to be cleared whenever that file is closed.
struct Sect_State {
  FILE* protocol[2] = {};  // NWND.TMP, EXND.TMP
  FILE* target[2] = {};    // the protocol file while a point's protocol block is open
  VUKExportObject* point_object = nullptr;
  VUKExportObject* node_object = nullptr;
  EX_Record_Hook point_hook = nullptr;
  EX_Record_Hook node_hook = nullptr;
};

Sect_State& St() {
  static Sect_State s;
  return s;
}

const char* const kProtocolName[2] = {"NWND.TMP", "EXND.TMP"};

void Close_Protocol(int side) {
  Sect_State& s = St();
  if (s.protocol[side]) {
    // The table notes for this stream go before fclose, because a file opened later may get the
    // same FILE address.
    Forget_Block_Tables(s.protocol[side]);
    std::fclose(s.protocol[side]);
    s.protocol[side] = nullptr;
    Remove_Component_File(kProtocolName[side]);
  }
  s.target[side] = nullptr;
}

// Files and objects are released before the state is overwritten; the other way round their
// pointers would be lost.
const int kReset = Register_State_Reset([] {
  Close_Protocol(kNW);
  Close_Protocol(kEX);
  Free_VUKExportObject(St().point_object);
  Free_VUKExportObject(St().node_object);
  St() = Sect_State{};
});

tarvextr_internal::Run_State& Run() { return tarvextr_internal::Ctx().run; }

// These two give the block openers of both sides one signature, so that the Side table can hold
// either.
int Nw_Begin(FILE* f, int number, int second, int third) { return Begin_Block(f, number, second, third); }
int Ex_Begin(FILE* f, int number, int second, int third) { return Open_Nwep_Block(f, number, second, third); }

// What differs between the result-list and the export side.
struct Side {
  Side_Index index;
  int (*point_number)(int point);
  int (*node_number)(int node);
  FILE* (*block_file)();
  int (*begin)(FILE* file, int number, int second, int third);
  int (*end)(FILE* file);
  int (*append)(FILE* file, const char* prefix);
  bool end_of_text;  // sections end with "#END_OF_TEXT" (output-list side)
  // The hook entries are pointers to members, not the hooks themselves. The hook is looked up in
  // Get_App_Hooks() at the time of use, so one that is set or reset after this table was built
  // still takes effect.
  app_hooks::Index App_Hooks::*filter;
  app_hooks::Component_Name App_Hooks::*component_name;
  app_hooks::Detail App_Hooks::*section;
  app_hooks::Detail App_Hooks::*verification;
  app_hooks::Detail App_Hooks::*detail;
  app_hooks::Point_Extremes App_Hooks::*extremes;
  app_hooks::Result App_Hooks::*result;
  app_hooks::Detail App_Hooks::*node_detail;
  app_hooks::Result App_Hooks::*node_result;
  app_hooks::Point_Values App_Hooks::*values;

  // List blocks carry 0 here, the same 0 that Write_NW_Document copies by. Export blocks carry the
  // current set number, which must stay unchanged until the file is assembled, since the copies
  // without a key list look the blocks up by it.
  int Second() const { return index == kNW ? 0 : Run().ex_set; }
  // Protocol lines follow in the file's current block: on the output-list
  // side they need a table to stand in.
  void Text_Follows(FILE* file) const {
    if (end_of_text) Need_Block_Table(file);
  }
  // Ends the table open in the file's current block, if any.
  void End_Table(FILE* file) const {
    if (end_of_text) End_Block_Table(file);
  }
  int Run_Count() const { return index == kNW ? Run_NW_Count() : Run_EX_Count(); }
  // Opens the point's (node's) block in the side's block file.
  bool Open(int number, int section) const {
    FILE* f = block_file();
    // A missing file, a negative number and a failed begin all give false. Callers then drop their
    // text instead of adding it to whatever block happens to be current.
    return f && number >= 0 && begin(f, number, Second(), section) != 0;
  }
};

// The entries stand in the order of Side_Index, because the table is indexed with kNW and kEX. The
// initializers follow the member order of Side; several neighbours share a type, so two swapped
// entries would still compile.
const Side kSides[2] = {
    {kNW, Get_Point_NW_Number, Get_Node_NW_Number, Current_NWDP_File, Nw_Begin, End_Block, Append_To_NWDP, true,
     &App_Hooks::Point_Filter_NW, &App_Hooks::Component_Name_NW, &App_Hooks::Point_Section_NW,
     &App_Hooks::Point_Verification_NW, &App_Hooks::Point_Detail_NW, &App_Hooks::Point_Extremes_NW,
     &App_Hooks::Point_Result_NW, &App_Hooks::Node_Detail_NW, &App_Hooks::Node_Result_NW,
     &App_Hooks::Point_Values_NW},
    {kEX, Get_Point_EX_Number, Get_Node_EX_Number, Get_Nwep_File, Ex_Begin, Close_Nwep_Block, Append_To_Nwep, false,
     &App_Hooks::Point_Filter_EX, &App_Hooks::Component_Name_EX, &App_Hooks::Point_Section_EX,
     &App_Hooks::Point_Verification_EX, &App_Hooks::Point_Detail_EX, &App_Hooks::Point_Extremes_EX,
     &App_Hooks::Point_Result_EX, &App_Hooks::Node_Detail_EX, &App_Hooks::Node_Result_EX,
     &App_Hooks::Point_Values_EX},
};

bool Point_In_Window(int point) { return point >= 0 && point < Window_Point_Count(); }
bool Node_In_Window(int node) { return node >= 0 && node < Window_Node_Count(); }

// A member the verification does not select gets no section.
bool Member_Selected(NachweisDaten* data, int point) { return Point_Passes_Filter(data, point); }

// -1 stands for "no member" whenever the lookup fails, whatever it left in the variable.
int Point_Member(int point) {
  int member = -1;
  return Get_Detail_Point(point, &member, nullptr) ? member : -1;
}

float First_Value(const float* values) { return values ? values[0] : 0.0f; }

// " bei x = ..., y = ..., z = ..." for the first count values.
std::string Coordinate_Text(const float* values, int count) {
  static const char* const kFormat[3] = {" bei x = %.2f m", ", y = %.2f m", ", z = %.2f m"};
  std::string text;
  // The three formats limit the loop: a larger count is cut to 3, and null values give an empty
  // text. The values 1.5 and 2 give " bei x = 1.50 m, y = 2.00 m".
  for (int i = 0; values && i < std::min(count, 3); ++i) text += Vuk_Format(kFormat[i], values[i]);
  return text;
}

// The title from the hook, else the default; at most kTitleSize - 1 characters.
std::string Title(app_hooks::Title hook, int index, int list_number, int number, const float* values,
                  const std::string& fallback) {
  // The default is cut to 99 characters, the same length a hook can reach in its buffer of 100
  // with the terminator.
  if (!hook) return fallback.substr(0, kTitleSize - 1);
  char text[kTitleSize] = {};
  // The hook's return value is not used. A hook that wants no title leaves the text empty, and
  // Write_Contents then writes no contents mark.
  hook(text, kTitleSize, index, list_number, number, values);
  text[kTitleSize - 1] = '\0';
  return text;
}

// The title behind an output-list contents mark, then the record's comment.
void Write_Contents(const Side& s, int number, int section, const std::string& title, const Detail_Record* record) {
  FILE* f = s.block_file();
  // Add_To_Point_Sections later finds a point's section by this mark, so its wording and the line
  // break in front of it must match the search text there.
  if (!title.empty() && s.Open(number, section)) {
    std::fputs("\n#CONTENTS\n ", f);
    std::fputs(title.c_str(), f);
    std::fputc('\n', f);
  }
  // The block is opened again for the comment, because with an empty title it has not been opened
  // yet.
  if (record && record->text && *record->text && s.Open(number, section)) Write_User_Comment_OLI(f, record->text);
}

// --- Export records ----------------------------------------------------------------

VUKExportObject* Export_Object(VUKExportObject*& slot, int type, int data_flag, int doubles) {
  // One object per slot is made at the first call and used again for the later records, so type,
  // flag and size count at that first call.
  if (slot) return slot;
  VUKExportObject* object = New_VUKExportObject(type, -1, -1, nullptr, data_flag, nullptr);
  if (!object || !Resize_VUKParamBlock(&object->block, 3, doubles, 0)) {
    Free_VUKExportObject(object);
    return nullptr;
  }
  // The slot is filled after the resize has succeeded. After a failure it stays null and the next
  // record tries again.
  slot = object;
  return slot;
}

// Fills and writes a record of the node form (type 4).
int Write_Node_Form(int run_number, int ex, const std::string& title, int number, const float* values,
                    int further, int section, int index, EX_Record_Hook hook) {
  VUKExportObject* object = Export_Object(St().node_object, 4, 0, 12);
  if (!object) return 0;
  const int c = Node_Coordinates();
  // The records of a section share one block. It is made current again for each record, since the
  // blocks of single points and nodes may have been opened in between.
  Open_Nwep_Block_Current(kAllPoints, Run().ex_set, section);
  Set_VUKParam(4, run_number, ex, title.c_str(), &object->param);
  // The object still holds the previous record's values; without this a record with null values
  // would repeat the coordinates of the one before.
  Clear_VUKParamBlock(&object->block);
  object->block.ints[0] = number;
  object->block.ints[1] = c;
  object->block.ints[2] = further;
  // The coordinate count has to stay within the 12 doubles reserved when the object was made.
  for (int i = 0; values && i < c; ++i) object->block.doubles[i] = values[i];
  // The hook comes last, so it sees the filled record and can change it before it is written.
  if (hook) hook(index, object);
  return Write_VUKExportObject(Get_Nwep_File(), object);
}

std::string Node_Default_Title(const char* word, int number, const float* values) {
  // The word "Knoten", number 7 and one coordinate of 1.5 give "Knoten 7 bei x = 1.50 m".
  return Vuk_Format("%s %d", word, number) + Coordinate_Text(values, Node_Coordinates());
}

// --- Sections ---------------------------------------------------------------------------

int Point_Section(const Side& s, int point, NachweisDaten* data, Nachweis* v, int a, int b) {
  const auto hook = Get_App_Hooks().*s.section;
  if (!s.block_file() || !hook || !Point_In_Window(point) || !data || !v) return 0;
  // The member filter is asked before the block is opened, so a point whose member is not selected
  // gets no block from here.
  if (!Member_Selected(data, point) || !s.Open(s.point_number(point), kNwdpDetailPoint)) return 0;
  return hook(point, data, v, a, b);
}

int Point_Verification(const Side& s, int point, NachweisDaten* data, Nachweis* v, int a, int b) {
  // data->param is required because node_ops is read from it below, even when no hook is set.
  if (!s.block_file() || !Point_In_Window(point) || !data || !v || !data->param) return 0;
  if (!Member_Selected(data, point)) return 0;
  const int number = s.point_number(point);
  if (!s.Open(number, kNwdpDetailPoint)) return 0;
  const App_Hooks& h = Get_App_Hooks();
  // This hook writes into the side's block file, where Open has just made the point's block
  // current; the detail hook below is meant for the protocol.
  if (h.*s.verification) (h.*s.verification)(point, data, v, a, b);
  FILE* protocol = St().protocol[s.index];
  if (protocol && data->param->node_ops) {
    // The target is set just for the hook call, which fetches it through NW_Protocol_Target or
    // EX_Protocol_Target. The protocol block gets the same key as the one in the block file.
    St().target[s.index] = protocol;
    s.begin(protocol, number, s.Second(), kNwdpDetailPoint);
    if (h.*s.detail) (h.*s.detail)(point, data, v, a, b);
  }
  // Cleared on every path that gets here, since Point_Extremes takes a set target as leave to
  // write.
  St().target[s.index] = nullptr;
  return 1;
}

int Node_Detail(const Side& s, int node, NachweisDaten* data, Nachweis* v, int a, int b) {
  const auto hook = Get_App_Hooks().*s.node_detail;
  if (!s.block_file() || !hook || !v || !s.Open(s.node_number(node), kNwdpDetailNode)) return 0;
  return hook(node, data, v, a, b);
}

int Point_Extremes(const Side& s, int point, NachweisDaten* data, Nachweis* v, Nw_Result* r, int a, int b) {
  const auto hook = Get_App_Hooks().*s.extremes;
  // The target must have been set by the caller, as Point_Result does; without it nothing is
  // written and the result is 0.
  if (!St().target[s.index] || !hook || !Point_In_Window(point) || !data || !v || !r || !r->holds_values) return 0;
  // The result may cover fewer points than the window, so the index is checked against n_pnt
  // before the flag is read. A flag of 0 skips the point.
  if (!r->flags || point >= r->n_pnt || r->flags[point] == 0) return 0;
  const ExtremalMatrix env = Nw_Result_Envelope(r);
  const ExtremalMatrix node_env = Nw_Result_Node_Envelope(r);
  // The row counts handed over are one more than n_lf and n_nw: with n_lf = 12 the hook is told
  // 13.
  return hook(point, data, v, a, b, r->flags[point], r->n_lf + 1, Get_Extremal_Min_Rows(&env, point),
              Get_Extremal_Max_Rows(&env, point), r->n_nw + 1, Get_Extremal_Min_Rows(&node_env, point),
              Get_Extremal_Max_Rows(&node_env, point), r->node_origins);
}

int Point_Result(const Side& s, int point, NachweisDaten* data, Nachweis* v, Nw_Result* r, int a, int b) {
  if (!s.block_file() || !Point_In_Window(point) || !data || !v || !Member_Selected(data, point)) return 0;
  const int number = s.point_number(point);
  if (number < 0) return 0;
  // The extremes go into the protocol, while the result hook further down writes to the block
  // file. The protocol text reaches the block file in End_Side, after the points and nodes are
  // done.
  if (FILE* protocol = St().protocol[s.index]) {
    St().target[s.index] = protocol;
    s.begin(protocol, number, s.Second(), kNwdpDetailPoint);
    Point_Extremes(s, point, data, v, r, a, b);
    if (s.end_of_text) {
      // The table has to end before the flags are reset. The reset is written even if no extremes
      // were, so a point's protocol on the list side closes the same way with or without them.
      s.End_Table(protocol);
      OLI_setFlags(protocol, 0);
    }
    St().target[s.index] = nullptr;
  }
  if (!s.Open(number, kNwdpDetailPoint)) return 0;
  int result = 0;
  const auto hook = Get_App_Hooks().*s.result;
  if (r && r->holds_values && hook) {
    const ExtremalMatrix env = Nw_Result_Envelope(r);
    result = hook(point, &env, v, r->origins);
  }
  // Done without values or hook as well, because an earlier section of this point may have left a
  // table open in the block.
  s.End_Table(s.block_file());
  return result;
}

int Node_Result(const Side& s, int node, Nachweis* v, Nw_Result* envelope) {
  if (!s.Open(s.node_number(node), kNwdpDetailNode)) return 0;
  int result = 0;
  const auto hook = Get_App_Hooks().*s.node_result;
  if (envelope && envelope->holds_values && hook) {
    const ExtremalMatrix view = Nw_Result_Envelope(envelope);
    result = hook(node, &view, v, envelope->origins);
  }
  // Node_Detail may have left a table open in this block, so it is ended even when no result was
  // written.
  s.End_Table(s.block_file());
  return result;
}

int Point_Values(const Side& s, int point, Nw_Result* group) {
  const auto hook = Get_App_Hooks().*s.values;
  // The group result is sized when it is created, so the point is checked against its own n_pnt as
  // well as against the window.
  if (!hook || !Point_In_Window(point) || !group || !group->flags || point >= group->n_pnt) return 0;
  if (group->flags[point] == 0 || !s.Open(s.point_number(point), kNwdpDetailPoint)) return 0;
  const ResultMatrix rows = Nw_Result_Rows(group);
  return hook(point, group->flags[point], Get_Result_Row(&rows, point), group->origins);
}

// Begin_Side and End_Side both ask this, so the answer must not change between them; otherwise the
// protocol opened at the beginning would be neither appended nor closed at the end.
bool Side_Active(const Side& s) { return s.block_file() && s.Run_Count() > 0; }

void Begin_Side(const Side& s, NachweisDaten* data, Nachweis* v, int a, int b) {
  if (!Side_Active(s)) return;
  // An aborted verification does not get to End_Side. Its leftover protocol is dropped here, not
  // appended to the next one.
  Close_Protocol(s.index);
  // Opened for reading too, since the text is read back when it is appended. If the open fails the
  // pointer is null: the protocol steps are skipped and the block file still gets its sections.
  St().protocol[s.index] = Open_Component_File(kProtocolName[s.index], "w+");
  for (int i = 0; i < Window_Point_Count(); ++i) {
    if (s.point_number(i) < 0) continue;
    Point_Section(s, i, data, v, a, b);
    Point_Verification(s, i, data, v, a, b);
  }
  for (int i = 0; i < Window_Node_Count(); ++i)
    if (s.node_number(i) >= 0) Node_Detail(s, i, data, v, a, b);
}

void End_Side(const Side& s, NachweisDaten* data, Nachweis* v, Nw_Result* result, Nw_Result* node_envelope, int a,
              int b) {
  if (!Side_Active(s)) return;
  // The results come before the append below, because Point_Result still adds to the protocol.
  for (int i = 0; i < Window_Point_Count(); ++i)
    if (s.point_number(i) >= 0) Point_Result(s, i, data, v, result, a, b);
  if (node_envelope && v)
    for (int i = 0; i < Window_Node_Count(); ++i)
      if (s.node_number(i) >= 0) Node_Result(s, i, v, node_envelope);
  if (FILE* protocol = St().protocol[s.index]) {
    // The last block of the protocol is ended before its text is taken over; Close_Protocol then
    // deletes the temporary file.
    s.end(protocol);
    s.append(protocol, "");
  }
  Close_Protocol(s.index);
}

// --- Protocol services ------------------------------------------------------------------

// The filter step: true with the protocol file as the current target (and
// the point's block open in it when asked); false with the value to return.
bool Filter(const Side& s, int point, bool open_block, int* stop) {
  *stop = 0;
  FILE* protocol = St().protocol[s.index];
  const int number = s.point_number(point);
  // Here stop remains 0, so the caller reports that nothing was written.
  if (!protocol || number < 0) return false;
  if (const auto hook = Get_App_Hooks().*s.filter) {
    const int bits = hook(point);
    // The filter's answer goes back to the caller when bit value 2 is missing: 5 stops the point
    // and is returned as 5, whereas 7 lets it go on. Clearing the target also holds back later
    // lines that ask for it.
    if (!(bits & kGo)) {
      St().target[s.index] = nullptr;
      *stop = bits;
      return false;
    }
  }
  St().target[s.index] = protocol;
  if (open_block) s.begin(protocol, number, s.Second(), kNwdpDetailPoint);
  return true;
}

int Point_Filter(const Side& s, int point) {
  // Just asks, without changing the target. With no protocol or no number the answer is 0; with no
  // hook the 16 low bits are set, which includes the bit for going on.
  if (!St().protocol[s.index] || s.point_number(point) < 0) return 0;
  const auto hook = Get_App_Hooks().*s.filter;
  return hook ? hook(point) : 0xFFFF;
}

int Lastkollektiv_Header(const Side& s, int point, Lastkollektiv* k) {
  int stop = 0;
  if (!k) return 0;
  if (!Filter(s, point, true, &stop)) return stop;
  FILE* f = St().target[s.index];
  s.Text_Follows(f);
  // A collective within a group is shown with the group's name; its own name appears when it
  // stands alone.
  if (LastkollektivGruppe* g = k->group)
    return Vuk_Fprintf(f, "  ╬bLastkollektiv %d, Lastkollektivgruppe %d:╬r %s\n", k->head.number, g->head.number,
                       g->head.name ? g->head.name : "");
  return Vuk_Fprintf(f, "  ╬bLastkollektiv %d:╬r %s\n", k->head.number, k->head.name ? k->head.name : "");
}

int Extremierung_Header(const Side& s, int point, int component, int side, Extremierung* set) {
  int stop = 0;
  if (!set) return 0;
  // The block is not opened yet, because the component name is still to be found and without one
  // no header may be written.
  if (!Filter(s, point, false, &stop)) return stop;
  const auto hook = Get_App_Hooks().*s.component_name;
  const char* name = hook ? hook(component, side, set) : nullptr;
  // No hook or no name means that this component is not shown. The target is cleared too, so that
  // writers asking for it find none.
  if (!name) {
    St().target[s.index] = nullptr;
    return 0;
  }
  FILE* f = St().target[s.index];
  s.begin(f, s.point_number(point), s.Second(), kNwdpDetailPoint);
  s.Text_Follows(f);
  int n = 0;
  // The heading takes one of three forms: a group by its number, a nested set by its path, and a
  // set without parent by its number.
  if (set->head.type & kExtr_Gruppe) {
    n = Vuk_Fprintf(f, "  ╬bLastkollektivgruppe %d:╬r", set->head.number);
  } else if (set->parent) {
    char path[200];
    Format_Extremierung_Path(path, sizeof path, set);
    n = Vuk_Fprintf(f, "  ╬bExtremierung %s:╬r", path);
  } else {
    n = Vuk_Fprintf(f, "  ╬bExtremierung %d:╬r", set->head.number);
  }
  // Side 1 is printed as max, and any other value as min. The return value adds up what both
  // prints returned.
  return n + Vuk_Fprintf(f, " %s %s\n", side == 1 ? "max" : "min", name);
}

int Protocol_Heading(const Side& s, int point, const char* text) {
  int stop = 0;
  // A null text returns before the filter, so it leaves the target as it was.
  if (!text) return 0;
  if (!Filter(s, point, true, &stop)) return stop;
  s.Text_Follows(St().target[s.index]);
  return Vuk_Fprintf(St().target[s.index], "  ╬b%s╬r\n", text);
}

int Protocol_Masked(const Side& s, int point, int mask) {
  FILE* protocol = St().protocol[s.index];
  const int number = s.point_number(point);
  if (!protocol || number < 0) return 0;
  const auto hook = Get_App_Hooks().*s.filter;
  // The caller's mask picks from the filter's bits, and bit value 2 is not required as it is in
  // Filter. An answer of 6 with mask 4 gives 4 and starts the protocol; with mask 1 it gives 0 and
  // clears the target.
  const int bits = (hook ? hook(point) : 0xFFFF) & mask;
  if (bits == 0) {
    St().target[s.index] = nullptr;
    return 0;
  }
  St().target[s.index] = protocol;
  s.begin(protocol, number, s.Second(), kNwdpDetailPoint);
  // The kernel writes its lines into the target.
  s.Text_Follows(protocol);
  return bits;
}

// --- Documents ------------------------------------------------------------------------------

bool Document_Appends(const char* set_name) { return set_name || Run().append_lists; }

// A list named explicitly is appended to; the fallback name starts a new file unless append_lists
// is set.
FILE* Open_Document(const char* set_name, const char* fallback) {
  return Open_Component_File(set_name ? set_name : fallback, Document_Appends(set_name) ? "a" : "w");
}

// The list number selects NW points (0), NW nodes (1), EX points (2) or EX nodes (3). Copying
// stops at the first failure, negative numbers are passed over, and an empty list counts as
// success.
bool Copy_List(int which, int second, int section, int (*copy)(FILE*, int, int, int), FILE* out) {
  int n = 0;
  const int32_t* numbers = Run_Number_List(which, &n);
  bool ok = true;
  for (int i = 0; ok && i < n; ++i)
    if (numbers[i] >= 0) ok = copy(out, numbers[i], second, section) != 0;
  return ok;
}

}  // namespace

// --- Detail texts and records ----------------------------------------------------------

void Write_NW_Point_Text(int point) {
  const Side& s = kSides[kNW];
  if (!s.block_file() || !Point_In_Window(point)) return;
  // A point without a number is not turned away here: Side::Open refuses the negative number in
  // Write_Contents, so nothing is written.
  const int nw = Get_Point_NW_Number(point);
  const int member = Point_Member(point);
  const float* values = Get_Point_Values(point);
  const std::string title =
      Title(Get_App_Hooks().Point_Title, point, nw, member, values,
            Vuk_Format("Detailnachweispunkt %d:  Stab %d bei s = %.2f m\n", nw, member, First_Value(values)));
  Write_Contents(s, nw, kNwdpDetailPoint, title, Get_Detailpoint_Record(point));
}

void Write_NW_Node_Text(int node) {
  const Side& s = kSides[kNW];
  if (!s.block_file() || !Node_In_Window(node)) return;
  const int nw = Get_Node_NW_Number(node);
  // These presets give number 0 and no coordinates if the lookup leaves them untouched, since its
  // return value is not used.
  int number = 0;
  const float* values = nullptr;
  Get_Detail_Node(node, &number, &values);
  const std::string title = Title(Get_App_Hooks().Node_Title, node, nw, number, values,
                                  Node_Default_Title("Detailnachweisknoten", number, values));
  Write_Contents(s, nw, kNwdpDetailNode, title, Get_Detailnode_Record(node));
}

int Write_EX_Point_Record(int point) {
  if (!Get_Nwep_File() || !Point_In_Window(point)) return 0;
  // This form has its own object with room for 16 doubles, apart from the node form, because the
  // two differ in type and size.
  VUKExportObject* object = Export_Object(St().point_object, 3, 1, 16);
  if (!object) return 0;
  const int ex = Get_Point_EX_Number(point);
  const int member = Point_Member(point);
  const float* values = Get_Point_Values(point);
  const std::string title = Title(Get_App_Hooks().Point_Title, point, ex, member, values,
                                  Vuk_Format("Punkt %d: Stab %d bei s = %.2f m", ex, member, First_Value(values)));
  Open_Nwep_Block_Current(kAllPoints, Run().ex_set, kNwdpDetailPoint);
  Set_VUKParam(3, Point_Number(point), ex, title.c_str(), &object->param);
  Clear_VUKParamBlock(&object->block);
  // The second integer is not set here and stays as the clearing left it, unless the hook fills
  // it.
  object->block.ints[0] = member;
  object->block.ints[2] = Get_Detailpoint_Record(point)->further;
  object->block.doubles[0] = First_Value(values);
  // Runs on the filled record, so an application can change the values or use the doubles behind
  // the first.
  if (St().point_hook) St().point_hook(point, object);
  return Write_VUKExportObject(Get_Nwep_File(), object);
}

int Write_EX_Node_Record(int node) {
  if (!Get_Nwep_File() || !Node_In_Window(node)) return 0;
  const int ex = Get_Node_EX_Number(node);
  int number = 0;
  const float* values = nullptr;
  Get_Detail_Node(node, &number, &values);
  const std::string title =
      Title(Get_App_Hooks().Node_Title, node, ex, number, values, Node_Default_Title("Knoten", number, values));
  return Write_Node_Form(Node_Number(node), ex, title, number, values, Get_Detailnode_Record(node)->further,
                         kNwdpDetailNode, node, St().node_hook);
}

int Write_EX_Point_Record_Coords(int point) {
  if (!Get_Nwep_File() || !Point_In_Window(point)) return 0;
  const int ex = Get_Point_EX_Number(point);
  const int member = Point_Member(point);
  const float* values = Get_Point_Values(point);
  // The default title counts by the EX number, while the record's first integer is the member
  // number.
  const std::string title =
      Title(Get_App_Hooks().Point_Title, point, ex, member, values, Node_Default_Title("Punkt", ex, values));
  // The point goes out in the node form, with coordinates in place of a single position, but it
  // stays in the point section and uses the point hook.
  return Write_Node_Form(Point_Number(point), ex, title, member, values, Get_Detailpoint_Record(point)->further,
                         kNwdpDetailPoint, point, St().point_hook);
}

// Both hooks are replaced together, so passing null for one switches it off. They stay set across
// runs until the next call or a state reset.
void Set_EX_Record_Hooks(EX_Record_Hook point, EX_Record_Hook node) {
  St().point_hook = point;
  St().node_hook = node;
}

// --- Sections ----------------------------------------------------------------------------

int NW_Point_Section(int p, NachweisDaten* d, Nachweis* v, int a, int b) { return Point_Section(kSides[kNW], p, d, v, a, b); }
int NW_Point_Verification(int p, NachweisDaten* d, Nachweis* v, int a, int b) {
  return Point_Verification(kSides[kNW], p, d, v, a, b);
}
int NW_Node_Detail(int n, NachweisDaten* d, Nachweis* v, int a, int b) { return Node_Detail(kSides[kNW], n, d, v, a, b); }
int NW_Point_Result(int p, NachweisDaten* d, Nachweis* v, Nw_Result* r, int a, int b) {
  return Point_Result(kSides[kNW], p, d, v, r, a, b);
}
int NW_Point_Extremes(int p, NachweisDaten* d, Nachweis* v, Nw_Result* r, int a, int b) {
  return Point_Extremes(kSides[kNW], p, d, v, r, a, b);
}
int NW_Node_Result(int n, Nachweis* v, Nw_Result* e) { return Node_Result(kSides[kNW], n, v, e); }
int NW_Point_Values(int p, Nw_Result* g) { return Point_Values(kSides[kNW], p, g); }

int EX_Point_Section(int p, NachweisDaten* d, Nachweis* v, int a, int b) { return Point_Section(kSides[kEX], p, d, v, a, b); }
int EX_Point_Verification(int p, NachweisDaten* d, Nachweis* v, int a, int b) {
  return Point_Verification(kSides[kEX], p, d, v, a, b);
}
int EX_Node_Detail(int n, NachweisDaten* d, Nachweis* v, int a, int b) { return Node_Detail(kSides[kEX], n, d, v, a, b); }
int EX_Point_Result(int p, NachweisDaten* d, Nachweis* v, Nw_Result* r, int a, int b) {
  return Point_Result(kSides[kEX], p, d, v, r, a, b);
}
int EX_Point_Extremes(int p, NachweisDaten* d, Nachweis* v, Nw_Result* r, int a, int b) {
  return Point_Extremes(kSides[kEX], p, d, v, r, a, b);
}
int EX_Node_Result(int n, Nachweis* v, Nw_Result* e) { return Node_Result(kSides[kEX], n, v, e); }
int EX_Point_Values(int p, Nw_Result* g) { return Point_Values(kSides[kEX], p, g); }

void Begin_Nachweis_Sections(NachweisDaten* data, Nachweis* v, int a, int b) {
  // The list side is finished before the export side begins, and a side without block file or
  // numbers returns at once.
  for (const Side& s : kSides) Begin_Side(s, data, v, a, b);
}

void End_Nachweis_Sections(NachweisDaten* data, Nachweis* v, Nw_Result* result, Nw_Result* node_envelope, int a,
                           int b) {
  for (const Side& s : kSides) End_Side(s, data, v, result, node_envelope, a, b);
}

// --- Protocol services ------------------------------------------------------------------------

int NW_Point_Filter(int point) { return Point_Filter(kSides[kNW], point); }
int EX_Point_Filter(int point) { return Point_Filter(kSides[kEX], point); }
int Print_Lastkollektiv_Header(int point, Lastkollektiv* k) { return Lastkollektiv_Header(kSides[kNW], point, k); }
int Print_Lastkollektiv_Header_EX(int point, Lastkollektiv* k) { return Lastkollektiv_Header(kSides[kEX], point, k); }
int Print_Extremierung_Header(int point, int component, int side, Extremierung* set) {
  return Extremierung_Header(kSides[kNW], point, component, side, set);
}
int Print_Extremierung_Header_EX(int point, int component, int side, Extremierung* set) {
  return Extremierung_Header(kSides[kEX], point, component, side, set);
}
int Print_Protocol_Heading(int point, const char* text) { return Protocol_Heading(kSides[kNW], point, text); }
int Print_Protocol_Heading_EX(int point, const char* text) { return Protocol_Heading(kSides[kEX], point, text); }
int Begin_NW_Protocol_Masked(int point, int mask) { return Protocol_Masked(kSides[kNW], point, mask); }
int Begin_EX_Protocol_Masked(int point, int mask) { return Protocol_Masked(kSides[kEX], point, mask); }
// The pointer is borrowed and may be null after a filter has stopped a point, so callers have to
// test it. It ends with the protocol file in End_Nachweis_Sections.
FILE* NW_Protocol_Target() { return St().target[kNW]; }
FILE* EX_Protocol_Target() { return St().target[kEX]; }

int Write_Max_Ausnutzung(FILE* file, const char* prefix, double u) {
  if (!file) return 0;
  // The limit follows the three printed decimals, so that figure and verdict agree: 1.0004 prints
  // as 1.000 and is met, 1.0006 prints as 1.001 and is not.
  const bool met = u < 1.0005;
  return Vuk_Fprintf(file, "%sMax. Ausnutzung:  U = %.3f  %s  1   %s   ╬bNachweis %serfüllt╬r\n", prefix ? prefix : "",
                     u, met ? kLessEqual : ">", kArrow, met ? "" : "nicht ");
}

int Write_NW_Max_Ausnutzung(int point, double u) {
  int stop = 0;
  // No block is opened here, so the line joins the block that is already current in the protocol.
  if (!Filter(kSides[kNW], point, false, &stop)) return stop;
  kSides[kNW].Text_Follows(St().target[kNW]);
  return Write_Max_Ausnutzung(St().target[kNW], "   ", u);
}

// --- Documents -----------------------------------------------------------------------------------

namespace {

// The text of each point's and node's blocks of this run, in the list's
// order.
std::vector<std::string> Run_Pieces() {
  std::vector<std::string> pieces;
  // Points first, then nodes, the order in which Write_NW_Document copies them.
  // Add_To_Point_Sections pairs the i-th piece with the i-th heading and depends on it.
  for (int which = 0; which < 2; ++which) {
    int n = 0;
    const int32_t* numbers = Run_Number_List(which, &n);
    for (int i = 0; i < n; ++i) {
      if (numbers[i] < 0) continue;
      std::string text;
      // If the scratch file cannot be opened, an empty piece is still added, so the number of
      // pieces continues to match the number of points and nodes.
      if (FILE* out = Open_Scratch_File()) {
        Copy_NWDP_Block(out, numbers[i], 0, which == 0 ? kNwdpDetailPoint : kNwdpDetailNode);
        // Needed between writing and reading the same stream, and it puts the reading at the start
        // of the copied block.
        std::rewind(out);
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, got);
        Close_Scratch_File(out);
      }
      pieces.push_back(text);
    }
  }
  return pieces;
}

enum class Point_Sections_Added { kNotHeaded, kWritten, kCut };

// A later run of the calculation leaves its points untitled: its text of
// each point goes behind the point's text in the list, under the heading
// the first run gave it. kNotHeaded (nothing written) when the list does not
// hold one headed section for each of this run's points. The list is
// written beside the old one and put in its place when whole, so that an
// interruption leaves the old one whole; cut short, the box names it and
// neither stays (kCut).
Point_Sections_Added Add_To_Point_Sections(const char* suffix) {
  std::string list;
  // A list that does not exist leaves the text empty; no heading is found then and the caller
  // writes the list in the plain way.
  if (FILE* in = Open_Component_File(suffix, "rb")) {
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) list.append(buffer, got);
    std::fclose(in);
  }
  const std::string mark = "\n#CONTENTS\n";
  std::vector<size_t> starts;
  // Each position is that of the line break before the heading, so a section reaches from there up
  // to the next position or the end of the text.
  for (size_t at = list.find(mark); at != std::string::npos; at = list.find(mark, at + 1)) starts.push_back(at);
  const std::vector<std::string> pieces = Run_Pieces();
  // The pairing goes by position alone, so the counts must be equal: three headings with two
  // pieces would put text under the wrong point.
  if (starts.empty() || starts.size() != pieces.size()) return Point_Sections_Added::kNotHeaded;
  // A piece with a heading of its own starts a new section and cannot go behind an existing one.
  for (const std::string& piece : pieces)
    if (piece.find(mark) != std::string::npos) return Point_Sections_Added::kNotHeaded;
  std::string text = list.substr(0, starts[0]);
  for (size_t i = 0; i < starts.size(); ++i) {
    const size_t end = i + 1 < starts.size() ? starts[i + 1] : list.size();
    // With starts 0 and 50 in a list of 120 bytes, the result is bytes 0 to 49, piece 0, bytes 50
    // to 119, piece 1.
    text += list.substr(starts[i], end - starts[i]) + pieces[i];
  }
  FILE* out = Open_Component_List(suffix);
  const bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // The close stands first in the condition, so it runs even after a short write, and its own
  // result decides as well.
  if (Close_Component_List(out, suffix) && written) return Point_Sections_Added::kWritten;
  // The earlier list lacks this run's text: it goes too, still counted cut.
  Remove_Component_File(suffix);
  return Point_Sections_Added::kCut;
}

}  // namespace

namespace tarvextr_internal {

bool Write_NW_Document() {
  if (!Current_NWDP_File() || !Run().nw_built) return false;
  const char* suffix = Run().nw_list_file ? Run().nw_list_file : "NWLB.OLI";
  // A list cut short before in this calculation stays lost: the part added
  // now would stand as if it were the whole list.
  const std::vector<std::string>& cut = Cut_Component_Lists();
  if (Document_Appends(Run().nw_list_file) && std::find(cut.begin(), cut.end(), suffix) != cut.end()) return false;
  if (Document_Appends(Run().nw_list_file)) {
    const Point_Sections_Added added = Add_To_Point_Sections(suffix);
    // When the old list has no matching headings nothing has been touched yet, and the blocks are
    // appended behind it as a whole below.
    if (added != Point_Sections_Added::kNotHeaded) return added == Point_Sections_Added::kWritten;
  }
  FILE* list = Open_Document(Run().nw_list_file, "NWLB.OLI");
  // After a failed open or copy the remaining copies are skipped, but the list is still closed
  // below, where the call stands ahead of ok.
  bool ok = list && Copy_List(0, 0, kNwdpDetailPoint, Copy_NWDP_Block, list);
  ok = ok && Copy_List(1, 0, kNwdpDetailNode, Copy_NWDP_Block, list);
  // A list cut short is named in a box and removed, never printed as whole.
  return Close_Component_List(list, suffix) && ok;
}

bool Write_EX_Document() {
  FILE* nwep = Get_Nwep_File();
  if (!nwep) return false;
  // Buffered block text has to be out before the copies below read the file back.
  std::fflush(nwep);
  if (!Run().ex_built) return false;
  FILE* f = Open_Document(nullptr, ".EX2");
  if (!f) return false;
  const int set = Run().ex_set;
  // The steps are joined by &&, so the first failed write skips the rest while the file is still
  // closed at the end.
  bool ok = Write_VUKExport_Section(f, 1) && Write_VUKExportObject_Header(f, nullptr) &&
            Write_End_Of_VUKExportBlock(f, 1);
  ok = ok && Write_VUKExport_Section(f, 2) &&
       Write_VUKExport_Actions_Verifications(f, Current_Einwirkungen(), Current_Nachweise()) &&
       Write_End_Of_VUKExportBlock(f, 2);
  ok = ok && Write_VUKExport_Section(f, 3);
  // The key list keeps the order in which the blocks were made.
  const auto copy_keys = [&](bool records) {
    int key[3];
    for (int i = 0; ok && i < Key_List_Count(); ++i)
      if (Get_Key(i, key) && (key[0] == kAllPoints) == records) ok = Copy_Nwep_Block_Current(f, key[0], key[1], key[2]) != 0;
  };
  if (Key_List_Enabled()) {
    // The key list is walked twice: section 3 takes the shared record blocks with first key -3,
    // section 4 the blocks of the single points and nodes.
    copy_keys(true);
  } else {
    // Asked for only when the run has points with an EX number, as no record block is made without
    // them and a failed copy would fail the export.
    if (ok && Count_EX_Points() > 0) ok = Copy_Nwep_Block_Current(f, kAllPoints, set, kNwdpDetailPoint) != 0;
    if (ok && Count_EX_Nodes() > 0) ok = Copy_Nwep_Block_Current(f, kAllPoints, set, kNwdpDetailNode) != 0;
  }
  ok = ok && Write_End_Of_VUKExportBlock(f, 3) && Write_VUKExport_Section(f, 4);
  if (Key_List_Enabled()) {
    copy_keys(false);
  } else {
    // Without a key list the blocks follow the run's number lists, points before nodes.
    ok = ok && Copy_List(2, set, kNwdpDetailPoint, Copy_Nwep_Block_Current, f);
    ok = ok && Copy_List(3, set, kNwdpDetailNode, Copy_Nwep_Block_Current, f);
  }
  // fclose stands first so that the file is closed even when ok is false. Its result counts,
  // because the last buffered bytes may be written just then.
  return std::fclose(f) == 0 && ok;
}

}  // namespace tarvextr_internal

int Assemble_NW_Result_List() {
  if (!Current_NWDP_File()) return 0;
  // The outcome of the writing is not passed on: the block file is closed either way, and the
  // caller gets what the close returned.
  tarvextr_internal::Write_NW_Document();
  const int closed = Close_NWDP();
  Run().nw_built = false;
  return closed;
}

int Assemble_EX2_Export() {
  // With no file open nothing is done, so this can run at the end of the run and again at process
  // exit.
  if (!Get_Nwep_File()) return 0;
  tarvextr_internal::Write_EX_Document();
  const int closed = Close_Nwep_File();
  Run().ex_built = false;
  return closed;
}

int Count_EX_Points() { return Run_Points_With_EX(); }
int Count_EX_Nodes() { return Run_Nodes_With_EX(); }
