#include "frame/inpdoc.h"

#include <string>

#include "bexalib/editors.h"
#include "bexalib/scales.h"
#include "bexalib/system0.h"
#include "frame/detailpt.h"
#include "frame/framestate.h"
#include "frame/globdat.h"
#include "frame/hosthooks.h"
#include "frame/oliprops.h"
#include "itools/compfile.h"
#include "itools/textfile.h"
#include "pfahl1/pfh_abschnitt.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "tarvextr/loadcase.h"
#include "tarvextr/loadcase_text.h"
#include "tarvextr/loadnchw.h"
#include "tarvextr/nwaux.h"
#include "tarvextr/nwchapter.h"
#include "tarvextr/tarvctx.h"

namespace {

int Data_Version_To_Write() {
  const Frame_Values& fr = Frame();
  return fr.data_version == -1 ? fr.data_version_read : fr.data_version;
}

// Replaces the actions; the tree refers to the old ones and goes first.
void Take_Einwirkungen(Einwirkungen* container) {
  Free_Nachweise(Set_Current_Nachweise(nullptr));
  Free_Einwirkungen(Set_Current_Einwirkungen(container));
}

const Nw_Type_Ops* No_Nw_Data_Type(int) { return nullptr; }

// The host's types, less the verification data: the records of documents
// written before the data travelled with them.
const Nw_Type_Provider kWithoutNwData = {nullptr, No_Nw_Data_Type, Nw_Group_Type_Ops};

// Verifications read without data get the host's type with the data it
// makes for a new verification, so that they are written like all others.
bool Give_Host_Nw_Data(Nachweise* tree) {
  const Nw_Type_Ops* ops = Nw_Data_Type_Ops();
  for (int i = 0; i < Count_Nachweise(tree); ++i) {
    Nachweis* v = Get_Nachweis(tree, i);
    if (!v || v->ops) continue;
    v->ops = ops;
    v->nwdata = ops->create(v);
    if (!v->nwdata) return false;
  }
  return true;
}

// Every verification writes its data lines in the form the reader takes.
bool All_Host_Nw_Data(const Nachweise* tree) {
  for (int i = 0; i < Count_Nachweise(tree); ++i) {
    const Nachweis* v = Get_Nachweis(tree, i);
    if (v && v->ops != Nw_Data_Type_Ops()) return false;
  }
  return true;
}

int Read_Verification_Source(FILE* f) {
  Frame_Values& fr = Frame();
  // Without a flags word the flags stay as they were (and no data follow).
  int flags = 0;
  bool with_data = false;
  if (std::fscanf(f, " %d", &flags) == 1) {
    with_data = (flags & kNwFlag_Data) != 0;
    fr.nw_flags = flags & ~kNwFlag_Data;
  }
  {
    Nw_Provider_Guard types(with_data ? Host_Nw_Type_Provider() : &kWithoutNwData);
    if (!Read_Nachweise_Chapter(f)) return 1;
  }
  if (!with_data && !Give_Host_Nw_Data(Current_Nachweise())) return 1;
  if ((fr.nw_flags & kNwFlag_DetailPoints) && !Read_Detail_Points_Block(f)) return 1;
  return 0;
}

}  // namespace

int Show_Read_Error(const char* chapter) {
  Init_Message();
  if (chapter)
    Fill_Message("Lesefehler [%s] !!!", chapter);
  else
    Fill_Message("Lesefehler !!!");
  Draw_Message();
  return kReadError;
}

int Show_Write_Error(const char* chapter) {
  Init_Message();
  if (chapter)
    Fill_Message("Schreibfehler [%s] !!!", chapter);
  else
    Fill_Message("Schreibfehler !!!");
  Draw_Message();
  return kWriteError;
}

int Load_Input_Document() {
  Frame_Values& fr = Frame();
  const char* own = Component_File_Name("-.INP");
  std::string name = own ? own : "";
  const char* program_path = CurOb_Programpath();
  if (!Vuk_File_Exists(name.c_str()) && !fr.template_name.empty() && program_path)
    name = std::string(program_path) + "\\" + fr.template_name;
  if (!Vuk_File_Exists(name.c_str())) {
    PrintMessage("Die Eingabedatei\n%s\nexistiert nicht !!!", name.c_str());
    return 0;
  }
  FILE* f = Vuk_Fopen(name.c_str(), "r");
  if (!f) {
    Show_Read_Error(nullptr);
    return 0;
  }
  const int r = Read_Input_Document(f);
  std::fclose(f);
  if (r != 0) {
    Show_Read_Error(nullptr);
    return 0;
  }
  return 1;
}

int Read_Version_Line(FILE* f) {
  Frame_Values& fr = Frame();
  int version = 0;
  if (std::fscanf(f, " %d", &version) != 1) return 1;
  int data_version = 0;
  if (!Read_Int_Line(f, &data_version, 1)) return 1;
  fr.document_version = version;
  fr.data_version_read = data_version;
  return 0;
}

int Write_Version_Line(FILE* f) {
  return Vuk_Fprintf(f, "%d %d\n", Frame().document_version, Data_Version_To_Write()) > 0 ? 0 : 1;
}

