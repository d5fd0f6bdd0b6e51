/*
 * Writes the loads the pile analysis needs into the load cases: the head loads entered by the
 * user, the self weight, and further generated cases for Enk, shaft friction, eccentricity and
 * imperfection. The Create functions for whole generated load cases first remove their earlier
 * ones, so they can be run again. Removed records go from the actions into g_gen.parked and are
 * freed once no verification set, collective or result row names them. The references in
 * g_gen.refs point at load cases the actions hold and are set to null when such a case is taken
 * out.
 */
#include "pfahl1/pfh_lastfaelle.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "bexalib/imperf.h"
#include "bexalib/lload.h"
#include "bexalib/loadutil.h"
#include "bexalib/system0.h"
#include "geotech/boden.h"
#include "itools/ioliwrt.h"
#include "itools/message.h"
#include "itools/oliheads.h"
#include "itools/rounding.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfh_lfstr.h"
#include "pfahl1/pfh_schichtwerte.h"
#include "pfahl1/pfh_wsl.h"
#include "pfahl1/pfhdurch.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/lkgruppe.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/results/resnode.h"
#include "vuklib/msgwindow.h"

namespace {

// Removal finds generated cases by these exact names, so creation and removal have to use the same
// constants.
constexpr const char kExzentrX[] = "Exzentr. in X-Richtung";
constexpr const char kExzentrY[] = "Exzentr. in Y-Richtung";
constexpr const char kEnk1[] = "G,Enk1___";
constexpr const char kEnk2[] = "G,Enk2___";
constexpr const char kMantelreibung[] = "qs,k";
constexpr const char kImperfX[] = "Imperfektion X-Richtung";
constexpr const char kImperfY[] = "Imperfektion Y-Richtung";
constexpr int kEigengewichtBild = 42;  // the load picture of the generated self weight

// Generated records taken out of the actions stay alive while the last
// run's result rows or verification sets name them: the collectives keep
// their entries and the result rows their labels until the next run.
struct Parked {
  std::vector<Lastfall*> cases;
  // A parked action still holds its load cases, so it stays until neither it nor one of them is
  // named.
  std::vector<Einwirkung*> actions;
};

struct GeneratedState {
  Pfh_Generiert refs{};
  // -1 stands for no self weight written; Print_Eigengewicht then prints nothing.
  int eigengewicht_nummer = -1;
  Parked parked;
};
GeneratedState g_gen;

void Free_Parked(Parked& p) {
  for (Lastfall* lf : p.cases) Free_Lastfall(lf);
  for (Einwirkung* a : p.actions) Free_Einwirkung(a);
  p = Parked{};
}

const int kPfhLastfaelleRegistered = Register_State_Reset([] {
  // The parked records are freed first, because the assignment below would drop the last pointers
  // to them.
  Free_Parked(g_gen.parked);
  g_gen = GeneratedState{};
});

Einwirkungen* Container() { return Current_Einwirkungen(); }

double Pfh_Lastfaelle_Section_Length() {
  const Abschnitt* section = Get_Pfahl_Abschnitt();
  return section ? section->length : 0.0;
}

bool Named(const Lastfall* load_case, const char* name) {
  return load_case && std::strcmp(load_case->head.name ? load_case->head.name : "", name) == 0;
}

using Records = std::vector<const void*>;

bool Any_Of(const Records& records, const void* p) {
  return p && std::find(records.begin(), records.end(), p) != records.end();
}

// Searches depth first: the set's own entries, then its nested sets, so a record named at any
// depth is found.
bool Set_Names(const Extremierung* set, const Records& records) {
  for (int i = 0; i < Count_Extremierung_Entries(set); ++i)
    if (Any_Of(records, Get_Extremierung_Entry(set, i)->target)) return true;
  for (int i = 0; i < Count_Unterextremierungen(set); ++i)
    if (Set_Names(Get_Unterextremierung(set, i), records)) return true;
  return false;
}

bool Collective_Names(const Lastkollektiv* collective, const Records& records) {
  for (int i = 0; i < Count_Lastkollektiv_Entries(collective); ++i)
    if (Any_Of(records, Get_Lastkollektiv_Entry(collective, i)->target)) return true;
  return false;
}

// Whether an entry of the verification tree (the groups' collectives made
// so far included) or a result row names one of the records.
bool Still_Named(const Records& records) {
  const Nachweise* tree = Current_Nachweise();
  for (int v = 0; v < Count_Nachweise(tree); ++v) {
    const Nachweis* verification = Get_Nachweis(tree, v);
    for (int i = 0; i < Count_Extremierungen(verification); ++i)
      if (Set_Names(Get_Extremierung(verification, i), records)) return true;
    for (int i = 0; i < Count_Lastkollektive(verification); ++i)
      if (Collective_Names(Get_Lastkollektiv(verification, i), records)) return true;
    for (int g = 0; g < Count_LastkollektivGruppen(verification); ++g) {
      LastkollektivGruppe* group = Get_LastkollektivGruppe(verification, g);
      if (Set_Names(group->set, records)) return true;
      for (int i = 0; i < Count_Gruppe_Lastkollektive_Present(group); ++i)
        if (Collective_Names(Get_Gruppe_Lastkollektiv(group, i), records)) return true;
    }
  }
  for (const ResultNode* node = First_Result_Node(); node; node = node->next)
    for (int r = 0; node->row_objects && r < node->rows; ++r)
      if (Any_Of(records, node->row_objects[r])) return true;
  return false;
}

// Frees the parked records nothing names any more.
void Release_Parked() {
  // The predicates free a record only after the naming test has failed and then return true, so
  // its pointer leaves the list in the same step. Records still named wait for a later removal.
  Parked& p = g_gen.parked;
  std::erase_if(p.cases, [](Lastfall* lf) {
    if (Still_Named({lf})) return false;
    Free_Lastfall(lf);
    return true;
  });
  std::erase_if(p.actions, [](Einwirkung* a) {
    Records records{a};
    for (int i = 0; i < Count_Lastfaelle_Of_Einwirkung(a); ++i) records.push_back(Get_Lastfall(a, i));
    if (Still_Named(records)) return false;
    Free_Einwirkung(a);
    return true;
  });
}

void Forget_Reference(const Lastfall* lf) {
  Pfh_Generiert& r = g_gen.refs;
  for (Lastfall** ref :
       {&r.exzentr_x, &r.exzentr_y, &r.enk1, &r.enk2, &r.mantelreibung, &r.imperfektion_x, &r.imperfektion_y})
    if (*ref == lf) *ref = nullptr;
}

// Takes the load cases with one of the names (up to two) out of the actions
// and forgets references to them.
void Remove_Named(const char* a, const char* b) {
  struct Names {
    const char* a;
    const char* b;
    std::vector<std::pair<Einwirkung*, Lastfall*>> found;
  } names{a, b, {}};
  // The walk only collects, because taking a case out while walking could shift the positions the
  // walk relies on.
  For_Each_Lastfall(
      Container(),
      [](Lastfall* lf, int* at, void* user) {
        Names* n = static_cast<Names*>(user);
        if (Named(lf, n->a) || (n->b && Named(lf, n->b)))
          n->found.emplace_back(Get_Einwirkung(Container(), at[0]), lf);
        return 1;
      },
      &names);
  // Index_Of_Lastfall is asked anew for each case: with cases at positions 3 and 4 of one action,
  // the second has moved to 3 once the first is out.
  for (auto [action, lf] : names.found) {
    Forget_Reference(lf);
    Remove_Lastfall_At(action, Index_Of_Lastfall(action, lf));
    g_gen.parked.cases.push_back(lf);
  }
  Release_Parked();
}

// A new load case of category 1 appended to the action; null when it cannot
// be made.
Lastfall* New_Case(Einwirkung* action, int number, int id, const char* name) {
  Lastfall* lf = Create_Lastfall(kLastfallAdditiv, number, id, name, 0, nullptr, action, nullptr);
  if (!lf) return nullptr;
  if (!Add_Lastfall(action, lf)) {
    Free_Lastfall(lf);
    return nullptr;
  }
  return lf;
}

Lastfall* New_Case(Einwirkung* action, const char* name) {
  return New_Case(action, Max_Lastfall_Number(Container()) + 1, Max_Lastfall_Id(Container()) + 1, name);
}

// One force-and-moment load at the head with the six values.
bool Add_Head_Load(Lastfall* load_case, const double values[6]) {
  Einzellast_Desc desc{};
  desc.code = kCalcLoadForce;
  for (int i = 0; i < 6; ++i) desc.values[i] = values[i];
  return Add_Einzellast_From_Desc(&desc, load_case) != nullptr;
}

// A line load copied into the load case from a scratch record; a and b are
// the distances from the points of the sections first and last.
void Add_Line_Load(Lastfall* load_case, int mark, int first, int last, double a, double b, double offset,
                   double length, int picture, const double start[12], const double end[12]) {
  Linienlast* r = Create_Linienlast_Object();
  // The generator mark sits above the low eight bits, which hold the form. Create_Eigengewicht
  // reads it back through Pfh_Generator_Mark to recognise its own loads.
  r->kind = (mark << 8) | kFormPartial;
  r->start = first;
  r->end = last;
  r->a = a;
  r->b = b;
  r->start_x = offset;
  r->length = length;
  r->aux->picture = picture;
  std::copy(start, start + 12, r->aux->start);
  std::copy(end, end + 12, r->aux->end);
  Copy_Linienlast_To_Lastfall(r, load_case);
  Free_Linienlast_Object(r);
}

Einwirkung* Find_Permanent_Action() {
  Einwirkung* found = nullptr;
  // A callback result of 0 ends the walk at the first match, 1 goes on to the next.
  For_Each_Einwirkung(
      Container(),
      [](Einwirkung* a, int*, void* user) {
        if (a->head.type != 0) return 1;
        *static_cast<Einwirkung**>(user) = a;
        return 0;
      },
      &found);
  return found;
}

Lastfall* Find_Permanent_Case() {
  Lastfall* found = nullptr;
  For_Each_Lastfall(
      Container(),
      [](Lastfall* lf, int*, void* user) {
        // Passes over load cases of type 30 and above and those whose action is not of type 0. The
        // search is separate from Find_Permanent_Action, so the case may belong to another
        // permanent action than the one found there.
        if (lf->head.type >= 30 || !lf->action || lf->action->head.type != 0) return 1;
        *static_cast<Lastfall**>(user) = lf;
        return 0;
      },
      &found);
  return found;
}

// Gives the message window its colour for one showing; other windows keep
// theirs.
struct Pfh_Lastfaelle_Message_Colour {
  explicit Pfh_Lastfaelle_Message_Colour(int colour) : old(Get_Message_Colour()) { Set_Message_Colour(colour); }
  ~Pfh_Lastfaelle_Message_Colour() { Set_Message_Colour(old); }
  Pfh_Lastfaelle_Message_Colour(const Pfh_Lastfaelle_Message_Colour&) = delete;
  Pfh_Lastfaelle_Message_Colour& operator=(const Pfh_Lastfaelle_Message_Colour&) = delete;
  int old;
};

void Tell_Permanent_Created() {
  const int list = Open_Message_List();
  if (list < 0) return;
  Set_Message_List_Title(list, "Keine ständige Einwirkung");
  Collect_Message("Es ist keine Lastfall der Einwirkungsart 'ständig' vom Typ 'additiv' angelegt.");
  Collect_Message("Zur Berücksichtigungdes Pfahleigengewichts und exzentrischer Lasteinleitung ");
  Collect_Message("ist dies aber aus programmtechnischen Gründen notwendig. ");
  Collect_Message("%s", "");  // an empty line, not a blank
  Collect_Message("╬bEs wird daher eine zusätzliche Einwirkung bzw. ein Lastfall der Einwirkungsart");
  Collect_Message("╬b'ständige Lasten' angelegt.");
  {
    // The block ends the colour object's life right after the list is shown, which brings the old
    // colour back before the list is closed.
    const Pfh_Lastfaelle_Message_Colour yellow(Nearest_RGB_Color(255, 255, 120));
    Show_Message_List(4);
  }
  Close_Message_List(list);
}

}  // namespace

