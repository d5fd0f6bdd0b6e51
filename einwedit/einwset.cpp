/*
 * Holds the action editors' settings in one shared record and converts them to and from a flat
 * record and a text block. To pass them on, Get_Einwirk_Global takes a snapshot and
 * Write_Einwirk_State_Block prints it; the receiver calls Read_Einwirk_State_Block and then
 * Set_Einwirk_Global, since reading alone fills just the caller's record. The import hook is not
 * part of this exchange and stays as it is when a snapshot is applied.
 */
#include "einwedit/einwset.h"

#include <cstring>

#include "itools/textfile.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

struct Einwset_State {
  Einwirk_Settings settings;
  // Assigns in place, so pointers handed out by Einwirk_Settings_State stay valid and then show
  // the defaults.
  void Reset() { *this = Einwset_State{}; }
};
Einwset_State g_einwset;
const int kEinwsetRegistered = Register_State_Reset([] { g_einwset.Reset(); });

// Needs size of at least 1. Null text gives an empty string, and strncpy fills the rest of the
// target with zeros but does not terminate a text that is too long, hence the last line.
void Einwset_Copy(char* target, int size, const char* text) {
  std::strncpy(target, text ? text : "", size - 1);
  target[size - 1] = '\0';
}

}  // namespace

const Einwirk_Settings* Einwirk_Settings_State() {
  (void)kEinwsetRegistered;
  return &g_einwset.settings;
}

int Code_View() { return g_einwset.settings.code_view; }
void Set_Code_View(int view) { g_einwset.settings.code_view = view; }

int Set_Einwirk_Display(int code_view, int imperfection_kinds) {
  g_einwset.settings.code_view = code_view;
  g_einwset.settings.imperfection_kinds = imperfection_kinds;
  return imperfection_kinds;
}

void Set_Einwirk_Comment_Flags(int actions, int folders, int load_cases, int imperfections) {
  int* c = g_einwset.settings.comments;
  c[0] = actions;
  c[1] = folders;
  c[2] = load_cases;
  c[3] = imperfections;
}

const char* Set_Einwirk_Help_Key(const char* key) {
  if (!key) return nullptr;
  Einwset_Copy(g_einwset.settings.help_key, kEinwKeySize, key);
  return g_einwset.settings.help_key;
}

// The name is cut to 43 characters, as in Set_Einwirk_Global; a null name clears it.
void Set_Lastfall_Limit(int limit, const char* program_name) {
  g_einwset.settings.limit = limit;
  Einwset_Copy(g_einwset.settings.program_name, 44, program_name);
}

void Set_Einwirk_Import_Hook(void (*hook)()) { g_einwset.settings.import_hook = hook; }
void Set_EC2_Option(int on) { g_einwset.settings.ec2 = on; }
void Set_KLED_Option(int on) { g_einwset.settings.kled = on; }

int Get_Einwirk_Global(Einwirk_Global_State* state) {
  if (!state) return 0;
  const Einwirk_Settings& s = g_einwset.settings;
  *state = Einwirk_Global_State{};
  state->code_view = s.code_view;
  state->imperfection_kinds = s.imperfection_kinds;
  // Sets n to 10, so the remaining switches keep the zeros from the reset above.
  Get_Lastschema_Offers(state->switches, &state->selected, &state->n, kLastschemaOffered);
  std::memcpy(state->comments, s.comments, sizeof state->comments);
  state->ec2 = s.ec2;
  state->kled = s.kled;
  Einwset_Copy(state->help_key, kEinwKeySize, s.help_key);
  state->limit = s.limit;
  Einwset_Copy(state->program_name, kEinwKeySize, s.program_name);
  return 1;
}

int Set_Einwirk_Global(const Einwirk_Global_State* state) {
  if (!state) return 0;
  Einwirk_Settings& s = g_einwset.settings;
  s.code_view = state->code_view;
  s.imperfection_kinds = state->imperfection_kinds;
  // The bound keeps the count within the switches array: n = 25 passes 20.
  Set_Lastschema_Offers(state->switches, state->selected, state->n < kLastschemaSwitches ? state->n : kLastschemaSwitches);
  std::memcpy(s.comments, state->comments, sizeof s.comments);
  s.ec2 = state->ec2;
  s.kled = state->kled;
  Einwset_Copy(s.help_key, kEinwKeySize, state->help_key);
  s.limit = state->limit;
  Einwset_Copy(s.program_name, 44, state->program_name);
  return 1;
}

int Write_Einwirk_State_Block(FILE* file, const Einwirk_Global_State* s) {
  if (!file || !s) return 0;
  Vuk_Fprintf(file, "\nEINWIRK-STATE %d\n%d %d\n%d %d\n", 0, s->code_view, s->imperfection_kinds, s->selected, s->n);
  for (int i = 0; i < s->n && i < kLastschemaSwitches; ++i) Vuk_Fprintf(file, "%d\n", s->switches[i]);
  Vuk_Fprintf(file, "%d %d %d %d\n%d\n%d\n«%s»\n%d\n«%s»\n", s->comments[0], s->comments[1], s->comments[2],
              s->comments[3], s->ec2, s->kled, s->help_key, s->limit, s->program_name);
  // The stream's error flag is sticky, so an error from before this call also gives 0.
  return std::ferror(file) ? 0 : 1;
}

int Read_Einwirk_State_Block(FILE* file, Einwirk_Global_State* s) {
  if (!file || !s) return 0;
  if (!Seek_Keyword_Value("EINWIRK-STATE", file, nullptr)) return 0;
  *s = Einwirk_Global_State{};
  // The record is already cleared here, so a failure from this point on leaves it partly filled.
  if (std::fscanf(file, "%d%d", &s->code_view, &s->imperfection_kinds) != 2) return 0;
  int n = 0;
  if (std::fscanf(file, "%d%d", &s->selected, &n) != 2) return 0;
  // Reads all n values even when they no longer fit, so that the comment flags are next in the
  // stream. With n = 23, 20 are stored, 3 dropped and s->n becomes 20.
  for (int i = 0; i < n; ++i) {
    int value = 0;
    if (std::fscanf(file, "%d", &value) != 1) return 0;
    if (i < kLastschemaSwitches) s->switches[i] = value;
  }
  s->n = n < kLastschemaSwitches ? (n > 0 ? n : 0) : kLastschemaSwitches;
  if (std::fscanf(file, "%d%d%d%d", &s->comments[0], &s->comments[1], &s->comments[2], &s->comments[3]) != 4) return 0;
  if (std::fscanf(file, "%d", &s->ec2) != 1 || std::fscanf(file, "%d", &s->kled) != 1) return 0;
  char text[kQuotedTextSize];
  // A negative result does not end the read; the help key just stays empty.
  if (Read_Quoted_Text(file, text) >= 0) Einwset_Copy(s->help_key, kEinwKeySize, text);
  if (std::fscanf(file, "%d", &s->limit) != 1) return 0;
  if (Read_Quoted_Text(file, text) >= 0) Einwset_Copy(s->program_name, kEinwKeySize, text);
  return 1;
}
