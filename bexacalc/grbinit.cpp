/*
 * Fixes which degrees of freedom the beam carries and keeps the engine's state. Grb_Init packs the
 * flagged components into a gap-free numbering, builds the integration descriptors from it, ties
 * each position to its field item and finally defines the solver problem. The layout, descriptor
 * and table getters point into one shared state object, so what they show changes with the next
 * set-up or state reset. Iteration options, subdivision factors and the hooked function outlast a
 * set-up; the run values are cleared by it.
 */
#include "bexacalc/grbinit.h"

#include "bexacalc/clcbexa.h"
#include "platform/vukstate.h"

namespace {

Grb_Iteration_Options Default_Options() {
  Grb_Iteration_Options o{};
  o.max_iterations = 50;
  o.option = 0;
  for (int i = 0; i < 7; ++i) {
    o.tol_displacement[i] = 1e-7;
    o.tol_force[i] = 1e-4;
  }
  return o;
}

struct Engine_State {
  Grb_Layout layout{};
  double reference_length = 0.0;
  Grb_Callback_Table table{};
  Grb_Integration integration{};
  Grb_Interpolation interpolation{};
  Grb_Run run{};
  Grb_Iteration_Options options = Default_Options();
  double subdivision[kGrbSubdivisionFactors] = {1.0, 1.0, 1.0, 0.5, 1.0};
  Grb_Extra_Function extra = nullptr;

  // Before the first set-up nothing is carried, and a plain zero would read as valid position 0 or
  // item 0.
  Engine_State() {
    for (int i = 0; i < 11; ++i) layout.component_index[i] = kClcBexa_Absent;
    layout.item_axial = layout.item_plane1 = layout.item_plane2 = layout.item_torsion = -1;
  }
  void Reset() { *this = Engine_State{}; }
};

Engine_State g_engine;
// Registered during static initialisation, so that a program-wide state reset restores the
// engine's defaults.
const int kGrbinitRegistered = Register_State_Reset([] { g_engine.Reset(); });
// Outside the engine state: a reset must not hand out a number again.
int g_layout_generation = 0;

// The group flag of each component (0 for 7..10).
int Group_Of(int flags, int component) {
  switch (component) {
    case 0: return kGrbAxial;
    case 2:
    case 4: return kGrbPlane1;
    case 1:
    case 5: return kGrbPlane2;
    // With warping, the twist joins that group, so components 3 and 6 share one field item as
    // value and slope.
    case 3: return (flags & kGrbWarping) ? kGrbWarping : kGrbStVenant;
    case 6: return kGrbWarping;
    default: return 0;
  }
}

}  // namespace

int Grb_Init(int flags, double length, const Grb_Callback_Table* table) {
  (void)kGrbinitRegistered;
  Engine_State& g = g_engine;
  ++g_layout_generation;
  g.run = Grb_Run{};
  // Warping already brings the twist, so flags 0x14 are stored as 0x10.
  if ((flags & kGrbStVenant) && (flags & kGrbWarping)) flags &= ~kGrbStVenant;

  Grb_Layout& l = g.layout;
  l = Grb_Layout{};
  l.flags = flags;
  int n = 0;
  int in_plane1 = 0, in_plane2 = 0, in_warping = 0;
  // With plane 1 alone, component 2 takes position 0 and component 4 position 1, the rest are
  // absent and n ends at 2. The ascending order also puts each displacement ahead of its slope in
  // the group lists.
  for (int c = 0; c < 11; ++c) {
    const int group = Group_Of(flags, c);
    if (group == 0 || !(flags & group)) {
      l.component_index[c] = kClcBexa_Absent;
      l.present[c] = 0;
      continue;
    }
    const int p = n++;
    l.component_index[c] = p;
    l.present[c] = 1;
    l.position[p] = c;
    switch (group) {
      case kGrbAxial: l.axial[0] = p; break;
      case kGrbPlane1: l.plane1[in_plane1++] = p; break;
      case kGrbPlane2: l.plane2[in_plane2++] = p; break;
      case kGrbStVenant: l.torsion[0] = p; break;
      case kGrbWarping:
        // Component 3 comes before 6, so the first hit is the twist, which the torsion list needs.
        if (in_warping == 0) l.torsion[0] = p;
        l.warping[in_warping++] = p;
        break;
    }
  }
  l.n = n;
  // Second halves: the same positions at the element's end node.
  l.axial[1] = l.axial[0] + n;
  l.torsion[1] = l.torsion[0] + n;
  // A group that is not carried ends up with 0 and n in its lists, so check the flags before using
  // them.
  for (int i = 0; i < 2; ++i) {
    l.plane1[2 + i] = l.plane1[i] + n;
    l.plane2[2 + i] = l.plane2[i] + n;
    l.warping[2 + i] = l.warping[i] + n;
  }
  l.extra = (flags & (kGrbStVenant | kGrbWarping)) ? kGrbTorsionExtras : 0;

  g.table = table ? *table : Grb_Default_Callback_Table();
  g.reference_length = length;

  // Needs the finished numbering, and the item lookups below need the descriptor it fills.
  Grb_Build_Integration(l.component_index, n, &g.integration, &g.interpolation);
  l.item_axial = Grb_Integration_Item(&g.integration, kGrbGroupAxial);
  l.item_plane1 = Grb_Integration_Item(&g.integration, kGrbGroupPlane1);
  l.item_plane2 = Grb_Integration_Item(&g.integration, kGrbGroupPlane2);
  l.item_torsion = Grb_Integration_Item(&g.integration, kGrbGroupWarping);
  if (l.item_torsion < 0) l.item_torsion = Grb_Integration_Item(&g.integration, kGrbGroupStVenant);
  for (int p = 0; p < n; ++p) {
    l.item_of[p] = -1;
    l.order_of[p] = 0;
    l.sign_of[p] = 1.0;
    // The component decides, not the position: with plane 1 alone, position 1 holds component 4
    // and gets the plane 1 item with order 1 and sign -1.
    switch (l.position[p]) {
      case 0: l.item_of[p] = l.item_axial; break;
      case 2: l.item_of[p] = l.item_plane1; break;
      case 4:
        l.item_of[p] = l.item_plane1;
        l.order_of[p] = 1;
        l.sign_of[p] = -1.0;
        break;
      case 1: l.item_of[p] = l.item_plane2; break;
      case 5:
        l.item_of[p] = l.item_plane2;
        l.order_of[p] = 1;
        break;
      case 3: l.item_of[p] = l.item_torsion; break;
      case 6:
        l.item_of[p] = l.item_torsion;
        l.order_of[p] = 1;
        l.sign_of[p] = -1.0;
        break;
    }
  }

  // Comes last because it takes n, the extras and the positions from the finished layout. The
  // description is a local that ends with this call, while the position list and table it passes
  // on belong to the engine state.
  const ClcBexa_Problem_Description description{n, l.extra, l.position, length};
  ClcBexa_DefineProblem(&description, &g.table);
  return n;
}