// The returned address stays the same for the whole run, but the references behind it change with
// the Create and Remove calls.
const Pfh_Generiert* Get_Pfh_Generiert() { return &g_gen.refs; }

void Remove_Lastobjekte() {
  For_Each_Lastobjekt(Container(), [](Lastobjekt*, int*, void*) { return -1; }, nullptr, 15);
}

// Turns the stored head forces into loads on their cases. Nothing is cleared here: a second call
// without Remove_Lastobjekte in between would add each head load again.
void Create_Kopflasten() {
  const PfahlDaten* pile = Current_Pfahl();
  const PfhParam* param = Current_PfhParam();
  Einwirkungen* c = Container();
  const int n = Count_Lastfaelle(c);
  for (int i = 0; i < n; ++i) {
    Lastfall* lf = Get_Lastfall_By_Index(c, i);
    const PfhLastfall* ext = Get_PfhLastfall(lf);
    if (!ext || Is_Imperfektion_Lastfall(lf)) continue;
    double v[6] = {ext->force[0], ext->force[1], ext->force[2], ext->moment[0], ext->moment[1], ext->moment[2]};
    // Drops the components the chosen analysis has no use for. From (30, 5, 850, 2, 12, 1) axial
    // loading keeps 850, a plane analysis 30, 850 and 12, and a spatial one without torsion all
    // but the last 1. The stored record is left as it is, since v is a copy.
    if (!pile->transverse_loading) {
      v[0] = v[1] = v[3] = v[4] = v[5] = 0.0;
    } else if (!param->spatial) {
      v[1] = v[3] = v[5] = 0.0;
    } else if (!pile->torsion) {
      v[5] = 0.0;
    }
    // Tested after the cut above, so a case with nothing but dropped components gets no load.
    // 0.0004 counts as zero, yet once one component counts, all are passed unrounded.
    bool any = false;
    for (double x : v) any = any || Round_Value(x, 3) != 0.0;
    if (any) Add_Head_Load(lf, v);
  }
}

