#include "calcrun/nwquer.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstring>
#include <memory>

#include "calcrun/calcmsg.h"
#include "calcrun/kalkpar.h"
#include "calcrun/nwarten.h"
#include "calcrun/nwstab.h"
#include "calcrun/nwtreiber.h"
#include "calcrun/stbsolmek.h"
#include "calcrun/stahltxt.h"
#include "itools/compfile.h"
#include "itools/olipara.h"
#include "material/brandprofil.h"
#include "pfahl1/pfhqdraw.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfhquer.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "steel/stqtext.h"
#include "stbem/nachweistyp.h"
#include "stbem/stbhook.h"
#include "steel/sttext.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/results/nwsect.h"
#include "tarvextr/superpos/nwtables.h"
#include "tarvextr/steelcheck/stnachw.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/steelcheck/tsv_profil.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/Stbnw/stbnw2a_brand.h"
#include "vank/rckern.h"
#include "vank/stbnwpkt.h"
#include "vank/vankbeam.h"
#include "btnfelka2/stbemop.h"
#include "tarvextr/section/xsolmek.h"
#include "vuklib/ptrarr.h"

namespace {

struct NwquerState {
  bool built = false;
  Objekt_Section section;
  FILE* liro = nullptr;  // the run's, not owned
};
NwquerState g_nwquer;
void Nwquer_Reset_State() { g_nwquer = NwquerState{}; }
const int kNwquerResetRegistered = Register_State_Reset(&Nwquer_Reset_State);

// A check option: the same 16-bit code for the DIN and the EN reading.
float Option_Pair(int code) { return static_cast<float>(code + 65536.0 * code + 0.1); }

// The pile's steel design options when none are given: elastic, every
// stress, local plastification by all three elements, c/t limits.
PfhBemopStahl Steel_Options(const PfhBemopStahl* given) {
  if (given) return *given;
  if (const PfahlDaten* pile = Current_Pfahl()) return pile->steel_design;
  PfhBemopStahl o;
  Init_Bemop_Stahl_Pfahl(&o);
  return o;
}

int Design_Code_En() {
  const PfhParam* param = Current_PfhParam();
  return param && param->steel_code == 1 ? 1 : 0;
}

void Build_Section() {
  g_nwquer.built = true;
  g_nwquer.section = Objekt_Section{};
  const PfahlDaten* pile = Current_Pfahl();
  if (!pile) return;
  if (!pile->steel_profile) {
    g_nwquer.section.cls = kSectionConcrete;
    return;
  }
  // The profile is the same along the pile.
  const Querschnitt_Descriptor* d = Get_Pfahl_Querschnittswerte(&pile->steel_section);
  // The result is a check code (an elastic EN check answers its c/t code,
  // maybe 0); the class tells whether the record was built.
  Build_Steel_Section_Descriptor(d, 0.5, &g_nwquer.section, 1);
  if (g_nwquer.section.cls != kSectionSteel) g_nwquer.section.cls = 0;
}

// The reinforced-concrete kinds' texts (the column verification's) for the
// points of a concrete section.
const RC_Nachweis_Texts* Rc_Texts(int cls) {
  return cls == kSectionConcrete ? Nachweisart_Tabelle()[0].texts : nullptr;
}

int Rc_Summary_Kind();

// The section as the point's first concrete verification sets it up.
int Rc_Section_Text(FILE* file, int i, int cls) {
  const RC_Nachweis_Texts* t = Rc_Texts(cls);
  const int kind = t && t->section ? Rc_Summary_Kind() : 0;
  return kind ? t->section(file, i, kind) : 0;
}

int Rc_Parameter_Text(FILE* file, int i, void*, Nachweis* verification, int, int) {
  const RC_Nachweis_Texts* t = Rc_Texts(Objekt_Section_Class(i));
  if (!t || !t->parameter || !verification) return 0;
  const Stb_Nachweis nw = Rc_Typdaten(Get_Nachweis_Data(verification));
  return t->parameter(file, i, &nw);
}

// The laws of a point's state II verification for its heading, built as the
// verification builds its sections: the internal forces with the
// verification's law at αcc 1.0, the section resistance with the linear law
// without creep (the persistent situation in both).
// The listed values of a built concrete law.
void Concrete_Values(const Spannungsdehnungslinie& beton, double modul, Sdl_Werte* out) {
  const double* c = beton.werte;
  *out = Sdl_Werte{};
  out->typ = static_cast<int>(beton.typ >> 24);
  out->param = c[kExponent];
  out->fc = c[kBetaD];
  out->eps_c = c[kEpsD];
  out->eps_cu = c[kEpsU];
  out->Ec = modul;
}

// The listed values of a built reinforcing-steel law.
void Steel_Values(const Spannungsdehnungslinie& stahl, Sdl_Werte* out) {
  const double* w = stahl.werte;
  *out = Sdl_Werte{};
  out->typ = static_cast<int>(stahl.typ >> 24);
  out->fy = w[kBetaZ];
  out->eps_sy = w[kEpsZ];
  out->eps_su = w[kEpsU];
  out->hardening = w[kSteigung];
}

int Rc_Kalk_Laws(int point, const Kalk_Kontext*, const Nachweis* verification, int internal_forces,
                 Sdl_Werte* concrete, Sdl_Werte* steel) {
  const AbschnittData* data = verification ? Find_Nachweispunkt_Abschnitt(point, nullptr, nullptr) : nullptr;
  if (!data || !data->bemop || !concrete || !steel) return 0;
  Stb_Nachweis nw = Rc_Typdaten(Get_Nachweis_Data(verification));
  Stbemop o = *data->bemop;
  if (internal_forces) {
    o.din_alpha = o.ec2_alpha = 1.0;
  } else {
    nw.settings[1] = 0;
    o.din_kriechen_schwinden = o.ec2_kriechen_schwinden = 0;
  }
  Spannungsdehnungslinie* beton = nullptr;
  Spannungsdehnungslinie* stahl = nullptr;
  double modul = 0.0;
  const bool built = Build_Stb_Linien(&nw, &o, 0, &beton, &stahl, &modul) == 0 && beton && stahl;
  if (built) {
    Concrete_Values(*beton, modul, concrete);
    Steel_Values(*stahl, steel);
  }
  if (beton) Delete_Spannungsdehnungslinie(beton);
  if (stahl) Delete_Spannungsdehnungslinie(stahl);
  return built ? 1 : 0;
}

// The verification section of a fire verification's point, as its run
// builds it, and the dimensions its temperature field is computed for:
// the two sides, or the inner and outer radius.
struct Brand_Schnitt {
  VerificationOutline outline{};
  VerificationReinforcement reinforcement{};
  Stb_Nachweis nw{};
  const Stbemop* options = nullptr;
  double d1 = 0, d2 = 0;
  double frame_b = 0, frame_h = 0;  // the field's frame (a round one: the outer diameter's square)
  int type = 0;  // 0 rectangle, 1 circle, 2 ring
};

std::unique_ptr<Brand_Schnitt> Brand_Schnitt_Of(int point, const Nachweis* verification) {
  int section = 0;
  double x = 0.0;
  AbschnittData* data = verification ? Find_Nachweispunkt_Abschnitt(point, &section, &x) : nullptr;
  if (!data || !data->bemop) return nullptr;
  auto b = std::make_unique<Brand_Schnitt>();
  b->nw = Rc_Typdaten(Get_Nachweis_Data(verification));
  b->options = data->bemop;
  Reset_VerificationOutline(&b->outline);
  Reset_VerificationReinforcement(&b->reinforcement);
  // Number 0: the run has warned about a section it refuses.
  if (Prepare_Nachweisquerschnitt_Direkt(data, x, section, &b->outline, &b->reinforcement, 0,
                                         Nachweistyp_Art(b->nw.code)))
    return nullptr;
  const VerificationOutline& o = b->outline;
  if (o.kind == kNwRechteck) {
    b->d1 = b->frame_b = o.side1, b->d2 = b->frame_h = o.side2;
  } else if (o.kind == kNwKreis || o.kind == kNwKreisring) {
    b->type = o.kind == kNwKreis ? 1 : 2;
    b->d2 = o.side2 / 2.0;
    b->frame_b = b->frame_h = o.side2;
    if (o.kind == kNwKreisring && o.opening_count > 0 && o.opening_points[0] > 1) {
      const int half = o.opening_points[0] / 2;
      b->d1 = std::hypot(o.opening_y[half] - o.opening_y[0], o.opening_z[half] - o.opening_z[0]) / 2.0;
    }
  } else {
    return nullptr;  // no hot section of other outlines
  }
  return b;
}

// The temperature field of the point's fire verification and the
// temperatures of its bars (a line group's lines by tenths).
int Rc_Kalk_Brand(int point, const Kalk_Kontext*, const Nachweis* verification, Kalk_Brand* out) {
  const std::unique_ptr<Brand_Schnitt> b = Brand_Schnitt_Of(point, verification);
  if (!b || !out) return 0;
  int count = 0, rotation = 0;
  const Temperaturpunkt* grid = nullptr;
  *out = Kalk_Brand{};
  // The run's field: a profile that cannot be built says so in the
  // calculation window.
  if (Temperaturprofil_Nachweis(&b->nw, b->options, b->outline.kind, b->d1, b->d2, &count, &grid, &rotation,
                                &out->theta_c, out->reductions) != 1)
    return 0;
  int fire_int[21] = {};
  double fire_real[21] = {};
  Get_Brand_Optionen(b->options, b->nw.code >= 81 ? 2 : 1, fire_int, fire_real);
  out->section_type = b->type;
  out->given = fire_int[1] && fire_int[2] ? 1 : 0;
  out->theta_s = fire_real[11];
  // The field gives bottom, right, top, left (as the hot section takes
  // them); the text names left, right, top, bottom.
  if (b->type == 0) std::swap(out->reductions[0], out->reductions[3]);
  auto theta = [&](double y, double z) {
    if (count < 1 || !grid) return 0.0;
    double yy = y * 100.0, zz = z * 100.0;
    Rotate_Temperaturprofil_Punkt(&yy, &zz, rotation, 1, b->frame_b * 100.0, b->frame_h * 100.0);
    return Get_Temperatur_at_Punkt(yy, zz, count, grid);
  };
  const VerificationReinforcement& rf = b->reinforcement;
  for (int g = 0; g < std::min(rf.line_count, kNwMostLineGroups); ++g) {
    const NwLinienGruppe& s = rf.lines[g];
    if (s.area_per < 0.0) continue;
    // Lines are pairs of bars: pair j's first bar is 2j.
    for (int j = 0; j < std::min(s.count, kNwMostLines); ++j) {
      const int number = (2 * j + 2 * s.count * g) / 2 + 1;
      for (int t = 0; t < 10; ++t) {
        const double a = 0.05 + 0.1 * t;
        const double y = s.ys[j] + a * (s.ye[j] - s.ys[j]), z = s.zs[j] + a * (s.ze[j] - s.zs[j]);
        out->steel.push_back({number, y * 100.0, z * 100.0, theta(y, z), 1});
      }
    }
  }
  for (int g = 0; g < std::min(rf.bar_count, kNwMostBarGroups); ++g) {
    const NwStabGruppe& s = rf.bars[g];
    if (s.area_per < 0.0) continue;
    for (int j = 0; j < std::min(s.count, kNwMostBars); ++j) {
      const int number = static_cast<int>(out->steel.size()) + 1;
      out->steel.push_back({number, s.y[j] * 100.0, s.z[j] * 100.0, theta(s.y[j], s.z[j]), 0});
    }
  }
  return 1;
}

// The hot laws of the point's fire verification, as its hot section takes
// them.
int Rc_Kalk_Heiss(int point, const Kalk_Kontext*, const Nachweis* verification, double factor,
                  const Kalk_Stahlpunkt* bar, Sdl_Werte* concrete, Sdl_Werte* steel) {
  const std::unique_ptr<Brand_Schnitt> b = Brand_Schnitt_Of(point, verification);
  if (!b || !concrete || !steel) return 0;
  int count = 0, rotation = 0;
  const Temperaturpunkt* grid = nullptr;
  double theta = 0.0;
  if (Calc_Temperaturprofil_Nachweis(&b->nw, b->options, b->outline.kind, b->d1, b->d2, &count, &grid, &rotation,
                                     &theta, nullptr) != 1)
    return 0;
  double modul = 0.0;
  Spannungsdehnungslinie* beton =
      Build_Heiss_Betonlinie(&b->nw, b->options, theta, count, grid, rotation, &modul, factor);
  Spannungsdehnungslinie* stahl =
      Build_Heiss_Stahllinie(&b->nw, b->options, b->frame_b, b->frame_h, bar ? bar->y * 0.01 : 0.0, bar ? bar->z * 0.01 : 0.0,
                             count, grid, rotation, 0, factor);
  const bool built = beton && stahl;
  if (built) {
    const double* c = beton->werte;
    Concrete_Values(*beton, modul, concrete);
    concrete->pre_strain = c[kEpsV];
    concrete->curvature = c[kGradient];
    concrete->angle = c[kGradientWinkel];
    const double* w = stahl->werte;
    *steel = Sdl_Werte{};
    steel->typ = static_cast<int>(stahl->typ >> 24);
    steel->pre_strain = w[kEpsV];
    if (steel->typ == 5 || steel->typ == 6) {
      // The hot law's record: effective yield and proportional limit, the
      // strains of the yield plateau and the ultimate strain.
      steel->fy = w[kBetaD];
      steel->fp = w[kBetaZ];
      steel->Es = w[kSteigung];
      steel->eps_p = steel->Es > 0 ? steel->fp / steel->Es : 0.0;
      steel->eps_sy = w[kEpsD];
      steel->eps_st = w[kEpsZ];
      steel->eps_su = w[kEpsU];
      steel->sigma_d = w[kExponent];
    } else {
      Steel_Values(*stahl, steel);
      steel->pre_strain = w[kEpsV];
    }
  }
  if (beton) Delete_Spannungsdehnungslinie(beton);
  if (stahl) Delete_Spannungsdehnungslinie(stahl);
  return built ? 1 : 0;
}

// The creep pairs and concrete strengths of the point's design options.
const Kalk_Optionen* Rc_Kalk_Optionen(int point) {
  static Kalk_Optionen k;
  const AbschnittData* data = Find_Nachweispunkt_Abschnitt(point, nullptr, nullptr);
  if (!data || !data->bemop) return nullptr;
  const Stbemop& o = *data->bemop;
  k = Kalk_Optionen{o.din_kriechen_schwinden, o.din_kriechzahl, o.din_m1perm_m1ed,
                    o.ec2_kriechen_schwinden, o.ec2_kriechzahl,  o.ec2_m1perm_m1ed,
                    o.din_fck,                o.ec2_fck};
  return &k;
}

// The library hands the envelope of the point's own values; value k of the
// block of maxima at k × node_count.
int Rc_Summary_Text(FILE* file, int i, int cls, int bits, Nachweis* verification, ExtrInfo*) {
  const RC_Nachweis_Texts* t = Rc_Texts(cls);
  const Nws_Achs_Run& run = Get_Nws_Achs_Run();
  if (!t || !t->summary || !verification || !run.node_max || run.node_count <= 0) return 0;
  const Stb_Nachweis nw = Rc_Typdaten(Get_Nachweis_Data(verification));
  return t->summary(file, i, bits, &nw, run.node_count, run.node_max);
}

// The group row holds the governing values of all concrete verifications
// of the point; its texts follow the bending design when there is one.
int Rc_Summary_Kind() {
  int first = 0;
  if (Nachweise* tree = Current_Nachweise())
    for (int k = 0; k < tree->items.count; ++k) {
      const int kind = Get_Nachweis_Data_Kind(static_cast<const Nachweis*>(PtrArr_Get(&tree->items, k)));
      const Node_Ops* ops = kind ? Nachweisart_Node_Ops(kind) : nullptr;
      if (!ops || ops->Node_Data != &Rc_Nachweis_Driver) continue;
      if (kind == 1 || kind == 31 || kind == 41 || kind == 51) return kind;
      if (!first) first = kind;
    }
  return first;
}

int Rc_All_Summary_Text(FILE* file, int i, int cls, int bits, Nachweis*, ExtrInfo*, const double* row) {
  const RC_Nachweis_Texts* t = Rc_Texts(cls);
  const int kind = t && t->all_summary ? Rc_Summary_Kind() : 0;
  if (!kind) return 0;
  const Stb_Nachweis nw{kind, {}, {}};
  return t->all_summary(file, i, bits, &nw, row);
}

// The steel library writes paragraphs; the list's blocks around these texts
// are table texts. Its text lines (each opened by a blank) are copied, its
// paragraph records dropped.
template <class Write>
int Copy_Steel_Text_Lines(FILE* file, Write write) {
  FILE* text = Open_Scratch_File();
  if (!text) return 0;
  write(text);
  Oli_Para_End(text);
  // Back to the start keeping a write error for the close (rewind would
  // clear it).
  std::fflush(text);
  std::fseek(text, 0, SEEK_SET);
  char line[1024];
  while (std::fgets(line, sizeof line, text))
    if (line[0] == ' ') std::fputs(line, file);
  return Close_Scratch_File(text) ? 1 : 0;
}

// The pile's steel section as the steel library describes it; false for a
// pile without one.
bool Pile_Steel_Description(Querschnittsbeschreibung* out) {
  const PfahlDaten* pile = Current_Pfahl();
  if (!pile || !pile->steel_profile) return false;
  const Querschnittsbeschreibung* d = Build_Pfahl_Stahlquerschnitt(&pile->steel_section);
  if (!d) return false;
  Copy_Querschnittsbeschreibung(d, out);
  return true;
}

// The pile's steel section as the steel library describes it.
int Write_Steel_Querschnitt(FILE* file) {
  Querschnittsbeschreibung d;
  if (!file || !Pile_Steel_Description(&d)) return 0;
  return Copy_Steel_Text_Lines(file, [&d](FILE* text) { Write_Querschnitt_Text(&d, text, 1, 1, 0); });
}

// The steel calculation parameters of the pile's section.
int Write_Steel_Parameter(FILE* file) {
  Querschnittsbeschreibung d;
  if (!file || !Pile_Steel_Description(&d)) return 0;
  return Copy_Steel_Text_Lines(file, [&d](FILE* text) { Write_Stahlparameter_Text(text, &d.material, 0, 1, ""); });
}

// The row's section and parameter texts: the steel ones for a steel point,
// the reinforced-concrete ones otherwise.
int Steel_Section_Text(FILE* file, int i, int cls) {
  return cls == kSectionSteel ? Write_Steel_Querschnitt(file) : Rc_Section_Text(file, i, cls);
}

int Steel_Parameter_Text(FILE* file, int i, void* context, Nachweis* verification, int a, int b) {
  if (Objekt_Section_Class(i) != kSectionSteel) return Rc_Parameter_Text(file, i, context, verification, a, b);
  return Write_Steel_Parameter(file);
}

// With the point's summary flag and check flags n: the table of the
// governing steel values (the diagonal of the envelope's MAX block, stride
// a) with their origins; 0 without the flag (nothing written).
int Write_Steel_Utilisation_Table(FILE* file, int i, int n, const double* hi, int a, ExtrInfo* origins) {
  int record[2] = {};
  Objekt_Summary_State(i, record);
  if (!(record[0] & 0x10000) || !n) return 0;
  static const char* const kFormats[] = {
      "Õ╬\\max╬r = %.2f MN/m╬/2╬r", "Õ╬\\min╬r = %.2f MN/m╬/2╬r", "þ = %.2f MN/m╬/2╬r", "Õ╬\\v╬r = %.2f MN/m╬/2╬r",
      "Õ╬\\el╬r = %.2f MN/m╬/2╬r", "U╬\\Õ,el╬r = %.3f", "U╬\\Õ,pl╬r = %.3f", "grenz(c/t)╬\\o-o╬r = %.3f",
      "grenz(c/t)╬\\--o╬r = %.3f", "U = %.3f"};
  static const Extremal_Table_Column kColumns[] = {{5, 1}, {5, 0}, {5, 2}, {5, 3}, {5, 4},
                                                   {5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}};
  const int shown[] = {-1, -1, kStp_Shear_Shown, kStp_Comparison_Shown, kStp_Elastic, kStp_Elastic,
                       kStp_Plastic, kStp_Ct_Checked, kStp_Ct_Checked, -1};
  const char* formats[10];
  for (int k = 0; k < 10; ++k) formats[k] = (n & shown[k]) ? kFormats[k] : nullptr;
  Extremal_Table t{};
  t.flags = 1 | 2;
  t.max = hi;
  t.stride = a;
  t.origins = origins;
  t.columns = kColumns;
  t.formats = formats;
  t.column_count = 10;
  t.value_width = 8;
  t.indent = 3;
  t.label_texts = Achs_Komponenten_Namen();
  Write_Extremal_Table(file, i, &t);
  return 1;
}

// The point's steel summary from the envelope of its check records
// (components σmin, σmax, τ, σv, σel, U el, U pl, the c/t ratios, U): with
// the point's summary flag the table of the governing values with their
// origins, else the stress and utilisation lines; then the utilisation.
int Steel_Summary_Text(FILE* file, int i, int cls, int n, Nachweis* verification, ExtrInfo* origins) {
  const Nws_Achs_Run& run = Get_Nws_Achs_Run();
  if (cls == kSectionTimber)
    return Write_Utilisation_Lines(file, i, Get_Nachweis_Data_Kind(verification), n, run.node_max, run.node_count,
                                   run.node_count, origins);
  if (cls != kSectionSteel) return Rc_Summary_Text(file, i, cls, n, verification, origins);
  const double* lo = run.node_min;
  const double* hi = run.node_max;
  if (!file || !lo || !hi || run.node_count < 10) return 0;
  // Value k's extreme is the diagonal of its block: k × node_count.
  const int a = run.node_count;
  const auto max = [&](int k) { return hi[static_cast<ptrdiff_t>(k) * a]; };
  const Stp_Ergebnis r{lo[0], max(1), max(2), max(3), max(4), max(5), max(6), max(7), max(8), max(9)};
  if (!Write_Steel_Utilisation_Table(file, i, n, hi, a, origins)) Write_Steel_Summary(file, n, &r);
  Write_Max_Ausnutzung(file, "   ", r.u);
  return 1;
}

int Steel_All_Summary_Text(FILE* file, int i, int cls, int n, Nachweis* verification, ExtrInfo* origins,
                           const double* row) {
  if (cls == kSectionTimber) return Write_Default_Zusammenfassung(file, i, n, verification, origins, row);
  if (cls != kSectionSteel) return Rc_All_Summary_Text(file, i, cls, n, verification, origins, row);
  return Write_Steel_Gesamt_Ausnutzung(file, i, origins, row);
}

}  // namespace