int Grb_Get_Flags() { return g_engine.layout.flags; }

int Grb_Dimension() { return g_engine.layout.n; }

const int* Grb_Component_Index() { return g_engine.layout.component_index; }

const Grb_Layout* Grb_Get_Layout() { return &g_engine.layout; }

const Grb_Integration* Grb_Get_Integration() { return &g_engine.integration; }

const Grb_Interpolation* Grb_Get_Interpolation() { return &g_engine.interpolation; }

double Grb_Reference_Length() { return g_engine.reference_length; }

const Grb_Callback_Table* Grb_Get_Table() { return &g_engine.table; }

int Grb_Set_Iteration_Options(const Grb_Iteration_Options* options) {
  if (!options) return 0;
  g_engine.options = *options;
  return 1;
}

int Grb_Get_Iteration_Options(Grb_Iteration_Options* options) {
  if (!options) return 0;
  *options = g_engine.options;
  return 1;
}

const Grb_Iteration_Options& Grb_Iteration_Options_In_Force() { return g_engine.options; }

int Grb_Set_Subdivision_Factors(const double* factors) {
  if (!factors) return 0;
  for (int i = 0; i < kGrbSubdivisionFactors; ++i) g_engine.subdivision[i] = factors[i];
  return 1;
}

int Grb_Get_Subdivision_Factors(double* factors) {
  if (!factors) return 0;
  for (int i = 0; i < kGrbSubdivisionFactors; ++i) factors[i] = g_engine.subdivision[i];
  return 1;
}

int Grb_Result_Offset(int component, int quantity) {
  const Grb_Layout& l = g_engine.layout;
  const bool torsion = (l.flags & (kGrbStVenant | kGrbWarping)) != 0;
  const bool warping = (l.flags & kGrbWarping) != 0;
  if (quantity == 5) {
    // Extra value 1 exists only with warping; the others need just some form of torsion.
    if (!torsion || (!warping && component == 1)) return -1;
    if (component < 0 || component > 3) return -1;
    return Get_ClcBexa_Extra_Offset(component);
  }
  if (quantity < 0 || quantity > 4) return -1;
  if (component == 3 && !torsion) return -1;
  if (component == 6 && !warping) return -1;
  const int offset = Get_ClcBexa_Result_Offset(component, quantity % 2);
  if (offset < 0) return -1;
  // Integer division pairs the quantities: 0 and 1 use block 0, 2 and 3 block 1, 4 block 2. With n
  // = 4, quantity 3 of the component at position 0 gives 1 * 2 * 4 + 4 = 12.
  return (quantity / 2) * 2 * l.n + offset;
}

int Grb_Extra_Hook(void* a1, void* a2, void* a3, void* a4, void* a5, void* a6, void* a7, double* out) {
  // A host's return value is passed back as it is, and the null check below covers only the
  // default answer.
  if (g_engine.extra) return g_engine.extra(a1, a2, a3, a4, a5, a6, a7, out);
  if (!out) return 0;
  *out = 0.0;
  return 1;
}

namespace grbinit_internal {
void Set_Extra_Function(Grb_Extra_Function function) { g_engine.extra = function; }
}  // namespace grbinit_internal

Grb_Run& Grb_Run_Values() { return g_engine.run; }

int Grb_Layout_Generation() { return g_layout_generation; }