// Finds a permanent action and load case or makes what is lacking. Returns 0 on success and 1 when
// a record could not be made, in which case the output pointers stay untouched; either may be
// null. The user is told once when something had to be created.
int Get_Staendiger_Lastfall(Einwirkung** action, Lastfall** load_case) {
  Einwirkungen* c = Container();
  Einwirkung* a = Find_Permanent_Action();
  Lastfall* lf = Find_Permanent_Case();
  bool created = false;
  if (!a) {
    a = Create_Einwirkung(0, kKlasseStaendig, 0, Max_Einwirkung_Number(c) + 1, Max_Einwirkung_Id(c) + 1,
                          "ständige Lasten", 0, nullptr);
    if (!a) return 1;
    if (!Add_Einwirkung(c, a)) {
      Free_Einwirkung(a);
      return 1;
    }
    created = true;
  }
  if (!lf) {
    lf = New_Case(a, "ständige Last");
    if (!lf) return 1;
    created = true;
  }
  if (created) Tell_Permanent_Created();
  if (action) *action = a;
  if (load_case) *load_case = lf;
  return 0;
}

void Create_Eigengewicht() {
  For_Each_Lastobjekt(
      Container(),
      [](Lastobjekt* load, int*, void*) {
        if (!load->ops || load->ops->type_id != kLoadTypeLinienlast || !load->data) return 1;
        // Earlier versions stored the generated self weight with its mark
        // as the whole kind word; such a document must not count it twice.
        // Its picture tells it from a line load the engineer entered.
        const Linienlast* line = static_cast<const Linienlast*>(load->data);
        const bool earlier = line->kind == kGeneriertEigengewicht && line->aux && line->aux->picture == kEigengewichtBild;
        return Pfh_Generator_Mark(line->kind) == kGeneriertEigengewicht || earlier ? -1 : 1;
      },
      nullptr, 15);
  Lastfall* lf = nullptr;
  // Reset before the exits below, so that a run that writes no self weight leaves no number from
  // the last one for the printout.
  g_gen.eigengewicht_nummer = -1;
  if (Get_Staendiger_Lastfall(nullptr, &lf) != 0) return;
  const double gamma = Current_Pfahl()->specific_weight;
  if (Round_Value(gamma, 2) <= 0.0) return;
  double start[12] = {gamma}, end[12] = {gamma};
  Add_Line_Load(lf, kGeneriertEigengewicht, 0, 1, 0.0, 0.0, 0.0, Pfh_Lastfaelle_Section_Length(), kEigengewichtBild,
                start, end);
  g_gen.eigengewicht_nummer = lf->head.number;
}

