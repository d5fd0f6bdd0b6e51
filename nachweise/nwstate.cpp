/*
 * Moves the module's switches between the module, a flat record and a text block, and adds
 * services on the global list of verifications. One side fills the record and writes it to a file;
 * the other finds the block, reads it and hands the values to the module's setters. The values
 * carry no names in the block, so writer and reader have to keep the same order. The calculation
 * run gets its material factors through a separate file.
 */
#include "nachweise/nwstate.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "itools/compfile.h"
#include "itools/textfile.h"
#include "nachweise/nwmodel.h"
#include "nachweise/treecompare.h"
#include "nachweise/xnchw.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"

namespace {

void Nwstate_Copy(char* target, size_t size, const char* text) {
  std::snprintf(target, size, "%s", text ? text : "");
}

// A quoted text into a field, cut to it.
bool Nwstate_Read_Text(FILE* f, char* field, size_t size) {
  // Read_Quoted_Text is given no size, so the text goes into a buffer of kQuotedTextSize first. On
  // failure the field keeps its old content.
  char buffer[kQuotedTextSize];
  if (Read_Quoted_Text(f, buffer) < 0) return false;
  Nwstate_Copy(field, size, buffer);
  return true;
}

}  // namespace

// --- The state block -----------------------------------------------------------------

int Get_Nachweise_State(Xnchw_State* s) {
  if (!s) return 0;
  const Xnchw_Switches* sw = Xnchw_Switches_State();
  *s = Xnchw_State{};
  s->flags = sw->flags;
  Get_Lkom_Limits(&s->limits[0], &s->limits[1], &s->limits[2], &s->limits[3]);
  // The module holds a pointer here, which means nothing to another program, so the record takes
  // just whether it is set.
  s->comment_editor = Xnchw().anmerkung_editor ? 1 : 0;
  Get_Lkom_Defaults(&s->defaults[0], &s->defaults[1], &s->defaults[2], &s->defaults[3], &s->defaults[4]);
  s->auto_generation = sw->auto_generierung;
  Nwstate_Copy(s->def_file, sizeof s->def_file, sw->def_file);
  Nwstate_Copy(s->val_file, sizeof s->val_file, sw->val_file);
  s->extreme_rules = sw->extr_ausgeben;
  Nwstate_Copy(s->help_key, sizeof s->help_key, sw->help_key);
  s->limit = sw->lkom_limit;
  Nwstate_Copy(s->program_name, sizeof s->program_name, sw->program_name);
  return 1;
}

int Set_Nachweise_State(const Xnchw_State* s) {
  if (!s) return 0;
  Set_Xnchw_Flags(s->flags);
  Set_Lkom_Limits(s->limits[0], s->limits[1], s->limits[2], s->limits[3]);
  // The number comes back as a null or non-null pointer. It marks that an editor is set; there is
  // no object behind it to dereference.
  Xnchw_Set_Anmerkung_Editor(reinterpret_cast<void*>(static_cast<intptr_t>(s->comment_editor)));
  Set_Lkom_Defaults(s->defaults[0], s->defaults[1], s->defaults[2], s->defaults[3], s->defaults[4]);
  Set_Xnchw_Auto_Generierung(s->auto_generation);
  // The setters cut the texts to their fields.
  std::string def(s->def_file, strnlen(s->def_file, sizeof s->def_file));
  // strnlen stops at the end of the field, so a record whose text fills it without a terminating
  // zero is not read past it; the string then supplies the zero.
  std::string val(s->val_file, strnlen(s->val_file, sizeof s->val_file));
  Set_Nachweis_Def_Datei(def.c_str());
  Set_Nachweis_Val_Datei(val.c_str());
  Set_Xnchw_Extr_Ausgeben(s->extreme_rules);
  std::string key(s->help_key, strnlen(s->help_key, sizeof s->help_key));
  Set_Xnchw_Help_Key(key.c_str());
  std::string name(s->program_name, strnlen(s->program_name, sizeof s->program_name));
  Set_Xnchw_Lkom_Limit(s->limit, name.c_str());
  return 1;
}

int Write_Nachweise_State(FILE* f, const Xnchw_State* s) {
  if (!f || !s) return 0;
  Vuk_Fprintf(f, "\nNACHWEISE-STATE %d\n%d\n%d %d %d %d\n%d\n%d %d %d %d %d\n%d\n«%s»\n«%s»\n%d\n«%s»\n%d\n«%s»\n", 0,
              s->flags, s->limits[0], s->limits[1], s->limits[2], s->limits[3], s->comment_editor, s->defaults[0],
              s->defaults[1], s->defaults[2], s->defaults[3], s->defaults[4], s->auto_generation, s->def_file,
              s->val_file, s->extreme_rules, s->help_key, s->limit, s->program_name);
  return std::ferror(f) ? 0 : 1;
}