// The steel line of the summary of all verifications: the point's row of
// the group result holds the kept check values (U at index 9, its origin in
// extra slot 10).
int Write_Steel_Gesamt_Ausnutzung(FILE* file, int i, ExtrInfo* origins, const double* row) {
  if (!file || !row) return 0;
  int record[2] = {};
  Objekt_Summary_State(i, record);
  if (origins && (record[0] & 0x10000)) {
    char label[512] = "";
    Format_ExtrInfo_Label_Text(label, sizeof label, Get_ExtrInfo_Extra_Slot(origins, i, 10), 0, nullptr);
    Vuk_Fprintf(file, "%sLastkombination Ausnutzung: %s\n", "   ", label);
  }
  Write_Max_Ausnutzung(file, "   ", row[9]);
  return 1;
}

int Write_Default_Zusammenfassung(FILE* file, int i, int, Nachweis*, ExtrInfo* origins, const double* row) {
  return Write_Steel_Gesamt_Ausnutzung(file, i, origins, row);
}

int Build_Steel_Section_Descriptor(const Querschnitt_Descriptor* descriptor, double x, Objekt_Section* out, int clear,
                                   const PfhBemopStahl* options, int en) {
  if (!descriptor || !out) return 0;
  if (clear) *out = Objekt_Section{};
  const PfhBemopStahl o = Steel_Options(options);
  if (en < 0) en = Design_Code_En();
  out->cls = -1;
  out->caller = descriptor->caller_code;
  out->shapes = 6;
  out->kopf.state = -1;
  out->kopf.caller_word = descriptor->caller_code;
  out->kopf.record_kind = 6;
  if (!Convert_Descriptor_To_Section(descriptor, x, &out->kopf, &out->werte, &out->name)) return 0;
  out->cls = kSectionSteel;
  out->kopf.state = 2;
  const int* s = o.options;
  // Option 0 is the dialog's radio: 0 the plastic check (partial internal
  // forces), 1 the elastic check.
  const bool elastic = s[0] != 0;
  Querschnitt_Werte& w = out->werte;
  w.optionen[0] = Option_Pair(elastic ? 2 : 3);
  const int ct = s[9];
  w.optionen[1] = Option_Pair(ct);
  if (en) {
    // EN 1993-1-1 checks elastically by the comparison stress; the partial
    // internal forces method may redistribute.
    w.optionen[2] = Option_Pair(4);
    w.optionen[3] = Option_Pair(0x1000);
    if (elastic) return ct;
  } else {
    const int stresses = (s[1] ? 1 : 0) | (s[2] ? 2 : 0) | (s[3] ? 4 : 0);
    int extras = s[4] ? ((s[5] ? 1 : 0) | (s[6] ? 2 : 0) | (s[7] ? 4 : 0)) : 0;
    // Without the limitation of the limit bending moments (element 755)
    // the plastic method redistributes.
    if (!elastic && s[8] == 0) extras = (extras & ~0xFF00) | (((extras & 0xFF) | 0x10) << 8);
    w.optionen[2] = Option_Pair(stresses);
    w.optionen[3] = Option_Pair(extras);
  }
  const int r = Calc_TSV_Querschnitt(1, &out->kopf, &out->werte, &out->name);
  if (r != 3) w.optionen[0] = Option_Pair(r);
  return r;
}