int Get_Eigengewicht_Lastfall_Nummer() { return g_gen.eigengewicht_nummer; }

void Print_Eigengewicht(FILE* file, int level) {
  if (g_gen.eigengewicht_nummer <= 0) return;
  Oli_Print_Heading(file, level, "Eigengewicht des Pfahls");
  Oli_Print_Text(file, "Das Gewicht des Pfahls wird mit %.2f kN/m╬/3╬r im Lastfall %d berücksichtigt.",
                 Current_Pfahl()->specific_weight, g_gen.eigengewicht_nummer);
  Oli_Advance_Lines(file, 1.0);
}

void Create_Enk_Lastfaelle(double E_1, double E_2) {
  Einwirkung* action = nullptr;
  const int found = Get_Staendiger_Lastfall(&action, nullptr);
  // The old cases go even if no permanent case could be had. The numbers are taken after that, so
  // those of the removed cases can be used again.
  Remove_Enk_Lastfaelle();
  if (found != 0 || !action) return;
  int number = Max_Lastfall_Number(Container()) + 1, id = Max_Lastfall_Id(Container()) + 1;
  struct {
    double E;
    const char* name;
    Lastfall** ref;
  } cases[] = {{E_1, kEnk1, &g_gen.refs.enk1}, {E_2, kEnk2, &g_gen.refs.enk2}};
  for (auto& c : cases) {
    // A skipped case uses up no number: with E_1 at 0 and E_2 at 50, the second one gets the first
    // free number.
    if (Round_Value(c.E, 2) <= 0.0) continue;
    Lastfall* lf = New_Case(action, number, id, c.name);
    if (!lf) continue;
    ++number;
    ++id;
    const double v[6] = {0.0, 0.0, c.E, 0.0, 0.0, 0.0};
    Add_Head_Load(lf, v);
    *c.ref = lf;
  }
}

