/*
 * Keeps the one thin-walled section model of the process: doubly linked lists of nodes and wall
 * lines, the fixed exchange record and the plate record. Nodes have to be added before the lines
 * that join them, because a line looks up its end nodes by number when it is added. Freeing a
 * model moves its nodes and lines to free lists, which the next model draws on; the memory itself
 * goes back only in the state reset. Once built, the lists can be copied into the record's fixed
 * arrays, and profile keys are compared, copied and freed here too.
 */
#include "tarvextr/thinwall/dwqb.h"

#include <cstring>
#include <new>

#include "itools/ombu.h"
#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb_internal.h"
#include "tarvextr/section/xsolmek.h"

int dwqb_extended = 0;
int dwqb_thick_walls = 0;
int dwqb_builder_options = 0x1e;

namespace dwqb_internal {
namespace {

Context g_ctx;
DWQB_Record g_record;
DWQB_Platten g_plates;

// The model is freed first because that moves the live nodes and lines onto the free lists, which
// the two loops then empty. The context's pointers dangle afterwards, so the caller has to rebuild
// it.
void Release_All() {
  Context& c = g_ctx;
  Free_DWQB_Model();
  for (DWQB_Node* n = c.node_free; n;) {
    DWQB_Node* next = n->next;
    Mem_Free(kSource, __LINE__, "node", n);
    n = next;
  }
  for (DWQB_Line* l = c.line_free; l;) {
    DWQB_Line* next = l->next;
    Mem_Free(kSource, __LINE__, "line", l);
    l = next;
  }
  Mem_Free(kSource, __LINE__, "tree", c.nodes);
  Mem_Free(kSource, __LINE__, "tree", c.children);
  Mem_Free(kSource, __LINE__, "entries", c.entries);
  Mem_Free(kSource, __LINE__, "cells", c.cells.block);
  Mem_Free(kSource, __LINE__, "simple", c.simple_nodes);
  Mem_Free(kSource, __LINE__, "matrix", c.work_matrix);
  Mem_Free(kSource, __LINE__, "cells", c.simple_entries);
}

const int kDwqbRegistered = Register_State_Reset([] {
  Release_All();
  // Destroyed and constructed again in place, so references handed out by Dwqb_Ctx stay usable.
  g_ctx.~Context();
  new (&g_ctx) Context();
  std::memset(&g_record, 0, sizeof g_record);
  std::memset(&g_plates, 0, sizeof g_plates);
  dwqb_extended = 0;
  dwqb_thick_walls = 0;
  dwqb_builder_options = 0x1e;
});

}  // namespace

Context& Dwqb_Ctx() {
  (void)kDwqbRegistered;
  return g_ctx;
}

}  // namespace dwqb_internal

using namespace dwqb_internal;

DWQB_Record& DWQB() { return g_record; }
DWQB_Platten& DWQB_Plates() { return g_plates; }
int Get_DWQB_Status() { return Dwqb_Ctx().status; }
DWQB_Node* First_DWQB_Node() { return Dwqb_Ctx().node_head; }
DWQB_Line* First_DWQB_Line() { return Dwqb_Ctx().line_head; }

void Invalidate_DWQB_Profile_Cache() { Dwqb_Ctx().builder_shape_code = kDwqbNoProfile; }