const Objekt_Section* Objekt_Node_Data(int point) {
  if (point < 0) return nullptr;
  if (!g_nwquer.built) Build_Section();
  return g_nwquer.section.cls > 0 ? &g_nwquer.section : nullptr;
}

int Objekt_Section_Class(int point) {
  const Objekt_Section* s = Objekt_Node_Data(point);
  return s ? s->cls : 0;
}

void Forget_Objekt_Sections() {
  g_nwquer.built = false;
  g_nwquer.section = Objekt_Section{};
}

int Objekt_Steel_Check(const NachweisDaten* data, int point, int accidental, const double forces[8], double factor,
                       double out[7]) {
  for (int k = 0; k < 7; ++k) out[k] = 0.0;
  const Objekt_Section* s = Objekt_Node_Data(point);
  if (!s || s->cls != kSectionSteel || !forces) return 0;
  // The check reads the options of the verification's data.
  Nachweis verification;
  verification.nwdata = const_cast<NachweisDaten*>(data);
  const Stahl_Nachweis_Optionen options = Get_Stahl_Nachweis_Optionen(data);
  const int grade = Make_Stahlguete_Code(&options, s->kopf.material);
  double r[9];
  const int flags = Stahl_Nachweis(&verification, grade, accidental, forces, &s->kopf, &s->werte, &s->name, factor,
                                   g_nwquer.liro, nullptr, r);
  // r: σ_o, σ_u, τ, σ_v, σ_gov, M_gr, c/t internal, c/t outstand, U.
  out[0] = std::max(r[0], r[1]);
  out[1] = std::min(r[0], r[1]);
  out[2] = r[2];
  out[3] = r[3];
  out[4] = r[8];
  out[5] = r[6];
  out[6] = r[7];
  return flags;
}

