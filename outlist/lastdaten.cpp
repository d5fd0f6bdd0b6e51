#include "outlist/lastdaten.h"

#include <cstdio>

#include "bexalib/loadutil.h"
#include "tarvextr/actions/loadcase.h"

namespace {

// The stored pictures of the pile convention as the kinds of the beam
// convention the list is written in.
int Single_Kind(int picture) {
  if (picture >= 1 && picture <= 6) return picture + 6;
  if (picture >= 13 && picture <= 15) return picture + 3;
  return picture;
}

int Line_Kind(int picture) {
  if (picture >= 1 && picture <= 22) return picture + 22;
  if (picture >= 64 && picture <= 82) return picture - 19;
  return picture;
}

int Load_Type(const Lastobjekt* object) { return object && object->ops ? object->ops->type_id : 0; }

}  // namespace

int Read_Oli_Punktlasten(const Lastobjekt* object, Oli_Punktlast loads[kOliPunktlastTeile]) {
  if (!object || !object->load_case || Load_Type(object) != kLoadTypeEinzellast || !object->data) return 0;
  const Einzellast* e = static_cast<const Einzellast*>(object->data);
  Oli_Punktlast load{};
  load.load_case = object->load_case;
  load.anchor = e->section;
  load.u = e->local_x;
  const SingleLoad_Aux* a = e->aux;
  if (!a) {
    loads[0] = load;
    return 1;
  }
  load.side = a->side;
  load.angle = a->geometry[4];
  if (a->picture < 20 || a->picture > 22) {
    load.kind = Single_Kind(a->picture);
    load.value1 = a->load[0];
    load.value2 = a->load[3];
    load.ex = a->geometry[0];
    load.ey = a->geometry[1];
    loads[0] = load;
    return 1;
  }
  // A load of all six components (the pile's head loads: X, Y, Z and the
  // moments about them, in the list's global axes) is listed as its parts
  // of the kinds that carry them: F_X with M_Y, F_Y with M_X, F_Z with M_Z.
  const double* l = a->load;
  const int first = a->picture == 20 ? 7 : a->picture == 21 ? 10 : 16;
  const double parts[3][2] = {{l[0], l[4]}, {l[1], l[3]}, {l[2], l[5]}};
  load.ex = a->geometry[0];
  load.ey = a->geometry[1];
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    if (parts[i][0] == 0.0 && parts[i][1] == 0.0) continue;
    loads[n] = load;
    loads[n].kind = first + i;
    loads[n].value1 = parts[i][0];
    loads[n].value2 = parts[i][1];
    ++n;
  }
  if (n == 0) {
    loads[0] = load;
    loads[0].kind = first + 2;
    n = 1;
  }
  return n;
}

bool Read_Oli_Linienlast(const Lastobjekt* object, Oli_Linienlast* load) {
  if (!object || !object->load_case || Load_Type(object) != kLoadTypeLinienlast || !object->data) return false;
  const Linienlast* l = static_cast<const Linienlast*>(object->data);
  *load = Oli_Linienlast{};
  load->load_case = object->load_case;
  load->start_anchor = l->start;
  load->end_anchor = l->end;
  // Forms from the trapezoid on keep the offsets from the anchors' nodes.
  if (l->kind >= kFormTrapez) {
    load->u = l->a;
    load->o = l->b;
  }
  if (const LineLoad_Aux* a = l->aux) {
    load->kind = Line_Kind(a->picture);
    load->qu = a->start[0];
    load->qo = a->end[0];
    load->ex = a->start[6];
    load->ey = a->start[7];
    load->angle = a->start[10];
    load->p[0] = a->start[0];
    load->p[1] = a->start[3];
    load->p[2] = a->end[0];
    load->p[3] = a->end[3];
    load->x[0] = a->start[4];
    load->x[1] = a->start[5];
    load->x[2] = a->end[4];
    load->x[3] = a->end[5];
    load->rotation[0] = a->start[1];
    load->rotation[1] = a->end[1];
  }
  return true;
}

void Oli_Lastfall_Label(const Lastfall* load_case, char* buffer, int size) {
  if (Is_Imperfektion_Lastfall(load_case))
    std::snprintf(buffer, size, "  Imp.%2d     ", Imperfektion_Index_Of_Number(load_case));
  else
    std::snprintf(buffer, size, "%6d       ", load_case ? load_case->head.number : 0);
}
