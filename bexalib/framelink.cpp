/*
 * Keeps the frame's routines in one record and passes each request on to the matching pointer,
 * doing nothing or answering 0 where that pointer is null, so callers need no check of their own.
 * The self-weight setting alone has a local fallback, kept beside the link. The state reset puts
 * both back to their start values, which leaves no routine installed.
 */
#include "bexalib/framelink.h"

#include "platform/vukstate.h"

namespace {

struct Link_State {
  Frame_Link link{};
  int weight_mode = 2;
  double weight_direction[3] = {0.0, 0.0, 1.0};
  void Reset() { *this = Link_State{}; }
};
Link_State g_link;
const int kFramelinkRegistered = Register_State_Reset([] { g_link.Reset(); });

}  // namespace

void Set_Frame_Link(const Frame_Link* link) {
  (void)kFramelinkRegistered;
  // The struct is copied, so the caller's may go away afterwards; null stores an empty link, which
  // clears every pointer.
  g_link.link = link ? *link : Frame_Link{};
}
const Frame_Link* Get_Frame_Link() { return &g_link.link; }

void Mark_Model_Changed() {
  if (g_link.link.set_model_state) g_link.link.set_model_state(kModelResultsStale | kModelSystemChanged);
  Frame_Request_Redraw(kRedrawAll);
}

void Frame_Request_Redraw(int part) {
  if (g_link.link.request_redraw) g_link.link.request_redraw(part);
}
void Frame_Update_Edit_Button() {
  if (g_link.link.update_edit_button) g_link.link.update_edit_button();
}
int Frame_Detach_Tree_Item(void* object) {
  return g_link.link.detach_tree_item ? g_link.link.detach_tree_item(object) : 0;
}
int Frame_Edit_Abschnitt(int count, Abschnitt* record) {
  return g_link.link.edit_abschnitt ? g_link.link.edit_abschnitt(count, record) : 0;
}
int Frame_Edit_Auflager(int unify, Abschnitt* record) {
  return g_link.link.edit_auflager ? g_link.link.edit_auflager(unify, record) : 0;
}
int Frame_Edit_Linienlast(Linienlast* record, int mode) {
  return g_link.link.edit_linienlast ? g_link.link.edit_linienlast(record, mode) : 0;
}
int Frame_Edit_Einzellast(Einzellast* record, int mode) {
  return g_link.link.edit_einzellast ? g_link.link.edit_einzellast(record, mode) : 0;
}
int Frame_Global_Options() { return g_link.link.global_options ? g_link.link.global_options() : 0; }

int Get_Self_Weight_Setting(double direction[3]) {
  // Reader and writer each test their own pointer: a link with only one of the two would store the
  // setting in one place and read it from the other.
  if (g_link.link.get_self_weight) return g_link.link.get_self_weight(direction);
  for (int i = 0; i < 3; ++i) direction[i] = g_link.weight_direction[i];
  return g_link.weight_mode;
}

void Set_Self_Weight_Setting(int mode, const double direction[3]) {
  if (g_link.link.set_self_weight) {
    g_link.link.set_self_weight(mode, direction);
    return;
  }
  g_link.weight_mode = mode;
  for (int i = 0; i < 3; ++i) g_link.weight_direction[i] = direction[i];
}