int Objekt_Steel_Daten(const Nachweis* verification, Stp_Daten* d) {
  const Objekt_Section* s = Objekt_Node_Data(0);
  if (!verification || !d || !s || s->cls != kSectionSteel) return 0;
  const NachweisDaten* data = Get_Nachweis_Data(verification);
  const Stahl_Nachweis_Optionen options = Get_Stahl_Nachweis_Optionen(data);
  d->mask = Get_Stahl_Nachweis_Mask(&options, &s->kopf, &s->name, &s->werte, 0);
  d->gamma_m = data && data->n > 0 && data->values ? data->values[0] : 0.0;
  const int grade = Make_Stahlguete_Code(&options, s->kopf.material);
  d->fy = d->section_fy = Get_Werkstoff_Fy(&options, grade, 0.0);
  d->interaction = s->kopf.interaction;
  d->redistribution = (d->mask & kMaskUmlagerung) ? 1 : 0;
  d->shape = s->werte.flags & 0xF;
  for (int k = 0; k < 16; ++k) d->dims[k] = s->werte.zusatz[k];
  d->value14 = s->werte.zusatz[14];
  d->value15 = s->werte.zusatz[15];
  return 1;
}

void Set_Objekt_Liro_File(FILE* file) { g_nwquer.liro = file; }

