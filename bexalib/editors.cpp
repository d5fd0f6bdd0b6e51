/*
 * Connects the editors and the exchange library to the program's own action and load-case records.
 * Editor calls and deletions in the verification tree request a full redraw when something changed
 * and pass the result on to the caller. For reading files, Install_Einw_Library_Hooks hands the
 * create and relink functions below to the exchange library and remembers its two settings. The
 * read and merge functions install the hooks again with those settings before they touch the
 * chapter.
 */
#include "bexalib/editors.h"

#include "bexalib/framelink.h"
#include "bexalib/load.h"
#include "bexalib/loadutil.h"
#include "calcrun/nwlauf.h"
#include "platform/vukstate.h"
#include "tarvextr/exchange/einwedit.h"
#include "tarvextr/exchange/einwxchg.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/loadnchw_text.h"
#include "tarvextr/exchange/nwaux.h"
#include "tarvextr/exchange/nwchapter.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

// What the hooks were last installed with: a re-read installs them alike.
struct Editors_Install {
  int detail_settings = 0;
  int purge_flags = 0;
};
Editors_Install g_editors_install;
// Registered during static initialisation. A state reset puts both settings back to 0, so a read
// after it runs with auxiliary rows off and purge flags 0 until the next install.
const int kEditorsRegistered = Register_State_Reset([] { g_editors_install = Editors_Install{}; });

int Rebuild_Tree_On(int changed) {
  if (changed) Frame_Request_Redraw(kRedrawAll);
  return changed;
}

}  // namespace

int Open_Einwirkungen_Editor() { return Rebuild_Tree_On(Run_Einwirkungen_Editor()); }

int Open_Einwirkung_Editor(Einwirkung_Data* record) {
  return Rebuild_Tree_On(Run_Einwirkung_Editor(record ? record->action : nullptr));
}

// The action is taken from the load case itself; without a record or load case the editor gets
// null for both.
int Open_Lastfall_Editor(Lastfall_Data* record) {
  Lastfall* load_case = record ? record->load_case : nullptr;
  return Rebuild_Tree_On(Run_Lastfall_Editor(load_case, load_case ? load_case->action : nullptr));
}

int Open_Nachweis_Editor_At(int kind, void* object) {
  if (kind == kTreeNachweise) return Rebuild_Tree_On(Run_Nachweise_Editor(kind, nullptr));
  // The range test relies on the order of the tree kinds: those from kTreeNachweis to
  // kTreeLastkollektivEntry must stay contiguous. Only the root kind above does without an object.
  if (!object || kind < kTreeNachweis || kind > kTreeLastkollektivEntry) return 0;
  return Rebuild_Tree_On(Run_Nachweise_Editor(kind, object));
}

// The kind alone decides the cast of the untyped pointer, so it must match the object's real type.
// Each object names its own owner, from which it is removed; kinds without a case return 0 and
// leave the tree and the display alone.
int Delete_Nachweis_Object(int kind, void* object) {
  if (!object) return 0;
  switch (kind) {
    case kTreeExtremierung: {
      auto* set = static_cast<Extremierung*>(object);
      // A nested set hangs on its parent set and not directly on the verification, so the parent
      // has to be tried first.
      if (set->parent) Remove_Unterextremierung(set->parent, set);
      else Remove_Extremierung(set->verification, set);
      break;
    }
    case kTreeLastkollektiv: {
      auto* collective = static_cast<Lastkollektiv*>(object);
      Remove_Lastkollektiv(collective->verification, collective);
      break;
    }
    case kTreeGruppe: {
      auto* group = static_cast<LastkollektivGruppe*>(object);
      Remove_LastkollektivGruppe(group->verification, group);
      break;
    }
    case kTreeExtremierungEntry: {
      auto* entry = static_cast<Extremierung_Entry*>(object);
      Remove_Extremierung_Entry(entry->owner, entry);
      break;
    }
    case kTreeLastkollektivEntry: {
      auto* entry = static_cast<Lastkollektiv_Entry*>(object);
      Remove_Lastkollektiv_Entry(entry->owner, entry);
      break;
    }
    default:
      return 0;
  }
  Frame_Request_Redraw(kRedrawAll);
  return 1;
}

