#include "pfahl1/pfh_nwclc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "itools/compfile.h"
#include "itools/message.h"
#include "itools/ombu.h"
#include "itools/rounding.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_ausnutzung.h"
#include "pfahl1/pfh_belastung.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfh_erdwid.h"
#include "pfahl1/pfh_hinweis.h"
#include "bexalib/loadutil.h"
#include "pfahl1/pfh_laenge.h"
#include "pfahl1/pfh_lastfaelle.h"
#include "pfahl1/pfh_lfstr.h"
#include "pfahl1/pfh_liste.h"
#include "pfahl1/pfh_wsl.h"
#include "pfahl1/pfhdurch.h"
#include "pfahl1/pfhquer.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/profiles/profil.h"
#include "tarvextr/profiles/qdescr.h"
#include "vank/bewiter.h"
#include "vank/vankbeam.h"

namespace {

struct NwclcState {
  Pfh_Lastfall_Generierung_Hooks hooks{};
  Pfh_Section_Values_At section_values = nullptr;
  bool snapshots = false;
  bool input_kept = false;  // the run's input stands in the calculation copy
  PfahlDaten pile{};
  PfhParam param{};
  BodenProfil soil{};
  int length_adapted = 0;
  double design_error_x = -1.0;
  int repeat = 0;
};
NwclcState& Pfh_Nwclc_State() {
  static NwclcState s;
  return s;
}

void Free_Snapshots(NwclcState& s) {
  if (!s.snapshots) return;
  Free_Pfahl_Data(&s.pile);
  Free_PfhParam_Data(&s.param);
  Free_BodenProfil_Schichten(&s.soil);
  s.snapshots = false;
}

void Reset_Nwclc() {
  Free_Snapshots(Pfh_Nwclc_State());
  Pfh_Nwclc_State() = NwclcState{};
}
const int kPfhNwclcReset = Register_State_Reset(&Reset_Nwclc);

bool Refuse(std::initializer_list<const char*> lines) {
  const int list = Open_Message_List();
  Set_Message_List_Symbol(list, 2);
  for (const char* line : lines) Collect_Message("%s", line);
  Show_Message_List(0);
  Close_Message_List(list);
  return false;
}

// Refuses a run in rock that the chosen empirical values do not cover.
bool Rock_Check(const PfahlDaten& pile, const BodenProfil& soil) {
  if (pile.resistance_mode != 0) return true;
  bool rock = false;
  for (int i = 0; i < soil.Anzahl; ++i) rock = rock || soil.Schichten[i].Bodentyp == kFelsig;
  if (!rock) return true;
  const int edition = pile.resistance_options[1];
  char a[200], b[200];
  if (edition == 1) {
    std::snprintf(a, sizeof a, "In %s liegen keine Erfahrungswerte der axialen", "EA-Pfähle 2007");
    std::snprintf(b, sizeof b, "nach %s berechnet werden. Alternativ", "DIN 1054:2005-01");
    return Refuse({"Berechnung nicht möglich!", " ", a, "Tragfähigkeit in felsigen Böden vor.", " ",
                   "Bohrpfähle können gegebenfalls mit den Erfahrungswerten", b,
                   "sind die axialen Widerstandswerte direkt vorzugeben."});
  }
  if (edition == 0 && pile.pile_kind == kRammpfahl) {
    std::snprintf(a, sizeof a, "Für Rammpfähle in felsigen Böden liegen in %s", "DIN 1054:2005-01");
    return Refuse({"Berechnung nicht möglich!", " ", a, "keine Erfahrungswerte der axialen Tragfähigkeit vor.",
                   " ", "Bitte wählen Sie einen anderen Pfahltyp, oder",
                   "geben Sie die axialen Widerstandswerte selbst vor."});
  }
  return true;
}

// Refuses a run of a steel pile whose rolled profile the profile table does
// not hold (a document edited by hand or imported: "HEB300" for "HE300B"):
// without section values every check would fail, and the list could not
// say why.
bool Profile_Check(const PfahlDaten& pile) {
  const PfhStahlProfil& s = pile.steel_section;
  if (!pile.steel_profile || !s.typed) return true;
  // Looked up as the run looks it up; only a table that answered can say
  // that it lacks the name.
  Set_Profil_Mode_Pfahl();
  float values[kProfilWerte] = {};
  char code[5] = {};
  if (Find_Profil(s.profile_name, values, code) != 0 || std::strcmp(code, "ERR") != 0) return true;
  char a[200];
  std::snprintf(a, sizeof a, "Das Stahlprofil «%s» ist in der", s.profile_name);
  return Refuse({"Berechnung nicht möglich!", " ", a, "Profiltabelle nicht enthalten.", " ",
                 "Bitte wählen Sie unter «Pfahlgeometrie» ein Profil", "der Tabelle oder einen Typquerschnitt."});
}

bool Nwclc_Acts(double v) { return Round_Value(std::fabs(v), 2) != 0.0; }

// True when a load object of the engineer's acts across the axis: a single
// load with a component other than the axial force, or a line load other
// than the generated self weight.
bool Nwclc_Quer_Lastobjekt(const Lastfall* lf) {
  for (int i = 0; const Lastobjekt* o = Get_Lastobjekt(lf, i); ++i) {
    if (!o->ops || !o->data) continue;
    if (o->ops->type_id == kLoadTypeEinzellast) {
      const SingleLoad_Aux* aux = static_cast<const Einzellast*>(o->data)->aux;
      if (aux && (Nwclc_Acts(aux->load[0]) || Nwclc_Acts(aux->load[1]) || Nwclc_Acts(aux->load[3]) ||
                  Nwclc_Acts(aux->load[4])))
        return true;
    } else if (o->ops->type_id == kLoadTypeLinienlast) {
      const Linienlast* line = static_cast<const Linienlast*>(o->data);
      if (Pfh_Generator_Mark(line->kind) != kGeneriertEigengewicht && line->kind != kGeneriertEigengewicht) return true;
    }
  }
  return false;
}

// True when a load acts across the pile's axis: a head load's transverse
// force or bending moment (in a plane calculation those of its plane), a
// torsion moment the pile takes, a load object across the axis, or an
// eccentricity that turns the axial force into a moment. Generated load
// cases follow from the pile's own switches.
bool Nwclc_Quer_Kopflast(const PfahlDaten& pile) {
  if (pile.eccentricity_mode != 0 || Has_Transverse_Head_Load() || Has_Torsion_Head_Load(&pile)) return true;
  Einwirkungen* c = Current_Einwirkungen();
  for (int i = 0; i < Count_Lastfaelle(c); ++i) {
    const Lastfall* lf = Get_Lastfall_By_Index(c, i);
    if (!lf || Is_Imperfektion_Lastfall(lf) || Is_Generierter_Lastfall(lf)) continue;
    if (Nwclc_Quer_Lastobjekt(lf)) return true;
  }
  return false;
}

void Vertical_Axis(PfahlDaten& pile) {
  pile.head[0] = pile.head[1] = pile.foot[0] = pile.foot[1] = 0.0;
}

void Consistent_Pile(PfahlDaten& pile, PfhParam& param) {
  switch (pile.pile_kind) {
    case kBohrpfahl:
      pile.inclined = 0;
      Vertical_Axis(pile);
      pile.reinforcement_layout = 0;
      break;
    case kRammpfahl:
      if (pile.inclined)
        pile.transverse_loading = 0;
      else
        Vertical_Axis(pile);
      pile.enlarged_base = 0;
      pile.casing = 0;
      if (pile.resistance_mode == 0 && pile.resistance_options[1] == 0) {
        pile.resistance_options[1] = 2;
        Pfh_Hinweis_Rammpfahl_Tabellen();
      }
      break;
    default:
      pile.inclined = 0;
      pile.enlarged_base = 0;
      pile.casing = 0;
      pile.foot_fixed = 0;
      Vertical_Axis(pile);
      pile.section_shape = 0;
      break;
  }
  if (!Is_Stahlbetonpfahl(&pile)) pile.min_reinforcement = 0;
  // Without anything that bends the pile the analysis across its axis is
  // left out; an imperfection or the bedding adaptation keeps it.
  if (pile.transverse_loading && !param.buckling_check && !param.bedding_adaptation && !Nwclc_Quer_Kopflast(pile))
    pile.transverse_loading = 0;
  if (!pile.transverse_loading) {
    // Loaded along its axis only: no bedding pass and, while the axial
    // resistance is checked, no imperfection. The section keeps the design
    // the engineer asked for: a column in compression or tension needs its
    // reinforcement (or its steel check) as much as a bent one.
    param.bedding_adaptation = 0;
    if (Use_Axial_Widerstand(&param, &pile)) param.buckling_check = 0;
    pile.torsion = 0;
  } else if (!param.spatial) {
    pile.torsion = 0;
  }
  // A steel profile not turned lies with its axes exchanged against the
  // pile's (a tube has no orientation).
  if (pile.pile_kind == kRammpfahl && pile.steel_profile && pile.steel_section.turned == 0 &&
      pile.steel_section.shape_kind != kPfhProfilRohr)
    Set_Profil_Achsen_Getauscht(1);
  // A steel profile weighs as steel and has no widening, sleeve, held foot
  // or foot diameter (the square concrete pile keeps all of them).
  if (pile.steel_profile) {
    pile.specific_weight = pile.specific_weight_steel;
    pile.enlarged_base = 0;
    pile.casing = 0;
    pile.foot_fixed = 0;
    pile.base_diameter = -1.0;
  }
}

// A fill without height and a varying water level without range, which the
// soil dialog keeps as chosen, are calculated as no fill and a constant
// level.
void Nwclc_Consistent_Soil(BodenProfil& soil) {
  if (Round_Value(soil.Aufschuettung_Hoehe, 2) <= 0.0) soil.Aufschuettung = 0;
  if (soil.Grundwasser_Variabel && Round_Value(soil.Grundwasser_Tiefe_Unten - soil.Grundwasser_Tiefe, 2) <= 0.0)
    soil.Grundwasser_Variabel = 0;
}

double Round4(double v) { return Round_Value(v, 4); }

// The soil below the foot: a profile too short for the settlement is
// lengthened by a layer of 1000 m.
void Extend_Soil(BodenProfil& soil, const PfhParam& param, const PfahlDaten& pile) {
  if (soil.Anzahl <= 0) return;
  BodenSchicht& last = soil.Schichten[soil.Anzahl - 1];
  if (param.layer_constant) {
    for (int i = 0; i < soil.Anzahl; ++i) {
      soil.Schichten[i].Es_Unten = soil.Schichten[i].Es_Oben;
      soil.Schichten[i].Em_Unten = soil.Schichten[i].Em_Oben;
    }
    last.Schichtdicke = 1000.0;
    return;
  }
  if (Round4(last.Es_Oben - last.Es_Unten) == 0.0) {
    last.Schichtdicke = 1000.0;
    return;
  }
  double bottom = soil.z0;
  for (int i = 0; i < soil.Anzahl; ++i) bottom += soil.Schichten[i].Schichtdicke;
  const double needed = std::max(5.0 * Get_Pfahl_Durchmesser(nullptr, 0, &pile), 5.0);
  if (bottom - pile.foot[2] >= needed) return;
  auto* grown = static_cast<BodenSchicht*>(
      Tool_Realloc(soil.Schichten, static_cast<long>(sizeof(BodenSchicht)) * (soil.Anzahl + 1), 0));
  if (!grown) return;
  soil.Schichten = grown;
  BodenSchicht& added = soil.Schichten[soil.Anzahl];
  added = soil.Schichten[soil.Anzahl - 1];
  added.Em_Unten = added.Em_Oben;
  added.Schichtdicke = 1000.0;
  ++soil.Anzahl;
}

double Pile_Length(const PfahlDaten& p) {
  return std::sqrt(std::pow(p.foot[0] - p.head[0], 2) + std::pow(p.foot[1] - p.head[1], 2) +
                   std::pow(p.foot[2] - p.head[2], 2));
}

void Setup_Iteration(PfahlDaten& pile, const PfhParam& param) {
  Bewehrungsiteration_Settings& s = Bewiter_Settings();
  s.calc_mode = 0;
  if (!param.buckling_check) return;
  s.calc_mode = 1;
  s.auto_adapt = 0;
  s.bound_abs_min = 0.0001;
  s.bound_mode = 1;
  s.max_steps = param.buckling_steps - 1;
  s.bound_abs_max = param.buckling_step_area;
  if (pile.imperfection_mode != 2)
    pile.head_deflection = 0.5 * pile.effective_length_factor * 0.01 * std::sqrt(Pile_Length(pile));
  if (!param.spatial) {
    if (pile.head_support[0] != 0) {
      pile.head_support[1] = pile.head_support[0];
      pile.head_spring[1] = pile.head_spring[0];
    }
    if (pile.head_support[3] != 0) {
      pile.head_support[2] = pile.head_support[3];
      pile.head_spring[2] = pile.head_spring[3];
    }
    Set_Pfahl_Lager(&pile);
  }
}

// The section values of a steel pile for the beam engine: the profile's
// thin-walled values (cm) from the installed section analysis, its axes
// turned by 90° when they are exchanged against the pile's.
int Steel_Pile_Section(const AbschnittData* data, const double* placement, MemberProps* out) {
  const PfahlDaten* pile = Current_Pfahl();
  if (!data || !pile || !pile->steel_profile || data->querschnitt.host_data != pile) return 0;
  if (!out) return 1;
  *out = MemberProps{};
  double place[3] = {0.0, 0.0, 0.0};
  if (placement) std::copy(placement, placement + 3, place);
  if (Profil_Achsen_Getauscht()) place[2] += M_PI / 2;
  // The frame installs the section analysis; without it, or for a profile
  // that cannot be analysed, the values stay zero.
  const Pfh_Section_Values_At values = Pfh_Nwclc_State().section_values;
  if (values && !values(Get_Pfahl_Querschnittswerte(&pile->steel_section), 0.0, place, out)) *out = MemberProps{};
  return 1;
}

// The pile's own section for the beam engine: its shape, its diameter and
// its concrete modulus: with the structural verifications on and the
// modulus "Entsprechend Betongüte für Nachweise", Ecm of the design grade,
// else the parameters' fixed modulus; a steel pile marks the section as its
// own, which then takes the profile's values and steel's stiffness.
void Pile_Section(const PfahlDaten& pile, const PfhParam& param) {
  Set_Vank_Concrete_Modulus(param.e_modulus);
  Set_Vank_Concrete_Source(param.internal_stability && param.e_modulus_mode != 0, param.concrete_code);
  AbschnittData* data = Get_Pfahl_Abschnitt_Data();
  if (!data) return;
  if (data->querschnitt.host_data == Current_Pfahl() && !data->querschnitt.host_free)
    data->querschnitt.host_data = nullptr;
  if (pile.steel_profile && !data->querschnitt.host_data) {
    data->querschnitt.host_data = Current_Pfahl();
    Set_Vank_Steel_Section(&Steel_Pile_Section);
  }
  AbschnittQuerschnitt& q = data->querschnitt;
  q.kind = pile.section_shape == 1 ? kQuerschnittRechteck : kQuerschnittKreis;
  q.tapered = 0;
  q.start.dimension1 = q.start.dimension2 = pile.shaft_diameter;
  Update_Querschnitt_Geometrie(&q);
  data->querschnitt.groups[0].selected_area = std::max(data->querschnitt.groups[0].selected_area, 1e-7);
}

}  // namespace