void Install_Objekt_Section_Provider() {
  Forget_Objekt_Sections();
  Stp_Quelle& steel = Get_Stp_Quelle();
  steel.check = &Objekt_Steel_Check;
  steel.build = &Objekt_Steel_Daten;
  steel.en = Design_Code_En();
  Nws_Achs_Run& run = Get_Nws_Achs_Run();
  run.section_class = &Objekt_Section_Class;
  run.section_text = &Steel_Section_Text;
  run.parameter_text = &Steel_Parameter_Text;
  run.summary_text = &Steel_Summary_Text;
  run.all_summary_text = &Steel_All_Summary_Text;
  Get_Kalk_Laws().build = &Rc_Kalk_Laws;
  Get_Kalk_Laws().options = &Rc_Kalk_Optionen;
  Get_Kalk_Laws().fire = &Rc_Kalk_Brand;
  Get_Kalk_Laws().hot = &Rc_Kalk_Heiss;
  // Design errors of the reinforced-concrete points are the design driver's:
  // warnings by their reason. The warnings of one report share their
  // argument text and the list keeps each text once, so the number leads
  // the text (the catalogue texts that would tell them apart are not ours).
  Set_Nachweis_Design_Error_Handler(&Report_Design_Error);
  Set_Stb_Meldungsausgabe(
      [](int number, const char* text) { return Add_Calc_Message(number, kCalcWarnung, "%d: %s", number, text); });
}
