// The import of support reactions from another component.
#include "vuklib/forceimport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "itools/message.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/beamcut.h"
#include "vuklib/form.h"
#include "vuklib/formdraw.h"
#include "vuklib/formfields.h"
#include "vuklib/importopt.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/wizard.h"

namespace {

// State of the rule dialog, kept between calls: the wizard gets pointers into this struct, and
// ready and lists_built make sure the page and the list texts are set up once.
struct Forceimport_Dialog {
  bool ready = false;
  Wizard_Descriptor descriptor;
  Wizard_Page page;
  // Six texts of at most four characters plus the terminator, stored without gaps so that the list
  // field can step through them with a stride of 5.
  char force_list[6][5] = {};
  char moment_list[6][5] = {};
  bool lists_built = false;
};
Forceimport_Dialog g_forceimport;
// The registered function puts a fresh struct in place, which clears both flags, so the next
// dialog builds its page and lists again.
const int kForceimportRegistered = Register_State_Reset([] { g_forceimport = Forceimport_Dialog{}; });

// Reaction index 0..5 (APr, APs, APt, AMr, AMs, AMt) that a rule selects.
int Forceimport_Reaction(int rule_value, bool moment) {
  // The -1 means no reaction: such a rule requests nothing and its value becomes 0.
  if (rule_value < 0 || rule_value > 5) return -1;
  // Two neighbouring rule values share an axis and differ only in sign. Rule 4 for a force gives 4
  // / 2 = 2, APt; rule 5 for a moment gives 2 + 3 = 5, AMt.
  return rule_value / 2 + (moment ? 3 : 0);
}

// The reactions the used rules request, as bits 1 .. 32.
int Forceimport_Requested() {
  const SchnittgroessenImport& s = Forces_Import_State();
  int bits = 0;
  for (int c = 0; c < s.value_count; ++c) {
    // The rule slot depends on the value count, so with three values the other rules of the six
    // have no influence.
    const int reaction = Forceimport_Reaction(s.rules.rule[Forces_Value_Rule(s.value_count, c)],
                                              Forces_Value_Is_Moment(c) != 0);
    // Two values may select the same reaction; it is still requested, and expected from the tool,
    // only once.
    if (reaction >= 0) bits |= 1 << reaction;
  }
  return bits;
}

int Forceimport_Bit_Count(int bits) {
  int n = 0;
  // Each pass clears the lowest set bit: 21 goes to 20, 16 and 0, which counts three.
  for (; bits; bits &= bits - 1) ++n;
  return n;
}

void Forceimport_Enter(int) {
  Forceimport_Dialog& d = g_forceimport;
  if (d.lists_built) return;
  for (int i = 0; i < 6; ++i) {
    std::snprintf(d.force_list[i], 5, "%s", Forces_Rule_Text(i, 0));
    std::snprintf(d.moment_list[i], 5, "%s", Forces_Rule_Text(i, 1));
  }
  d.lists_built = true;
}

void Forceimport_Paint(int area, int) {
  Forceimport_Dialog& d = g_forceimport;
  SchnittgroessenImport& s = Forces_Import_State();
  // In mode 0 every paint writes the default rules again, so rules from elsewhere or from mode 2
  // do not survive it.
  if (s.rule_mode == 0) s.rules = kDefaultKonvertierungsregeln;
  View_Area_Add_Bitmap(area, "SniGrImportButton.bmp", 10, 10, 61, 46, WHITE_CI);
  const int normal = Form_Get_Font();
  Form_Set_Font(normal | kVaBold);
  Form_Label(80, 20, "Modus", nullptr);
  Form_Set_Font(normal);
  Form_Radio_Button(90, 40, "Import von KX-Deno/Palu", 0, &s.rule_mode, nullptr);
  Form_Radio_Button(90, 58, "Benutzerdefiniert", 2, &s.rule_mode, nullptr);
  static int editable = 1, read_only = -1;
  // The rule lists can be changed only in mode 2. The two values are static, so their addresses
  // stay valid after the paint returns.
  int* state = s.rule_mode == 2 ? &editable : &read_only;
  const int top = 85, row = 22;
  // The frame grows with the rows: three values end at 85 + 20 + 66 = 171, six at 237.
  const int bottom = top + 20 + row * s.value_count;
  Form_Set_Text_Colour(BLACK_CI);
  Form_Rectangle(10, top, 260, bottom);
  Form_Set_Font(normal | kVaBold);
  Form_Label(20, top + 14, "Konvertierungsregel", nullptr);
  Form_Set_Font(normal);
  const char kind = s.collectives ? 'd' : 'k';
  for (int c = 0; c < s.value_count; ++c) {
    const int y = top + 36 + row * c;
    const char* name = s.value_names[c];
    char sub[16];
    // The first character is the main symbol and the rest joins the subscript, ending in d for
    // collectives or k for load cases; a one-letter name gets the kind alone.
    if (name[1])
      std::snprintf(sub, sizeof sub, "%s,%c", name + 1, kind);
    else
      std::snprintf(sub, sizeof sub, "%c", kind);
    const char main[2] = {name[0], '\0'};
    int x = 30 + Form_Symbol_Index(30, y, main, sub, nullptr);
    x += Form_Label(std::max(x, 70), y, " = ", nullptr);
    const bool moment = Forces_Value_Is_Moment(c) != 0;
    // The list edits the shared import rules directly, which is why the caller must keep a copy to
    // undo a cancelled dialog.
    int* rule = &s.rules.rule[Forces_Value_Rule(s.value_count, c)];
    Form_List_Field(100, y, moment ? d.moment_list[0] : d.force_list[0], nullptr, 5, 6, rule, state);
    View_Area_Set_Label(area, name);
  }
  // The preset rules hold only while the node axes rst coincide with XYZ, so the condition is
  // shown in this mode alone.
  if (s.rule_mode == 0) {
    const int y = bottom + 15;
    Form_Rectangle(10, y, 260, y + 60);
    Form_Set_Font(normal | kVaBold);
    Form_Label(20, y + 14, "Voraussetzung:", nullptr);
    Form_Set_Font(normal);
    Form_Label(25, y + 32, "o", nullptr);
    Form_Label(40, y + 32, "Knotenkoordinatensystem (rst) ist NICHT verdreht", nullptr);
    Form_Label(40, y + 48, "(d.h. rst enstpricht XYZ)", nullptr);
  }
}

int Forceimport_Leave(int) { return 0; }

// 1 when confirmed.
int Forceimport_Rule_Dialog() {
  Forceimport_Dialog& d = g_forceimport;
  if (!d.ready) {
    Wizard_Init(&d.descriptor);
    Wizard_Init_Pages(1, &d.page);
    std::snprintf(d.descriptor.title, sizeof d.descriptor.title, "%s",
                  "Konvertierung der zu importierenden Schnittgrößen");
    std::snprintf(d.page.name, sizeof d.page.name, "%s", "Konvertierung");
    d.page.on_open = Forceimport_Enter;
    d.page.paint = Forceimport_Paint;
    d.page.check = Forceimport_Leave;
    d.descriptor.width = 300;
    d.descriptor.height = 330;
    d.ready = true;
  }
  return Wizard_Dialog(&d.descriptor, 1, &d.page);
}

}  // namespace