Pfh_Lastfall_Generierung_Hooks* Pfh_Generierung_Hooks() { return &Pfh_Nwclc_State().hooks; }
void Set_Pfh_Section_Values_At(Pfh_Section_Values_At values) { Pfh_Nwclc_State().section_values = values; }

bool Pfh_Profil_Flaeche_cm2(const Querschnitt_Descriptor* descriptor, double* area) {
  const Pfh_Section_Values_At values = Pfh_Nwclc_State().section_values;
  if (!values || !descriptor || !area) return false;
  const double place[3] = {0.0, 0.0, 0.0};
  MemberProps props{};
  if (!values(descriptor, 0.0, place, &props)) return false;
  *area = props.area;
  return true;
}
int Pfh_Laenge_Angepasst() { return Pfh_Nwclc_State().length_adapted; }
double& Pfh_Design_Error_X() { return Pfh_Nwclc_State().design_error_x; }
int Pfh_Repeat_Calc() { return Pfh_Nwclc_State().repeat; }
const PfahlDaten* Pfh_Snapshot_Pfahl() { return Pfh_Nwclc_State().snapshots ? &Pfh_Nwclc_State().pile : nullptr; }
const PfhParam* Pfh_Snapshot_Param() { return Pfh_Nwclc_State().snapshots ? &Pfh_Nwclc_State().param : nullptr; }
const BodenProfil* Pfh_Snapshot_Boden() { return Pfh_Nwclc_State().snapshots ? &Pfh_Nwclc_State().soil : nullptr; }