Lastfall* Link_Load_To_Action(Lastobjekt* load) {
  if (!load || !load->load_case || !load->ops || !load->data) return nullptr;
  Einwirkung* action = load->load_case->action;
  // The type id is a bit mask that tells which struct the data pointer holds. Loads of other types
  // get no action link, but their load case is still returned.
  if (load->ops->type_id & kLoadTypeEinzellast) static_cast<Einzellast*>(load->data)->action = action;
  else if (load->ops->type_id & kLoadTypeLinienlast) static_cast<Linienlast*>(load->data)->action = action;
  return load->load_case;
}

Lastfall* Exchange_Create_Lastfall(int category, int number, int id, const char* name, Einwirkung* action,
                                   Lastfallordner* folder) {
  // The record comes first because Create_Lastfall takes it as its data. If creation fails, no
  // load case holds the record and it must be deleted here.
  Lastfall_Data* record = New_Lastfall_Data();
  Lastfall* load_case = Create_Lastfall(category, number, id, name, 0, record, action, folder);
  if (!load_case) {
    Delete_Lastfall_Record(record);
    return nullptr;
  }
  // The back link is set before the extension is created, so the record is already tied to its
  // load case when ext->create runs.
  record->load_case = load_case;
  const Einw_Type_Ops* ext = record->extension_ops = Get_Lastfall_Ext_Ops();
  if (ext && ext->create) record->extension = ext->create(load_case);
  return load_case;
}

Einwirkung* Exchange_Create_Einwirkung(int type, int action_class, int subclass, int number, int id,
                                       const char* name) {
  // Same order as for load cases: record, action, back link, extension. The record is released
  // here when the action cannot be created.
  Einwirkung_Data* record = New_Einwirkung_Data();
  Einwirkung* action = Create_Einwirkung(type, action_class, subclass, number, id, name, 0, record);
  if (!action) {
    Delete_Einwirkung_Record(record);
    return nullptr;
  }
  record->action = action;
  const Einw_Type_Ops* ext = record->extension_ops = Get_Einwirkung_Ext_Ops();
  if (ext && ext->create) record->extension = ext->create(action);
  return action;
}

Lastfallordner* Exchange_Create_Lastfallordner(int type, int subtype, int number, int id, const char* name,
                                               Einwirkung* action, Lastfallordner* parent) {
  // Folders carry no data record, hence the null pointer, and need no cleanup on failure.
  return Create_Lastfallordner(type, subtype, number, id, name, 0, nullptr, action, parent);
}

int Read_Nachweise_With_Hooks(FILE* file) {
  // The arguments are the stored settings themselves, so installing again leaves them unchanged.
  Install_Einw_Library_Hooks(g_editors_install.detail_settings, g_editors_install.purge_flags);
  return Read_Nachweise_Chapter(file);
}

int Reread_Nachweise_With_Hooks(FILE* file) {
  Install_Einw_Library_Hooks(g_editors_install.detail_settings, g_editors_install.purge_flags);
  return Merge_Nachweise_Chapter(file);
}

void Install_Einw_Library_Hooks(int detail_settings, int purge_flags) {
  (void)kEditorsRegistered;
  g_editors_install = Editors_Install{detail_settings, purge_flags};
  Einw_Exchange_Hooks hooks{};
  hooks.Create_Einwirkung_Hook = Exchange_Create_Einwirkung;
  hooks.Create_Lastfallordner_Hook = Exchange_Create_Lastfallordner;
  hooks.Create_Lastfall_Hook = Exchange_Create_Lastfall;
  hooks.Relink_Lastobjekt_Hook = Link_Load_To_Action;
  hooks.Nachweis_Created_Hook = Nachweis_Numbers_From_One;
  Set_Einw_Exchange_Hooks(hooks);
  // Turns the setting into a plain switch: 2 gives 1, while 0 and negative values give 0.
  Set_Nachweis_Aux_Rows_Enabled(detail_settings > 0 ? 1 : 0);
  Set_Purge_Flags(purge_flags);
}