// Gives the permanent action a case with one line load for each soil layer along the shaft. An
// intensity is friction times perimeter, scaled by L_e / R_s: with a product of 60, L_e = 8 and
// R_s = 480 it comes to 1.
void Create_Mantelreibung_Lastfall(const PfahlDaten* pile, const BodenProfil* soil) {
  Remove_Mantelreibung_Lastfall();
  if (!pile || !soil || !pile->skin_reaction) return;
  Einwirkung* action = Find_Permanent_Action();
  if (!action) return;
  Lastfall* lf = New_Case(action, kMantelreibung);
  if (!lf) return;
  g_gen.refs.mantelreibung = lf;
  const double L = Pfh_Lastfaelle_Section_Length();
  const double t_0 = Get_Pfahlachse_Abstand(soil->z0);
  // Where the soil begins below the pile head, the free length is left out: L = 10 and t_0 = 2
  // give 8.
  const double L_e = Round_Value(t_0, 2) > 0.0 ? L - t_0 : L;
  const double R_s = Get_Max_Mantelwiderstand(0);
  // Without a shaft resistance the scale is undefined; no loads rather than
  // infinite ones reach the engine.
  if (!(R_s > 0.0) || L <= 0.0) return;
  const double perimeter = Get_Schaftumfang(nullptr, pile);
  // The level runs through the soil layer by layer, and each boundary is converted to a distance
  // along the pile axis. With L = 10, a layer from -1 to 3 is cut to 0 to 3; the last layer is
  // carried on to 10 even if it ends at 8.
  double level = soil->z0;
  for (int u = 0; u < soil->Anzahl; ++u) {
    const double t_top = Get_Pfahlachse_Abstand(level);
    level += soil->Schichten[u].Schichtdicke;
    const double t_bottom = Get_Pfahlachse_Abstand(level);
    if (Round_Value(t_bottom, 2) <= 0.0) continue;  // above the head
    if (Round_Value(t_top - L, 2) >= 0.0) break;     // below the foot
    const double a = std::max(t_top, 0.0);
    const double b = (u == soil->Anzahl - 1 || Round_Value(t_bottom - L, 2) >= 0.0) ? L : t_bottom;
    if (Round_Value(b - a, 2) <= 0.0) continue;
    const double q = Get_Mantelreibung_Schicht(pile, soil, u, nullptr, nullptr) * perimeter;
    double start[12] = {q * L_e / R_s}, end[12] = {q * L_e / R_s};
    // Placed on the pile's one section: a below its head, L - b above its foot.
    Add_Line_Load(lf, kGeneriertMantelreibung, 0, 1, a, L - b, a, b - a, 41, start, end);
  }
}