int Prepare_Pile_Calculation() {
  NwclcState& s = Pfh_Nwclc_State();
  PfahlDaten& pile = *Current_Pfahl();
  PfhParam& param = *Current_PfhParam();
  BodenProfil& soil = *Current_Pfahl_Boden();
  Set_Profil_Achsen_Getauscht(0);
  if (!Rock_Check(pile, soil) || !Profile_Check(pile)) return 0;
  Install_Pfh_Hinweise();
  // The input as the user confirmed it, in the document's form: an end from
  // outside in the middle of the run keeps this, never the run's working
  // values (Pfh_Run_Input). The caller may have written it before its own
  // preparation.
  if (!s.input_kept) s.input_kept = Write_Calc_Backup() == 0;
  Free_Snapshots(s);
  Init_PfhParam(&s.param);
  Copy_PfhParam(&s.param, &param);
  Init_Pfahl(pile.number, &s.pile);
  Copy_Pfahl(&s.pile, &pile);
  s.soil = BodenProfil{};
  Copy_BodenProfil(&s.soil, &soil);
  s.snapshots = true;
  Consistent_Pile(pile, param);
  Nwclc_Consistent_Soil(soil);
  // The generated loads take the section's length: the pile as calculated.
  Set_Pfahl_Laenge(&pile);
  Extend_Soil(soil, param, pile);
  Setup_Iteration(pile, param);
  Pfh_Hinweis_Auflage(&param, &pile);
  Reset_Pfh_Ausnutzung();
  Pfh_Liste_Neuer_Lauf();
  Pfh_Hinweis_Staendige_Lastfaelle();
  const bool axial = Use_Axial_Widerstand(&param, &pile);
  Calc_Axialer_Widerstand(nullptr, 0, &param, &pile, &soil);
  if (pile.negative_skin_friction && s.hooks.negative_skin) s.hooks.negative_skin();
  if (s.hooks.generate) s.hooks.generate();
  if (axial && Has_Zugbelastung()) Pfh_Hinweis_Zugpfahl(&pile);
  s.length_adapted = 0;
  if (pile.auto_length && axial && Adapt_Pfahllaenge(&pile, &s.pile, Pfahllaenge_Check())) {
    s.length_adapted = 1;
    Calc_Axialer_Widerstand(nullptr, 0, &param, &pile, &soil);
  }
  Set_Pfahl_Laenge(&pile);
  Pile_Section(pile, param);
  Build_Pfahl_Bettung(&pile, &soil);
  Set_Pfahl_Lager(&pile);
  Set_Systemrichtung(&pile);
  Update_Pfahl_System(0);
  Fill_Erddruck_System(&param, &soil);
  Calc_Erdwiderstand_Verlauf(&soil, &pile);
  Save_Bettung();
  return 1;
}

