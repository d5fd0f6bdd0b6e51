/*
 * Drives the calculation window: five wizard pages, the buttons that start the reinforcement
 * iteration, and the decision at closing whether its results still hold. One static record keeps
 * the caller's hooks, the window's values and a backup of all section data and iteration settings.
 * Open_Calc_Window makes that backup before anything can change, then either shows the dialog or,
 * without an event source, starts the run directly. Confirming keeps the edited data, any other
 * end puts the backup back. The result is valid only while the areas and the maximum ratio last
 * calculated with agree with what remains in force afterwards.
 */
#include "vank/calcwin.h"

#include <algorithm>
#include <vector>

#include "bexalib/system0.h"
#include "itools/message.h"
#include "itools/rounding.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/pxrot.h"
#include "platform/vukstate.h"
#include "vank/bewahl.h"
#include "vank/bewiter.h"
#include "vank/querschnitt.h"
#include "vank/vankbeam.h"
#include "vuklib/wizard.h"

namespace {

constexpr const char* kEscText = "ESC-Taste >>>> Abbruch der Berechnung";
constexpr int kPageWidth = 500, kPageHeight = 400;
constexpr int kStatusWidth = 400, kStatusHeight = 25;  // the status text's box

struct Calcwin_Module {
  Calc_Window_Hooks hooks;
  Calc_Window_Values values;
  std::vector<AbschnittData> backup;
  IterationSettings settings_backup{};
  bool pages_made = false;
  Wizard_Page pages[5];
  // A process that ends inside the window (a batch script that stops
  // there) ends with the backup still made.
  ~Calcwin_Module() {
    for (AbschnittData& d : backup) Release_AbschnittData(&d);
  }
};
Calcwin_Module& Calcwin() {
  static Calcwin_Module m;
  return m;
}
// The backup's sections are released by hand first, because assigning a fresh record over the old
// one does not run the old one's destructor.
void Reset_Calcwin() {
  Calcwin_Module& m = Calcwin();
  for (AbschnittData& d : m.backup) Release_AbschnittData(&d);
  m = Calcwin_Module{};
}
const int kCalcwinReset = Register_State_Reset(&Reset_Calcwin);

// Pointers to the live data in list order, sections without data left out. Backup and checks pair
// sections by their place in this list, so the order must stay the same while the window is open.
std::vector<AbschnittData*> Calcwin_Sections() {
  std::vector<AbschnittData*> out;
  for (Abschnitt* a = First_Abschnitt(); a; a = a->next)
    if (AbschnittData* d = Get_Abschnitt_Data(a)) out.push_back(d);
  return out;
}

// Keeps loops over the groups inside 0 to kMostGroups, whatever the stored count says.
int Calcwin_Groups(const AbschnittData* d) { return std::clamp(d->querschnitt.group_count, 0, kMostGroups); }

void Calcwin_Release_Backup() {
  for (AbschnittData& d : Calcwin().backup) Release_AbschnittData(&d);
  Calcwin().backup.clear();
}

// Replaces an earlier backup, so a later restore returns to the most recent call.
void Calcwin_Make_Backup() {
  Calcwin_Release_Backup();
  for (AbschnittData* d : Calcwin_Sections()) {
    AbschnittData copy{};
    Init_AbschnittData(&copy);
    Assign_AbschnittData(&copy, d);
    // Carried over explicitly beside the assignment; the restore does the same, and the two must
    // stay in step.
    copy.zustand.as_maxmue = d->zustand.as_maxmue;
    // The local copy is not released here: the release goes through the vector's element, in
    // Calcwin_Release_Backup.
    Calcwin().backup.push_back(copy);
  }
  Calcwin().settings_backup = *Current_Iteration_Settings();
}

void Calcwin_Restore_Backup() {
  const std::vector<AbschnittData*> sections = Calcwin_Sections();
  // If the two lists differ in length, the surplus sections stay as they are.
  for (size_t i = 0; i < sections.size() && i < Calcwin().backup.size(); ++i) {
    Assign_AbschnittData(sections[i], &Calcwin().backup[i]);
    sections[i]->zustand.as_maxmue = Calcwin().backup[i].zustand.as_maxmue;
  }
  *Current_Iteration_Settings() = Calcwin().settings_backup;
}

// Areas are in m², so a difference that rounds to 0 at six decimals counts as none: 0.0000004 is
// equal, 0.000002 (0.02 cm²) is not.
bool Calcwin_Differs(double a, double b) { return Round_Value(a - b, 6) != 0.0; }

// Asks the open list with "no" (or "yes") as the default; 1 for yes.
int Calcwin_Ask(std::initializer_list<const char*> texts, bool default_no) {
  const int list = Open_Message_List();
  for (const char* t : texts) Tool_Message_On_Channel(2, "%s", t);
  const int yes = default_no ? Ask_Message_List_No() : Ask_Message_List();
  if (list >= 0) Close_Message_List(list);
  return yes;
}

// Without a protocol hook the row is dropped and 0 returned.
int Calcwin_Message(int lists, int colour, const char* text) {
  const Calc_Window_Hooks& h = Calcwin().hooks;
  return h.protocol ? h.protocol(lists, colour, text) : 0;
}

// The run of the window (event 3 and the first event).
void Calcwin_Run() {
  Calcwin_Module& m = Calcwin();
  const Calc_Window_Hooks& h = m.hooks;
  // Both pages are taken over before the run, which reads the settings and sections and not the
  // pages.
  Accept_Settings_Page();
  Store_Choice_Page_Data();
  // Noted after the settings page was accepted: the checks at closing compare this ratio with the
  // one then in force.
  m.values.last_ratio = Current_Iteration_Settings()->rho_max;
  if (!m.values.batch) {
    int x = 0, y = 0;
    Wizard_Get_Sheet_Position(&x, &y);
    if (h.redraw_lists) h.redraw_lists(0, x, y);
    Wizard_Select_Page(3);
    pxFgc(WHITE_CI);
    Draw_Aligned_Text(m.values.status_x, m.values.status_y, kEscText, 210);
  }
  if (h.delete_bem_olis) h.delete_bem_olis();
  if (h.open_protocol) h.open_protocol();
  const int r = Run_Reinforcement_Iteration(m.values.run, Current_Iteration_Settings()->calc_mode);
  if (r && h.after_run) h.after_run();
  Calcwin_Message(1, 0, " ");
  Calcwin_Message(1, 0, "---------------------------------------------------------------------");
  Calcwin_Message(1, 0, " ");
  if (h.summary) h.summary();
  if (h.end_autoscroll) h.end_autoscroll();
  if (!m.values.batch) {
    // The run has ended: its status text goes.
    pxFgc(GetVUKColor(-1));
    // Covers the box centred on the status position, with 400 and 25 from x - 200 to x + 199 and y
    // - 12 to y + 12.
    pxRect(m.values.status_x - kStatusWidth / 2, m.values.status_y - kStatusHeight / 2,
           m.values.status_x + kStatusWidth / 2 - 1, m.values.status_y + kStatusHeight / 2);
    pxFlsh();
  }
  // Ends on the error page when there are error rows, otherwise on the protocol page.
  if (!m.values.batch) Wizard_Select_Page(h.error_rows && h.error_rows() > 0 ? 4 : 3);
  // Set after a failed run too; it only tells the button handler that a run was made, while
  // results_valid carries the outcome.
  m.values.calc_done = 1;
  m.values.results_valid = r ? 1 : 0;
}

// Pages 3 and 4 get no callbacks; their lists are placed and switched through the hooks.
void Calcwin_Init_Pages() {
  Wizard_Page* p = Calcwin().pages;
  Wizard_Init_Pages(5, p);
  const char* captions[5] = {"Einstellungen", "Bewehrungswahl", "erf. Bewehrung", "Protokoll",
                             "Fehler und Warnungen"};
  for (int i = 0; i < 5; ++i) {
    std::snprintf(p[i].caption, sizeof p[i].caption, "%s", captions[i]);
    if (i < 3) p[i].state = -2;
  }
  p[0].on_open = [](int slot) { Init_Settings_Page(slot); };
  p[0].paint = [](int, int slot) { Draw_Settings_Page(slot); };
  p[1].on_open = [](int slot) { Init_Choice_Page(slot); };
  p[1].paint = [](int, int slot) { Draw_Choice_Page(slot); };
  p[1].check = [](int slot) { return Check_Choice_Page(slot); };
  p[2].paint = [](int, int slot) { Draw_Required_Page(slot); };
  Calcwin().pages_made = true;
}

}  // namespace