int Forces_Component_Mask() {
  const SchnittgroessenImport& s = Forces_Import_State();
  // Load cases with all six reactions give 0x8000 + 63 = 32831.
  return (s.collectives ? kForcesMaskCollectives : kForcesMaskLoadCases) | Forceimport_Requested();
}

void Convert_BeamCut_Record(const float* values, double* row) {
  const SchnittgroessenImport& s = Forces_Import_State();
  const int requested = Forceimport_Requested();
  for (int c = 0; c < s.value_count; ++c) {
    const int rule = s.rules.rule[Forces_Value_Rule(s.value_count, c)];
    const int reaction = Forceimport_Reaction(rule, Forces_Value_Is_Moment(c) != 0);
    if (reaction < 0) {
      row[c] = 0.0;
      continue;
    }
    // Its position: the requested reactions before it.
    const int position = Forceimport_Bit_Count(requested & ((1 << reaction) - 1));
    const double v = values[position];
    // Even rules reverse the sign: rule 4 turns an APt of 3 into -3.
    row[c] = rule % 2 == 0 ? -v : v;
  }
}

int Import_Forces_From_Component(int collectives, int selector) {
  (void)kForceimportRegistered;
  // Has to come first, because the dialog, the mask and the rows all work on this import state.
  Init_Forces_Import(collectives, selector, kForcesNameLengthMax);
  SchnittgroessenImport& s = Forces_Import_State();
  s.source = 1;
  if (!Get_Forces_Import_Component()) {
    // Painting and the lists change the rules at once, so cancelling must put the copy back.
    const Konvertierungsregeln saved = s.rules;
    if (!Forceimport_Rule_Dialog()) {
      s.rules = saved;
      return 0;
    }
  }
  // Taken after the dialog, since its rules decide which reactions are requested.
  const int mask = Forces_Component_Mask();
  const int requested = Forceimport_Bit_Count(Forceimport_Requested());
  if (!Get_Forces_Import_Component()) {
    const ComponentSelection* chosen = Select_Component(3);
    if (!chosen) return 0;
    Remember_Forces_Import_Component(chosen);
  }
  int m = Import_BeamCutResults(Get_Forces_Import_Component(), 1000, mask, 2, 255);
  // The row takes one value per requested reaction: any other count would
  // read past the record or shift the reactions.
  if (m > 0 && Get_BeamCutResult_Value_Count() != requested) m = 0;
  s.Size_Sets(m);
  if (m == 0) {
    Clear_BeamCutResults();
    s.set_count = 0;
    return 0;
  }
  bool load_case_results = false;
  // At least one element, so that data() is a usable address even when no rule requests a
  // reaction.
  std::vector<float> values(std::max(requested, 1));
  for (int i = 0; i < m; ++i) {
    const char* text2 = Get_BeamCutResult_Text2(i);
    // Only the first 299 bytes are searched, and a missing text is skipped before a string is
    // built from it.
    if (text2 && std::string(text2).substr(0, 299).find("Lastfallergebnis") != std::string::npos)
      load_case_results = true;
    const char* info5 = Get_BeamCutResult_Info5(i);
    std::snprintf(s.Designation(i), s.name_length, "%s", info5 ? info5 : "");
    Get_BeamCutResult_Values(i, values.data());
    Convert_BeamCut_Record(values.data(), s.Row(i));
    if (s.collectives) {
      const int flags = Get_BeamCutResult_Flags(i);
      // The accidental flag is tested first, so a record carrying both flags gets situation 1.
      s.situations[i] = flags & kBeamCutAccidental ? 1 : flags & kBeamCutEarthquake ? 2 : 0;
    }
  }
  s.set_count = m;
  Clear_BeamCutResults();
  // The sets stay imported; the user is only told that characteristic results were mixed in where
  // design values are expected.
  if (s.collectives && load_case_results)
    Show_Warning_Message(0,
                         "Beim Schnittgrössenimport wurden auch Lastfallergbnisse (charkteristisch) "
                         "übernommen,\ndas Programm erwartet aber Bemessungswerte");
  return m;
}