int Pfh_Auto_Pfahllaenge() {
  NwclcState& s = Pfh_Nwclc_State();
  PfahlDaten* pile = Current_Pfahl();
  if (!pile || !Use_Axial_Widerstand(Current_PfhParam(), pile)) return 0;
  return Adapt_Pfahllaenge(pile, s.snapshots ? &s.pile : nullptr, Pfahllaenge_Check());
}

int Restore_Pile_Input() {
  NwclcState& s = Pfh_Nwclc_State();
  if (!s.snapshots) return 0;
  if (s.hooks.restore_values) s.hooks.restore_values();
  Copy_PfhParam(Current_PfhParam(), &s.param);
  Copy_Pfahl(Current_Pfahl(), &s.pile);
  Copy_BodenProfil(Current_Pfahl_Boden(), &s.soil);
  Free_Snapshots(s);
  if (s.hooks.remove) s.hooks.remove();
  return 1;
}

void Pfh_Keep_Run_Input(bool keep) {
  NwclcState& s = Pfh_Nwclc_State();
  if (s.snapshots) return;  // a run holds its own
  if (s.input_kept) Remove_Calc_Backup();
  s.input_kept = keep && Write_Calc_Backup() == 0;
}

bool Pfh_Run_Input(std::string* text) {
  NwclcState& s = Pfh_Nwclc_State();
  if (!s.snapshots || !s.input_kept) return false;
  static std::string* g_text = nullptr;
  g_text = text;
  text->clear();
  return Read_Calc_Backup_With([](FILE* f) {
           char buffer[65536];
           size_t n;
           while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) g_text->append(buffer, n);
           const int failed = std::ferror(f);
           std::fclose(f);
           return failed ? 1 : 0;
         }) == 0;
}