void Set_Calc_Window_Hooks(const Calc_Window_Hooks& hooks) { Calcwin().hooks = hooks; }
int Calc_Results_Stale() {
  const Calc_Window_Hooks& h = Calcwin().hooks;
  return h.results_stale ? h.results_stale() : 0;
}
Calc_Window_Values& Calc_Window_State() { return Calcwin().values; }

int Calc_Window_Button(int id) {
  Calcwin_Module& m = Calcwin();
  // Until a run was made since opening, whatever id arrives starts it.
  if (!m.values.calc_done) id = 3;
  switch (id) {
    case 3:
      Calcwin_Run();
      return 1;
    case 4:
      Wizard_Request_Cancel();
      return 1;
    case 5:
      Helpview("CALCBEW");
      return 1;
    case 6:
      Accept_Settings_Page();
      Store_Choice_Page_Data();
      // What was just accepted becomes the state that button 8 and a cancel return to.
      Calcwin_Make_Backup();
      return 1;
    case 7:
      Wizard_Request_Confirm();
      return 1;
    case 8:
      Calcwin_Restore_Backup();
      // The pages are loaded again after the restore, else they would still show the discarded
      // entries.
      Load_Settings_Page();
      Load_Choice_Page_Data();
      return 1;
    default:
      return 0;
  }
}