void Free_DWQB_Model() {
  Context& c = Dwqb_Ctx();
  c.status = 0;
  // With both ends known the whole chain is put in front of the free list in one step, without
  // touching the nodes' line counts.
  if (c.line_head && c.line_tail) {
    c.line_tail->next = c.line_free;
    c.line_free = c.line_head;
  } else {
    // A list without its tail: hand back line by line, releasing the nodes
    // whose last line went.
    for (DWQB_Line* l = c.line_head; l;) {
      DWQB_Line* next = l->next;
      for (DWQB_Node* n : {l->start, l->end}) {
        // A node shared by two lines has count 2: the first line leaves it listed, the second
        // takes it to 0 and unlinks it. Unlinking keeps it from standing in the node list and the
        // free list at once.
        if (n && --n->line_count == 0) {
          if (n->prev) n->prev->next = n->next;
          else c.node_head = n->next;
          if (n->next) n->next->prev = n->prev;
          else c.node_tail = n->prev;
          n->next = c.node_free;
          c.node_free = n;
        }
      }
      l->next = c.line_free;
      c.line_free = l;
      l = next;
    }
  }
  c.line_head = c.line_tail = nullptr;
  // Takes the nodes still listed; the end is found by walking, so node_tail is not needed.
  if (c.node_head) {
    DWQB_Node* tail = c.node_head;
    while (tail->next) tail = tail->next;
    tail->next = c.node_free;
    c.node_free = c.node_head;
  }
  c.node_head = c.node_tail = nullptr;
  c.root = c.order = nullptr;
  c.cache_no = 0;
  c.cache_line = nullptr;
  for (int i = 0; i < 2; ++i) {
    if (c.solmek[i]) Delete_Querschnitt(c.solmek[i]);
    c.solmek[i] = nullptr;
    c.solmek_built[i] = 0;
  }
  // The handle is forgotten even when no release function is set.
  if (c.ext_handle && c.ext_release) c.ext_release(c.ext_handle, c.ext_context);
  c.ext_handle = nullptr;
  c.ext_flag = 0;
}

void Reset_DWQB() {
  Free_DWQB_Model();
  DWQB_Record& r = DWQB();
  std::memset(r.name, 0, sizeof r.name);
  r.name[0] = ' ';
  r.kind = r.ref_a = r.ref_b = -1;
  r.options = 0;
  r.n_lines = r.n_nodes = r.n_cells = 0;
  std::memset(&r.values, 0, sizeof r.values);
}

DWQB_Node* Add_DWQB_Node(int32_t number, double y, double z) {
  Context& c = Dwqb_Ctx();
  DWQB_Node* n = c.node_free;
  if (n) c.node_free = n->next;
  else n = static_cast<DWQB_Node*>(Mem_Alloc(kSource, __LINE__, "node", sizeof(DWQB_Node)));
  // A recycled node still carries its old values and links, so its free-list link is read before
  // this clears it.
  std::memset(n, 0, sizeof *n);
  n->number = number;
  n->y = y;
  n->z = z;
  n->prev = c.node_tail;
  if (c.node_tail) c.node_tail->next = n;
  else c.node_head = n;
  c.node_tail = n;
  return n;
}

DWQB_Line* Add_DWQB_Line(int32_t number, int32_t type, int32_t start_no, int32_t end_no,
                         const DWQB_Line_Properties* props) {
  Context& c = Dwqb_Ctx();
  DWQB_Line* l = c.line_free;
  if (l) c.line_free = l->next;
  else l = static_cast<DWQB_Line*>(Mem_Alloc(kSource, __LINE__, "line", sizeof(DWQB_Line)));
  std::memset(static_cast<void*>(l), 0, sizeof *l);
  DWQB_Line_Properties p{};
  if (props) p = *props;
  l->number = number;
  l->type = type;
  l->t_start = p.t_start;
  l->t_end = p.t_end;
  l->outline_param = p.outline_param;
  for (int i = 0; i < 6; ++i) l->shape[i] = p.shape[i];
  l->t = (p.t_start + p.t_end) / 2.0;
  l->outline.cos = 1.0;
  l->outline.tolerance = 0.001;
  for (DWQB_Outline_Segment& s : l->segments) s.flags = kSegNotSet;
  // The search runs through the whole list, so of several nodes with the same number the last one
  // added becomes the end.
  for (DWQB_Node* n = c.node_head; n; n = n->next) {
    if (n->number == start_no) {
      l->start = n;
      ++n->line_count;
    }
    if (n->number == end_no) {
      l->end = n;
      ++n->line_count;
    }
  }
  l->prev = c.line_tail;
  if (c.line_tail) c.line_tail->next = l;
  else c.line_head = l;
  c.line_tail = l;
  if (!c.node_head || !l->start || !l->end) {
    // The status stays set when later lines are good; Free_DWQB_Model clears it.
    c.status = kDwqbUnknownNode;
  } else {
    Set_Line_Geometry(l->start->y, l->start->z, l->end->y, l->end->z, p.outline_param,
                      p.t_start, p.t_end, 0.001, &l->outline);
  }
  return l;
}

