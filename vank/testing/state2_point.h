// Test helper: a pile section (circle D 0.60 m, 8 Ø16 variable, C30/37,
// B500B, EN 1992 with the recommended annex values) 10 m below the head
// and 2 m long, whose points lie at s/l = 0.5, with the member's own
// operations, and the states of a point for the state II verification
// (N, My, Mz in the library's components 7, 11, 12; values 7 to 9 the
// provided 16.08 cm² of bars).
#pragma once

#include <string>
#include <vector>

#include "bexacalc/beammember.h"
#include "bexalib/system0.h"
#include "btnfelka2/stbemop.h"
#include "nad/nadactive.h"
#include "nad/nadec2.h"
#include "platform/vukstate.h"
#include "stbem/stbfr_15.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/querschnitt.h"
#include "vank/stbnwpkt.h"
#include "vank/vankbeam.h"

namespace vank_testing {

struct State2_Point {
  BeamMember member{};
  AbschnittData data{};
  Abschnitt section{};
  Stb_Nachweis nw{47, {1.0, 1.0, 1.5, 1.15, 1.2, 1.0, 1.5, 1.15, 1.5, 1.15}, {1, 0, 0, 0, 0, 0, 0}, 3};
  std::vector<StateFlags> flags;
  std::vector<std::vector<double>> forces, values;
  std::vector<ResultState> states;
  ResultStateList list{};
  std::vector<std::string> warnings;

  static State2_Point*& Current() {
    static State2_Point* p = nullptr;
    return p;
  }

  State2_Point() {
    Reset_All_State();
    Init_AbschnittData(&data);
    Punktmeldungen entries[2];
    AbschnittData source{};
    source.messages = entries;
    source.saved_messages = entries;
    source.message_count = 2;
    for (Punktmeldungen& p : entries) {
      Init_Punktmeldungen(&p);
      p.shown = p.valid = 1;
    }
    Assign_AbschnittData(&data, &source);
    Set_Kreis_Querschnitt(&data.querschnitt, 0.6, 0.6);
    data.querschnitt.a = 0.06;
    data.querschnitt.group_count = 1;
    Bewehrungsgruppe& g = data.querschnitt.groups[0];
    g.variable = 1;
    g.count = g.bar_count = 8;
    g.diameter_index = 5;
    g.bundle = 1;
    g.selected_area = g.area = 16.08e-4;
    Stbemop& o = *data.bemop;
    o.ec2_betonguete = 10;  // C30/37
    Set_Stbemop_Normwerte(&o);
    Init_EC2_Params_By_Norm(1, Get_NAD_EC2());
    member.data = &data;
    member.ops = &Vank_MemberOps;
    section.member = &member;
    member.owner = &section;
    section.number = 4;
    section.start_x = 10.0;
    section.length = 2.0;
    Current() = this;
    Stb_Punkt_Umgebung& u = Stb_Punkt_Umgebung_State();
    u.point_count = [] { return 201; };
    u.section_of_point = [](int, double* local) -> Abschnitt* {
      *local = 0.5;
      return &Current()->section;
    };
    Stbnw_Setup& s = Stbnw_Setup_State();
    s.entry = 1;
    s.message = [](int, int, const char* text) { Current()->warnings.push_back(text); };
  }
  ~State2_Point() {
    Reset_All_State();
    Release_AbschnittData(&data);
    Current() = nullptr;
  }
  State2_Point(const State2_Point&) = delete;
  State2_Point& operator=(const State2_Point&) = delete;

  void Add(double N, double My = 0.0, double Mz = 0.0) {
    std::vector<double> f(15, 0.0);
    f[7] = N, f[11] = My, f[12] = Mz;
    forces.push_back(f);
    std::vector<double> v(23, -2.0);
    v[7] = v[8] = 16.08, v[9] = 0.0;
    values.push_back(v);
    flags.push_back(StateFlags{1, 0});
  }
  ResultStateList* List() {
    states.clear();
    for (size_t i = 0; i < forces.size(); ++i)
      states.push_back(ResultState{7, 0, &flags[i], forces[i].data(), values[i].data(), nullptr, 0, 0, 23});
    list = {static_cast<int>(states.size()), states.data()};
    return &list;
  }
};

}  // namespace vank_testing
