#include "vank/rckern.h"

#include <cstdint>
#include <vector>

#include "stbem/qsbeschr.h"
#include "stbem/stbhook.h"
#include "stbem/stbverf.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/stbnwerg.h"
#include "vank/stbnwpkt.h"

namespace {

// The protocol's indent.
constexpr const char* kRckernEinzug = "  ";

// The point's own section, set up as its design sets it up: the lists
// write its texts before the point is designed (the section description)
// or after the design of another point.
struct Rckern_Punkt {
  SectionHeader header{};
  float row[230] = {};
  bool Set_Up(int point, int key, int code) {
    return Publish_Stb_Punkt(point, key, code, &header, row, 230) && header.class_word == 3;
  }
};

// The point's section as the set-up of the verification kind builds it (the
// section the design drivers last saw for kind 0).
int Print_Stb_Querschnitt(FILE* file, int point, int code) {
  if (!file) return 0;
  const Stb_Punkt_Modul& m = Stb_Punkt_Modul_State();
  Rckern_Punkt own;
  if (code > 0 ? !own.Set_Up(point, 0, code) : m.header.class_word != 3) return 0;
  const DesignSection& d = Design_Section();
  const Stb_Ersatzquerschnitt e{d.equivalent[0], d.equivalent[1], d.equivalent[2],
                                {d.edge2[0], d.edge2[1], d.edge2[2], d.edge2[3]}};
  const SectionHeader& header = code > 0 ? own.header : m.header;
  return Write_Querschnittsbeschreibung(file, kRckernEinzug, &header, code > 0 ? own.row : m.row, &e) > 0 ? 1 : 0;
}
// The design method of the verification at the section the design drivers
// work on, with its basic reinforcement (the design section's first four
// entries) and the section's fire options; before the drivers saw a
// section, at the point's own.
int Print_Stb_Bemessungsverfahren(FILE* file, int point, const Stb_Nachweis* verification) {
  if (!file || !verification) return 0;
  const Stb_Punkt_Modul& m = Stb_Punkt_Modul_State();
  Rckern_Punkt own;
  const bool seen = m.header.class_word == 3;
  if (!seen && !own.Set_Up(point, verification->number, verification->code)) return 0;
  double v[5] = {};
  const bool basis = Get_DesignSection_Werte(v, 5) != 0;
  const DesignSection& d = Design_Section();
  return Write_Bemessungsverfahren(file, kRckernEinzug, verification, seen ? &m.header : &own.header,
                                   seen ? m.row : own.row, basis ? v + 1 : nullptr, basis ? 4 : 0, 1, d.fire_int,
                                   d.fire_real) > 0
             ? 1
             : 0;
}

int Rckern_Summary(FILE* file, int, int bits, const Stb_Nachweis* verification, int a, const double* values) {
  if (!file || !verification || !values || a <= 0) return 0;
  Print_Stb_Punktergebnis(file, kRckernEinzug, verification, static_cast<uint32_t>(bits), a, values);
  return 1;
}

int Rckern_All_Summary(FILE* file, int, int bits, const Stb_Nachweis* verification, const double* row) {
  if (!file || !verification || !row || !bits) return 0;
  Print_Stb_Gesamtergebnis(file, kRckernEinzug, verification, static_cast<uint32_t>(bits), row);
  return 1;
}

const RC_Nachweis_Texts kRckernTexts{&Print_Stb_Querschnitt, &Print_Stb_Bemessungsverfahren, &Rckern_Summary,
                                     &Rckern_All_Summary};

}  // namespace

int Run_Nachweis_Kernel(Stb_Nachweis* verification, int point, Rc_Kernel_Row* rows, int n_rows) {
  if (!rows && n_rows > 0) return 0;
  const size_t n = n_rows > 0 ? static_cast<size_t>(n_rows) : 0;
  std::vector<StateFlags> flags(n);
  std::vector<ResultState> states(n);
  for (size_t i = 0; i < n; ++i) {
    const Rc_Kernel_Row& r = rows[i];
    flags[i] = StateFlags{1, r.bits ? static_cast<uint32_t>(*r.bits) : 0u};
    states[i] = ResultState{r.component < 0 ? -1 : r.component, r.state, &flags[i], r.values, r.node, r.origin,
                            r.accidental, r.earthquake, r.node ? r.n_node : 0};
  }
  ResultStateList list{static_cast<int>(n), states.data()};
  const int result = Calc_Stb_Nachweispunkt(verification, point, &list);
  for (size_t i = 0; i < n; ++i)
    if (rows[i].bits) *rows[i].bits = static_cast<int>(flags[i].bits);
  return result;
}

const RC_Nachweis_Texts* Get_RC_Nachweis_Texts() { return &kRckernTexts; }

int Report_Design_Error(int section, double value, int reason, int a, const char* text, int b) {
  return Report_Stb_Fehler(section, value, reason, a, text, b);
}