DWQB_Line* Add_DWQB_Line_T(int32_t number, int32_t start_no, int32_t end_no, double t) {
  DWQB_Line_Properties p{};
  p.t_start = p.t_end = t;
  return Add_DWQB_Line(number, 0, start_no, end_no, &p);
}

// The first pass numbers the nodes by list position, and the second stores line ends as those
// positions: with nodes 10, 20, 30 a line from 20 to 30 gets 1 and 2, and a missing end gets -1.
// Exactly 100 nodes still return 0; the 101st returns 1 with n_lines left at 0.
int Store_DWQB_Arrays() {
  Context& c = Dwqb_Ctx();
  DWQB_Record& r = DWQB();
  r.n_lines = r.n_nodes = 0;
  int i = 0;
  for (DWQB_Node* n = c.node_head; n; n = n->next, ++i) {
    // The fixed arrays hold the first 100 nodes; the lists have no limit.
    if (i == kDwqbMaxArray) {
      r.n_nodes = kDwqbMaxArray;
      return 1;
    }
    n->index = i;
    r.node_no[i] = n->number;
    r.node_y[i] = static_cast<float>(n->y);
    r.node_z[i] = static_cast<float>(n->z);
  }
  r.n_nodes = i;
  i = 0;
  for (DWQB_Line* l = c.line_head; l; l = l->next, ++i) {
    if (i == kDwqbMaxArray) {
      r.n_lines = kDwqbMaxArray;
      return 1;
    }
    r.line_no[i] = l->number;
    r.line_start[i] = l->start ? l->start->index : -1;
    r.line_end[i] = l->end ? l->end->index : -1;
    r.line_t[i] = static_cast<float>(l->t);
  }
  r.n_lines = i;
  return 0;
}

int Compare_DWQB_Profile_Key(const DWQB_Profile_Key* a, const DWQB_Profile_Key* b) {
  if (!a || !b) return !a && !b ? 0 : (!a ? -1 : 1);
  const int k = std::memcmp(a->bytes, b->bytes, sizeof a->bytes);
  if (k != 0 || a->payload_length <= 0) return k;
  // As with the keys themselves, a missing payload sorts before a present one.
  if (!a->payload || !b->payload) return !a->payload && !b->payload ? 0 : (!a->payload ? -1 : 1);
  return std::memcmp(a->payload, b->payload, static_cast<size_t>(a->payload_length));
}

// The destination's payload and capacity must be valid or zero beforehand, since its buffer is
// reused and only ever grows: with capacity 64, a payload of 40 bytes is copied into it and one of
// 100 reallocates. When growing fails, the 228 bytes are already overwritten and the length is 0.
int Copy_DWQB_Profile_Key(DWQB_Profile_Key* dst, const DWQB_Profile_Key* src) {
  if (!dst || !src) return 0;
  std::memcpy(dst->bytes, src->bytes, sizeof dst->bytes);
  dst->payload_length = src->payload_length;
  if (src->payload_length > 0) {
    if (dst->payload_capacity < src->payload_length) {
      void* grown = Mem_Realloc(kSource, __LINE__, "key", dst->payload,
                                static_cast<size_t>(src->payload_length));
      if (!grown) {
        dst->payload_length = 0;
        return 0;
      }
      dst->payload = static_cast<unsigned char*>(grown);
      dst->payload_capacity = src->payload_length;
    }
    if (src->payload) {
      std::memcpy(dst->payload, src->payload, static_cast<size_t>(src->payload_length));
    }
  }
  return 1;
}

void Free_DWQB_Profile_Key(DWQB_Profile_Key* key) {
  if (!key || !key->payload) return;
  Mem_Free(kSource, __LINE__, "key", key->payload);
  // Cleared together with the capacity, so a later copy allocates afresh and a second free does
  // nothing.
  key->payload = nullptr;
  key->payload_capacity = 0;
}