// Returns how many cases were made. The moments are units of 1, not the real eccentric moment; an
// axial force offset in X turns about Y, hence the moment about Y in the X case.
int Create_Exzentrizitaet_Lastfaelle() {
  Remove_Exzentrizitaet_Lastfaelle();
  Einwirkung* action = nullptr;
  Lastfall* permanent = nullptr;
  if (Get_Staendiger_Lastfall(&action, &permanent) != 0) return 0;
  if (Current_Pfahl()->eccentricity_mode == 0) return 0;
  const double about_y[6] = {0.0, 0.0, 0.0, 0.0, 1.0, 0.0};
  const double about_x[6] = {0.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  Lastfall* x = New_Case(action, kExzentrX);
  if (!x) return 0;
  Add_Head_Load(x, about_y);
  g_gen.refs.exzentr_x = x;
  Lastfall* y = New_Case(action, kExzentrY);
  if (!y) return 1;
  Add_Head_Load(y, about_x);
  g_gen.refs.exzentr_y = y;
  if (const PfhLastfall* p = Get_PfhLastfall(permanent)) {
    for (Lastfall* lf : {x, y}) {
      if (PfhLastfall* e = Get_PfhLastfall(lf)) {
        e->action_kinds = p->action_kinds;
        e->situations = p->situations;
      }
    }
  }
  return 2;
}

int Create_Imperfektion_Lastfaelle() {
  Remove_Imperfektion_Aktion();
  if (!Current_PfhParam()->buckling_check) return 0;
  Einwirkungen* c = Container();
  Einwirkung* action = Create_Einwirkung(1, kKlasseStaendig, 0, 9999999, 9999999, "Imperfektionen", 0, nullptr);
  if (!action) return 0;
  if (!Add_Einwirkung(c, action)) {
    Free_Einwirkung(action);
    return 0;
  }
  // Remove_Imperfektion_Aktion finds the action by this flag, not by name or number.
  action->flags |= kEinwirkungFlagImperfektion;
  const double L = Pfh_Lastfaelle_Section_Length();
  double wa = 0, phia = 0, we = 0, phie = 0;
  Calc_Imperfektion_Figure(0, L, 200.0 * L, 0.0, -100.0 * L, &wa, &phia, &we, &phie);
  double start[12] = {wa, 0.0, 0.0, phia}, end[12] = {we, 0.0, 0.0, phie};
  int made = 0;
  struct {
    const char* name;
    int picture;
    Lastfall** ref;
  } cases[] = {{kImperfX, 56, &g_gen.refs.imperfektion_x}, {kImperfY, 48, &g_gen.refs.imperfektion_y}};
  // The largest numbers count ordinary load cases only: the second figure
  // takes the pair after the first's.
  const int number = Max_Lastfall_Number(c) + 1, id = Max_Lastfall_Id(c) + 1;
  for (auto& k : cases) {
    Lastfall* lf = New_Case(action, Imperfektion_Number(number + made), Imperfektion_Id(id + made), k.name);
    if (!lf) break;
    Add_Line_Load(lf, kGeneriertImperfektion, 0, 1, 0.0, 0.0, 0.0, L, k.picture, start, end);
    *k.ref = lf;
    ++made;
  }
  return made;
}

void Remove_Enk_Lastfaelle() { Remove_Named(kEnk1, kEnk2); }
void Remove_Mantelreibung_Lastfall() { Remove_Named(kMantelreibung, nullptr); }
void Remove_Exzentrizitaet_Lastfaelle() { Remove_Named(kExzentrX, kExzentrY); }

void Remove_Imperfektion_Aktion() {
  std::vector<Einwirkung*> found;
  For_Each_Einwirkung(
      Container(),
      [](Einwirkung* a, int*, void* user) {
        if (a->flags & kEinwirkungFlagImperfektion) static_cast<std::vector<Einwirkung*>*>(user)->push_back(a);
        return 1;
      },
      &found);
  // The references are compared through their action pointer, so this has to come while the cases
  // are still alive, before the release below.
  for (Einwirkung* a : found) {
    Pfh_Generiert& r = g_gen.refs;
    if (r.imperfektion_x && r.imperfektion_x->action == a) r.imperfektion_x = nullptr;
    if (r.imperfektion_y && r.imperfektion_y->action == a) r.imperfektion_y = nullptr;
    Remove_Einwirkung_At(Container(), Index_Of_Einwirkung(Container(), a));
    g_gen.parked.actions.push_back(a);
  }
  Release_Parked();
}

double Get_Pfahl_Exzentrizitaet(const PfahlDaten* pile) {
  if (!pile) return 0.0;
  if (pile->eccentricity_mode == 2) return pile->eccentricity;
  if (pile->pile_kind == kRammpfahl) return 0.1;
  if (pile->pile_kind != kBohrpfahl) return 0.075;
  return std::clamp(0.1 * pile->shaft_diameter, 0.1, 0.15);
}

// Compares addresses with the current references, so a parked case counts as not generated, and so
// does one that merely bears a generated name.
int Is_Generierter_Lastfall(const Lastfall* load_case) {
  if (!load_case) return 0;
  const Pfh_Generiert& r = g_gen.refs;
  for (const Lastfall* ref :
       {r.exzentr_x, r.exzentr_y, r.enk1, r.enk2, r.mantelreibung, r.imperfektion_x, r.imperfektion_y})
    if (ref == load_case) return 1;
  return 0;
}

int Is_Generierter_Lastfall_Id(const int* key) {
  if (!key) return 0;
  // The first number of the key is the load case's id. If the lookup gives null, the null check in
  // Is_Generierter_Lastfall answers 0.
  return Is_Generierter_Lastfall(Find_Lastfall_By_Id(Container(), key[0]));
}
