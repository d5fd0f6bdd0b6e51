// Test helpers of the axial analysis: a soil profile built from a short list
// of layers, and a pile record with its parameters, both released with the
// object.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>

#include "geotech/boden.h"
#include "pfahl1/pfahl.h"

namespace pfh_testing {

// One layer: type, thickness, q_c, c_u, friction angle, unit weight
// (buoyant weight half of it), compression modulus.
struct Schicht {
  int type = kNichtBindig;
  double t = 10.0;
  double qc = 0.0;
  double cu = 0.0;
  double phi = 30.0;
  double gamma = 20.0;
  double e = 10000.0;
  const char* name = nullptr;
};

struct Boden {
  BodenProfil p;
  Boden(std::initializer_list<Schicht> layers, double z0 = 0.0) {
    Init_BodenProfil(&p);
    Free_BodenProfil_Schichten(&p);
    New_BodenSchichten(static_cast<int>(layers.size()), &p.Schichten);
    p.Anzahl = static_cast<int>(layers.size());
    p.z0 = z0;
    p.Grundwasser_Variabel = 0;
    p.Grundwasser_Tiefe = p.Grundwasser_Tiefe_Unten = 100.0;
    int i = 0;
    for (const Schicht& l : layers) {
      BodenSchicht& s = p.Schichten[i++];
      s.Bodentyp = l.type;
      s.Schichtdicke = l.t;
      s.Qc = l.qc;
      s.Cu = l.cu;
      s.Reibungswinkel = l.phi;
      s.Wichte = l.gamma;
      s.Wichte_Auftrieb = 0.5 * l.gamma;
      s.Es_Oben = s.Es_Unten = l.e;
      if (l.name) {
        std::strncpy(s.Bezeichnung, l.name, kBezeichnungLen);
        s.Bezeichnung[kBezeichnungLen] = '\0';
      }
    }
  }
  ~Boden() { Free_BodenProfil_Schichten(&p); }
  Boden(const Boden&) = delete;
  Boden& operator=(const Boden&) = delete;
  void Fill(double h, double gamma) {
    p.Aufschuettung = 1;
    p.Aufschuettung_Hoehe = h;
    p.Aufschuettung_Wichte = gamma;
  }
};

// A vertical bored pile of diameter D from the head level to the foot
// level, without enlarged base, with the tables of EA-Pfähle 2012 and f = 0.
struct Pfahl {
  PfahlDaten d;
  PfhParam param;
  Pfahl(double D = 1.0, double z_head = 0.0, double z_foot = 10.0) {
    Init_Pfahl(1, &d);
    Init_PfhParam(&param);
    d.pile_kind = kBohrpfahl;
    d.shaft_diameter = D;
    d.enlarged_base = 0;
    d.head[2] = z_head;
    d.foot[2] = z_foot;
    d.resistance_mode = 0;
    d.resistance_options[1] = 2;
    d.interpolation_factor = 0.0;
    d.negative_skin_friction = 0;
  }
  ~Pfahl() {
    Free_Pfahl_Data(&d);
    Free_PfhParam_Data(&param);
  }
  Pfahl(const Pfahl&) = delete;
  Pfahl& operator=(const Pfahl&) = delete;
};

}  // namespace pfh_testing