void Offer_Detail_Point() {
  NwclcState& s = Pfh_Nwclc_State();
  if (s.input_kept) Remove_Calc_Backup();
  s.input_kept = false;
  if (!Restore_Pile_Input()) {
    if (s.hooks.restore_values) s.hooks.restore_values();
    if (s.hooks.remove) s.hooks.remove();
  }
  s.repeat = 0;
  if (s.design_error_x <= -1.0) return;
  PfhParam& param = *Current_PfhParam();
  const bool has_point = param.detail_count > 0 && param.detail_points;
  if (has_point && Round_Value(param.detail_points[0][0] - s.design_error_x, 3) == 0.0) return;
  const double z = Get_Pfahlachse_Hoehe(s.design_error_x);
  const int list = Open_Message_List();
  Collect_Message("Bei der Bemessung ist an der Stelle z = %.2f m ein Fehler aufgetreten.", z);
  Collect_Message(" ");
  Collect_Message("Soll zur Kontrolle an dieser Stelle ein Detailnachweispunkt");
  Collect_Message("eingerichtet, und die Berechnung wiederholt werden ?");
  if (has_point) {
    Collect_Message("  ");
    Collect_Message("Hinweis: Der vorhandene Detailnachweispunkt wird dabei gelöscht!");
  }
  if (Offer_Message_List()) {
    Set_Detailpunkt(z);  // replaces the point the pile had
    s.repeat = 1;
  }
  Close_Message_List(list);
}