int Read_Nachweise_State(FILE* f, Xnchw_State* s) {
  if (!f || !s) return 0;
  int version = 0;
  if (!Seek_Keyword_Value("NACHWEISE-STATE", f, &version)) return 0;
  if (std::fscanf(f, " %d", &s->flags) != 1) return 0;
  // The format also skips line ends, so values are told apart by position, not by line. A block
  // that ends after three of the four limits gives 3 and fails.
  if (std::fscanf(f, " %d%d%d%d", &s->limits[0], &s->limits[1], &s->limits[2], &s->limits[3]) != 4) return 0;
  if (std::fscanf(f, " %d", &s->comment_editor) != 1) return 0;
  int* d = s->defaults;
  if (std::fscanf(f, " %d%d%d%d%d", &d[0], &d[1], &d[2], &d[3], &d[4]) != 5) return 0;
  if (std::fscanf(f, " %d", &s->auto_generation) != 1) return 0;
  if (!Nwstate_Read_Text(f, s->def_file, sizeof s->def_file)) return 0;
  if (!Nwstate_Read_Text(f, s->val_file, sizeof s->val_file)) return 0;
  if (std::fscanf(f, " %d", &s->extreme_rules) != 1) return 0;
  if (!Nwstate_Read_Text(f, s->help_key, sizeof s->help_key)) return 0;
  if (std::fscanf(f, " %d", &s->limit) != 1) return 0;
  if (!Nwstate_Read_Text(f, s->program_name, sizeof s->program_name)) return 0;
  return 1;
}

// --- Services ----------------------------------------------------------------------------

void Check_Lkom_Limit() {
  const Xnchw_Switches* sw = Xnchw_Switches_State();
  // A negative limit means none; 0 is a real limit.
  if (sw->lkom_limit < 0 || !Xnchw().head) return;
  long count = 0;
  for (const Xnchw_Nachweis* v = Xnchw().head; v; v = v->next) {
    // The one is added for each verification even if it has no collectives. Flags are not looked
    // at, so inactive verifications count as well.
    count += v->n_lastkollektive + 1;
    // A rule above the search limit stores what it found negated.
    for (const Xnchw_Generierungsvorschrift* g = v->gen_head; g; g = g->next)
      count += g->n_gefunden < 0 ? -static_cast<long>(g->n_gefunden) : g->n_gefunden;
  }
  if (count <= sw->lkom_limit) return;
  Init_Message();
  Set_Message_Title("Warnung");
  Set_Message_Symbol(2, 1, 10, 20);
  Fill_Message("Das Programm %s beschränkt die mögliche Anzahl der Lastkollektive", sw->program_name);
  Fill_Message("auf insgesamt %d. Es sind aktuell %ld Lastkollektive definiert.", sw->lkom_limit, count);
  Fill_Message("Bitte reduzieren Sie die Anzahl der Lastkollektive, um einen");
  Fill_Message("konfliktfreien nachfolgenden Rechenlauf zu gewährleisten.");
  Draw_Message();
}

int Write_Bop_Faktoren(const char* identifier) {
  if (!(Get_Xnchw_Flags() & 0x4)) return -1;
  char name[kMaxFileName + 1];
  // snprintf returns the length the full name would need, so a result that reaches the buffer size
  // means a cut name. Leaving here keeps the removal and the open below away from a file of that
  // other name.
  if (!identifier || std::snprintf(name, sizeof name, "%s_BOP.EIN", identifier) >= static_cast<int>(sizeof name))
    return 0;
  // An older file would be read as this run's factors.
  Vuk_Remove(name);
  FILE* f = Vuk_Fopen(name, "w");
  if (!f) return 0;
  const Xnchw_Einstellungen& e = Xnchw_Settings();
  const double g[8] = {e.gamma_c_grund,  e.gamma_s_grund,  e.gamma_c_ag,       e.gamma_s_ag,
                       e.gamma_c_ermued, e.gamma_s_ermued, e.gamma_c_erdbeben, e.gamma_s_erdbeben};
  Vuk_Fprintf(f, "V%d\n", 2);
  for (int i = 0; i < 7; ++i) Vuk_Fprintf(f, " %.2f ", g[i]);
  Vuk_Fprintf(f, " %.2f\n", g[7]);
  const bool written = std::fflush(f) == 0 && !std::ferror(f);
  // fclose stands first in the condition so that the file is closed even when writing has failed.
  if (std::fclose(f) != 0 || !written) {
    Vuk_Remove(name);
    return 0;
  }
  return 1;
}

// The minus sign marks entries already renumbered, so that numbers can be exchanged in several
// passes. For 1, 2, 5: 1 to 2 gives -2, 2, 5; then 2 to 1 gives -2, -1, 5; the restoring pass
// gives 2, 1, 5. Without the sign the second pass would turn both into 1.
void Renumber_Nachweis_Objekte(int old, int neu, int restore, int objektart) {
  for (Xnchw_Nachweis* v = Xnchw().head; v; v = v->next) {
    if (!v->typ) continue;
    for (int k = 0; k < v->typ->n_objektarten && k < kXnchwMaxObjektarten; ++k) {
      int* list = v->objekt_liste[k];
      // Mode 2 is the one whose list is treated as a selection; in other modes its content is left
      // alone. Element 0 holds the number of entries that follow.
      if (v->objekt_modus[k] != 2 || !list) continue;
      if (objektart >= 0 && v->typ->objektart[k] != objektart) continue;
      for (int i = 1; i <= list[0]; ++i) {
        if (restore) list[i] = list[i] < 0 ? -list[i] : list[i];
        else if (list[i] == old) list[i] = -neu;
      }
    }
  }
}

void Free_Nachweis_Verwaltung() {
  // The verifications point to their types, so they go before the types.
  Free_All_Nachweise();
  Xnchw_Free_Typen();
}
