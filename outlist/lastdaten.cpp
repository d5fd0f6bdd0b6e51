#include "outlist/lastdaten.h"

#include <cstdio>

#include "bexalib/loadutil.h"
#include "tarvextr/loadcase.h"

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

bool Read_Oli_Punktlast(const Lastobjekt* object, Oli_Punktlast* load) {
  if (!object || !object->load_case || Load_Type(object) != kLoadTypeEinzellast || !object->data) return false;
  const Einzellast* e = static_cast<const Einzellast*>(object->data);
  *load = Oli_Punktlast{};
  load->load_case = object->load_case;
  load->anchor = e->section;
  load->u = e->local_x;
  if (const SingleLoad_Aux* a = e->aux) {
    load->kind = Single_Kind(a->picture);
    load->side = a->side;
    load->value1 = a->load[0];
    load->value2 = a->load[3];
    load->ex = a->geometry[0];
    load->ey = a->geometry[1];
    load->angle = a->geometry[4];
  }
  return true;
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