// Returns 1 to keep the window open and 0 to let it close; "no" is the default answer.
int Check_Results_On_Close() {
  Calcwin_Module& m = Calcwin();
  const char* end = "Soll das Eigenschaftsblatt trotzdem beendet werden?";
  if (!m.values.results_valid) {
    if (!Calcwin_Ask({"Aktuell existiert kein gültiges Berechnungsergebnis.", end}, true)) return 1;
  } else {
    for (const AbschnittData* d : Calcwin_Sections()) {
      // A negative area in the first group means undetermined, so there is nothing calculated to
      // compare; a section without groups passes.
      const bool fine = Start_Equals_Chosen(d) && (Calcwin_Groups(d) == 0 || d->querschnitt.groups[0].area >= 0.0);
      if (fine) continue;
      // A choice differing from the start areas is still covered when the last pass tested exactly
      // these areas as its proposal.
      if (!Cal_Equals_Chosen(d) || !Bewiter_State().proposal_check) {
        if (!Calcwin_Ask({"Zur aktuell gewählten Bewehrung gibt es keine Berechnungsergebnisse.", end}, true)) return 1;
        // One question stands for all sections.
        break;
      }
    }
  }
  const double ratio = m.values.last_ratio;
  // Four decimals decide: 0.09 against 0.0901 asks, against 0.09004 does not.
  if (ratio > 0.001 && Round_Value(ratio - Current_Iteration_Settings()->rho_max, 4) != 0.0)
    return Calcwin_Ask({"Der maxmimale Bewehrungsgrad wurde seit der letzten Berechnung verändert.",
                        "Alle Berechnungsergbnisse sind damit ungültig.", end},
                       true)
               ? 0
               : 1;
  return 0;
}

// The check for cancelling, which brings the backup back: results survive only if the run belongs
// to the backup's state, so ratio and areas are compared with the backup and not with the current
// choice.
int Check_Results_Valid() {
  Calcwin_Module& m = Calcwin();
  if (Round_Value(m.settings_backup.rho_max - m.values.last_ratio, 4) != 0.0) m.values.results_valid = 0;
  const std::vector<AbschnittData*> sections = Calcwin_Sections();
  for (size_t i = 0; m.values.results_valid && i < sections.size() && i < m.backup.size(); ++i) {
    const AbschnittData* now = sections[i];
    const AbschnittData& old = m.backup[i];
    for (int j = 0; j < Calcwin_Groups(now) && j < Calcwin_Groups(&old); ++j) {
      const Bewehrungsgruppe& g = now->querschnitt.groups[j];
      const Bewehrungsgruppe& b = old.querschnitt.groups[j];
      // The area now calculated with must equal the backup's, and the backup's start area its own
      // choice.
      if (Calcwin_Differs(g.area, b.area) || Calcwin_Differs(b.second_area, b.selected_area))
        m.values.results_valid = 0;
    }
  }
  if (m.values.results_valid) return 0;
  return Calcwin_Ask({"Es existiert kein gültiges Berechnungsergebnis.",
                      "Soll das Eigenschaftsblatt trotzdem beendet werden?"},
                     false)
             ? 0
             : 1;
}

int Calc_Window_Page_Changed(int old_page, int new_page) {
  const Calc_Window_Hooks& h = Calcwin().hooks;
  if (!h.list_active) return 0;
  // The old page's list goes off before the new one's comes on; pages 3 and 4 belong to lists 1
  // and 2.
  if (old_page == 3) h.list_active(1, 0);
  if (old_page == 4) h.list_active(2, 0);
  if (new_page == 3) h.list_active(1, 1);
  if (new_page == 4) h.list_active(2, 1);
  return 0;
}

