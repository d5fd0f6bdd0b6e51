/*
 * Validates the plate dimensions of I, box and tube records and derives their area, which stays 0
 * unless the checks pass; the profile database calls are fixed negative answers.
 */
#include "tarvextr/stsect.h"

#include <cmath>

namespace {
constexpr double kStsectQuarterPi = 0.785398163397448279;
}

void Init_Steel_Section_Record(Steel_Section_Record* r) {
  if (!r) return;
  *r = Steel_Section_Record{};
  // Clearing leaves 0 here, so the mark for no grade is set afterwards.
  r->grade_index = -1;
}

int Check_Querschnittsbeschreibung(Steel_Section_Record* r, int, int, const char*) {
  if (!r) return 0;
  r->area = 0.0;
  const double* d = r->dims;
  switch (r->shape_code) {
    case kSteelShapeI:
    case kSteelShapeBox: {
      const double h = d[0], tw = d[1], b = d[2], tf = d[3];
      // Written as a negated conjunction so that NaN dimensions are refused too.
      if (!(h > 0 && tw > 0 && b > 0 && tf > 0 && 2 * tf < h && tw < b)) return 0;
      const int webs = r->shape_code == kSteelShapeBox ? 2 : 1;
      // Two webs need a gap between them; 2·tw equal to b is already refused.
      if (webs == 2 && 2 * tw >= b) return 0;
      r->area = 2 * b * tf + webs * (h - 2 * tf) * tw;
      return 1;
    }
    case kSteelShapeTube: {
      const double D = d[0], t = d[1];
      // Equality is allowed: D = 100, t = 50 leaves no bore and gives the full circle, about 7854
      // mm².
      if (!(D > 0 && t > 0 && 2 * t <= D)) return 0;
      r->area = kStsectQuarterPi * (D * D - (D - 2 * t) * (D - 2 * t));
      return 1;
    }
    default:
      return 0;
  }
}

int Steel_Profile_DB_Available(void*) { return 0; }
void* Steel_Profile_Lookup_Name(void*, const char*) { return nullptr; }
int Steel_Profile_To_Record(void*, char*, Steel_Section_Record*) { return 0; }

void Init_Steel_Grade(Steel_Grade* g) {
  if (g) *g = Steel_Grade{-1, 0.0};
}

void Set_Steel_Grade_Thickness(Steel_Grade* g, double thickness, int, int, const char*) {
  if (g) g->thickness = thickness;
}