int Read_Verification_Chapter(FILE* f) {
  Frame_Values& fr = Frame();
  const int before = fr.nw_flags;
  if (!(before & kNwFlag_Chapter)) {
    fr.data_version = -1;
    return 0;
  }
  Install_Einw_Library_Hooks(kOliPropsFields, 0);
  FILE* source = f;
  FILE* ini = nullptr;
  if ((before & kNwFlag_Ini) && fr.data_version_read <= 0) {
    const char* dir = CurOb_Privat_Datapath();
    if (fr.nw_ini_name.empty() || !dir) return 1;
    ini = Vuk_Fopen((std::string(dir) + "\\" + fr.nw_ini_name).c_str(), "r");
    if (!ini) return 1;
    source = ini;
  }
  const int failed = Read_Verification_Source(source);
  if (ini) std::fclose(ini);
  if (failed) return 1;
  if (!(fr.nw_flags & kNwFlag_Chapter)) fr.data_version = -1;
  fr.nw_flags = (fr.nw_flags & ~kNwFlag_Kept) | (before & kNwFlag_Kept);
  return 0;
}

int Write_Verification_Chapter(FILE* f) {
  const int flags = Frame().nw_flags;
  if (!(flags & kNwFlag_Chapter)) return 0;
  Install_Einw_Library_Hooks(kOliPropsFields, 0);
  // An empty tree reads alike with and without the data bit, so documents
  // without verifications stay as they were written before.
  const Nachweise* tree = Current_Nachweise();
  const bool with_data = Count_Nachweise(tree) > 0;
  if (with_data && !All_Host_Nw_Data(tree)) return 1;
  if (Vuk_Fprintf(f, "%d\n", with_data ? flags | kNwFlag_Data : flags) <= 0 || !Write_Nachweise_Chapter(f)) return 1;
  if ((flags & kNwFlag_DetailPoints) && !Write_Detail_Points_Chapter_Part(f)) return 1;
  return 0;
}

int Read_Settings_Chapter(FILE* f) {
  Frame_Values& fr = Frame();
  int v[3] = {};
  const int n = std::fscanf(f, " %d%d%d", &v[0], &v[1], &v[2]);
  if (n >= 1) fr.system_pane_width = v[0] < -1 ? -1 : v[0];
  if (n >= 2) fr.auto_calc = v[1] ? 1 : 0;
  if (n >= 3 && v[2] >= 0) fr.tree_pane_width = v[2];
  if (n < 3) return 0;
  int rest[3] = {};
  if (Read_Int_Line(f, rest, 3)) {
    fr.current_result_window = rest[0];
    fr.system_scroll = rest[1];
    fr.result_scroll = rest[2];
  } else {
    fr.current_result_window = 0;
    fr.system_scroll = 30000;
    fr.result_scroll = 0;
  }
  Read_Display_Scales(f, Current_Display_Scales());
  return 0;
}

int Write_Settings_Chapter(FILE* f) {
  const Frame_Values& fr = Frame();
  if (Vuk_Fprintf(f, "%d %d %d %d %d %d\n", fr.system_pane_width, fr.auto_calc, fr.tree_pane_width,
                  fr.current_result_window, fr.system_scroll, fr.result_scroll) <= 0)
    return 1;
  return Write_Display_Scales(f, Current_Display_Scales()) ? 0 : 1;
}

int Read_Input_Document(FILE* f) {
  if (!f || Read_Version_Line(f) != 0) return Show_Read_Error("Versionsnummer");
  if (Read_Global_Data(f) != 0) return Show_Read_Error("globale Daten");
  if (!Read_Abschnitte(f)) return Show_Read_Error("Abschnitte");
  Einwirkungen* actions = Read_Einwirkungen(f);
  if (!actions) return Show_Read_Error("Einwirkungen");
  Take_Einwirkungen(actions);
  if (Read_Verification_Chapter(f) != 0) return Show_Read_Error("Nachweise");
  Read_Settings_Chapter(f);
  Set_Pfahl_Abschnitt(First_Abschnitt());
  return 0;
}

int Write_Input_Document(FILE* f) {
  if (!f || Write_Version_Line(f) != 0) return Show_Write_Error("Versionsnummer");
  if (Write_Global_Data(f) != 0) return Show_Write_Error("globale Daten");
  if (!Write_Abschnitte(f)) return Show_Write_Error("Abschnitte");
  if (!Write_Einwirkungen(f, Current_Einwirkungen())) return Show_Write_Error("Einwirkungen");
  if (Write_Verification_Chapter(f) != 0) return Show_Write_Error("Nachweise");
  Write_Settings_Chapter(f);
  return 0;
}

int Free_Document_Data() {
  Free_All_Abschnitte();
  Take_Einwirkungen(nullptr);
  Set_Pfahl_Abschnitt(nullptr);
  return 0;
}

int Read_Document_Text(FILE* f, char* text) {
  if (!f || !text) return 1;
  text[0] = '\0';
  return std::fscanf(f, " «%100[^»]»", text) == 1 ? 0 : 1;
}

int Write_Document_Text(FILE* f, const char* text) {
  if (!f || !text) return 1;
  return Vuk_Fprintf(f, "«%s»\n", text) > 0 ? 0 : 1;
}