void Calc_Window_Info_Off() {
  const Calc_Window_Hooks& h = Calcwin().hooks;
  if (!h.list_active) return;
  h.list_active(1, 0);
  h.list_active(2, 0);
}

void Calc_Buttons_Callback(int page) {
  int x = 0, y = 0;
  Inquire_Prop_Sheet_Displacement(&x, &y);  // the window has no button bar to draw
  const Calc_Window_Hooks& h = Calcwin().hooks;
  if (h.redraw_lists) h.redraw_lists(page == 3 ? 1 : page == 4 ? 2 : 0, x, y);
}

void Draw_Calc_Window_Frame(int left, int top, int right, int bottom) {
  Calc_Window_Values& v = Calcwin().values;
  // Calcwin_Run draws and clears its status text around this point; a left edge of 0 gives x =
  // 260.
  v.status_x = left + 10 + kPageWidth / 2;
  v.status_y = bottom - 16;
  const Calc_Window_Hooks& h = Calcwin().hooks;
  if (h.place_lists) h.place_lists(left + 16, top + 80, right - left - 32, bottom - top - 122);
  (void)top;
  Set_Windows_Break_Button(4);
}

int Open_Calc_Window(int (*run)(int, int), int* valid) {
  Calcwin_Module& m = Calcwin();
  const Calc_Window_Hooks& h = m.hooks;
  if (!m.pages_made) Calcwin_Init_Pages();
  m.values.run = run;
  const bool stale = h.results_stale && h.results_stale();
  if (stale) m.values.results_valid = 0;
  if ((stale || !m.values.results_valid) && h.open_texts) h.open_texts();
  m.values.calc_done = 0;
  Calcwin_Make_Backup();
  // No event source means nobody operates the window.
  m.values.batch = Vuk_Current_Event_Source() == nullptr;
  int result = 1;
  if (m.values.batch) {
    // Nobody can answer the window's questions: the pages are initialised,
    // the run made, and the window closes as confirmed.
    for (int i = 0; i < 5; ++i)
      if (m.pages[i].on_open) m.pages[i].on_open(-1);
    Calc_Window_Button(3);
  } else {
    Wizard_Descriptor d;
    Wizard_Init(&d);
    std::snprintf(d.title, sizeof d.title, "Berechnung");
    d.width = kPageWidth;
    d.height = kPageHeight;
    d.add_controls = &Draw_Calc_Window_Frame;
    d.on_control = &Calc_Window_Button;
    d.on_confirm = &Check_Results_On_Close;
    d.on_cancel = &Check_Results_Valid;
    d.on_page_change = &Calc_Window_Page_Changed;
    d.on_pass = &Calc_Buttons_Callback;
    d.on_close = &Calc_Window_Info_Off;
    d.preset_id = 3;
    result = Wizard_Dialog(&d, 5, m.pages);
  }
  Bewehrungsiteration_State& it = Bewiter_State();
  // 1 means confirmed, which the batch branch keeps from the initial value.
  if (result == 1) {
    if (Round_Value(Current_Iteration_Settings()->rho_max - m.values.last_ratio, 4) != 0.0) m.values.results_valid = 0;
    for (const AbschnittData* d : Calcwin_Sections()) {
      if (!m.values.results_valid) break;
      if (Start_Equals_Chosen(d)) continue;
      // The chosen reinforcement changed after the run started.
      if (!Cal_Equals_Chosen(d)) {
        // Neither the start areas nor those last calculated with match the choice, so no result
        // belongs to it.
        m.values.results_valid = 0;
      } else if (it.proposal_check) {
        // The last pass verified the chosen areas, so the results stay valid.
        it.second_run = 0;
      } else {
        m.values.results_valid = 0;
      }
    }
  } else {
    Calcwin_Restore_Backup();
  }
  if (h.end_flags) h.end_flags();
  // Only after the restore above, which still reads the backup.
  Calcwin_Release_Backup();
  Release_Choice_Page();
  if (!m.values.results_valid) {
    if (h.failed) h.failed();
    if (h.set_results_stale) h.set_results_stale();
  }
  if (h.close_texts) h.close_texts();
  if (valid) *valid = m.values.results_valid;
  return result;
}

// Returns the validity of the results, also stored in result unless null; how the dialog was
// closed is not passed on.
int Calc_Window(int (*run)(int, int), int* result) {
  int valid = 0;
  Open_Calc_Window(run, &valid);
  if (result) *result = valid;
  return valid;
}
