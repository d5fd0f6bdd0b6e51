/*
 * Runs the modal sheet in which a point support is edited: for each degree of freedom the user
 * picks rigid, spring or free, and with the plane or spatial flag also two offsets and a turn of
 * the axes. The record is unpacked into local states, spring constants and display units, and the
 * sheet's buttons and fields work on those locals through pointers. Only OK packs them back into
 * the record, so cancelling or deleting leaves it as it was. The sheet's position outlives the
 * call in a small global state that a registered reset clears.
 */
#include "bexalib/punktlager.h"

#include <cmath>
#include <numbers>

#include "bexacalc/beammember.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace punktlager_impl {

// Screen position of the sheet in pixels, kept from one opening to the next. After a reset placed
// is false again, so the next opening starts from the middle of the screen.
struct Punktlager_State {
  bool placed = false;  // the centre is known
  int centre_x = 0, centre_y = 0;
  void Reset() { *this = Punktlager_State{}; }
};
Punktlager_State g_punktlager;
// Initialised at program start for its side effect: the reset is registered before any sheet is
// opened.
const int kPunktlagerRegistered = Register_State_Reset([] { g_punktlager.Reset(); });

// The three states are also the values of the sheet's buttons and, less one, the index into the
// faces, so they must stay 1 to 3 without a gap.
constexpr int kRigid = 1;
constexpr int kSpring = 2;
constexpr int kFree = 3;

// These ids share one number space with the ids in the rows table and with 154, 158 and 163 of the
// geometry fields; a new control needs a number that none of them uses.
constexpr int kCancelId = 96;
constexpr int kOkId = 97;
constexpr int kDeleteId = 165;
constexpr int kWarpFieldId = 105;

// A 16 x 16 button face from a picture of '#' (set) and anything else.
struct Face_Picture {
  // Two bytes per picture row, the leftmost pixel in the highest bit. A '#' at x = 10, y = 3 sets
  // bit 0x20 of byte 3 * 2 + 1 = 7.
  unsigned char rows[32] = {};
  // Refers to the rows of this same object, so a copied Face_Picture would still point at the bits
  // of the one it was copied from.
  PS_Raster raster{};
  Face_Picture(const char* const (&art)[16], const char* name) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (art[y][x] == '#') rows[y * 2 + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    raster = {16, 16, 2, rows, name};
  }
};

// Translations: a free arrow, a spring, a clamp.
const char* const kTransFreeArt[16] = {
    "................", "................", "................", "................",
    "................", "..#.........#...", ".##.........##..", "##############..",
    ".##.........##..", "..#.........#...", "................", "................",
    "................", "................", "................", "................"};
const char* const kTransSpringArt[16] = {
    "................", "................", "................", "...#...#...#....",
    "..#.#.#.#.#.#...", "..#.#.#.#.#.#...", ".#...#...#...#..", ".#...#...#...#..",
    "#....#...#....#.", "#...............", "................", "................",
    "................", "................", "................", "................"};
const char* const kTransRigidArt[16] = {
    "................", "#.#.#.#.#.#.#.#.", ".#.#.#.#.#.#.#.#", "################",
    "................", "......####......", "......####......", "......####......",
    "......####......", "......####......", "......####......", "................",
    "################", "#.#.#.#.#.#.#.#.", ".#.#.#.#.#.#.#.#", "................"};
// Rotations: an open arc, a spiral, a held wheel.
const char* const kRotFreeArt[16] = {
    "................", ".....######.....", "...##......##...", "..#..........#..",
    ".#............#.", ".#............#.", "#..............#", "#..............#",
    "#..............#", ".#.............#", ".#............#.", "..#..........##.",
    "...##......#####", ".....######.....", "................", "................"};
const char* const kRotSpringArt[16] = {
    "................", ".....######.....", "...##......##...", "..#...####...#..",
    ".#..##....##..#.", ".#.#..###...#.#.", "#..#.#...#..#..#", "#..#.#.#.#..#..#",
    "#..#.#..##..#..#", "#..#..#....#...#", ".#..#..####...#.", ".#...##......#..",
    "..#.........##..", "...##......#....", ".....######.....", "................"};
const char* const kRotRigidArt[16] = {
    "................", ".....######.....", "...##########...", "..############..",
    ".####......####.", ".###........###.", "####........####", "####........####",
    "####........####", "####........####", ".###........###.", ".####......####.",
    "..############..", "...##########...", ".....######.....", "................"};

// The state must be 1 to 3 and rotation 0 or 1, as neither index is checked. The pictures are
// static because the buttons are handed the address of their raster.
const Face_Picture& Face(int rotation, int state) {
  static const Face_Picture faces[2][3] = {
      {{kTransRigidArt, "starr"}, {kTransSpringArt, "Feder"}, {kTransFreeArt, "frei"}},
      {{kRotRigidArt, "starr"}, {kRotSpringArt, "Feder"}, {kRotFreeArt, "frei"}},
  };
  return faces[rotation][state - 1];
}

// One degree of freedom: its row in the record, its buttons and field.
struct Dof_Row {
  // Field and button ids must be unique on the sheet, since the edit loop finds the row of a
  // pressed button by its id alone.
  int field_id;
  int button_ids[3];  // states 3, 2, 1
  int field_x, field_y;
  int button_x[3];    // states 3, 2, 1
  int button_y;
  bool rotation;
  unsigned lock;  // 0: never locked
};

// The record packs state and spring constant into one number: negative is rigid, zero is free,
// positive is the constant itself. So -1 gives rigid, 250 a spring and 0 free. A locked degree of
// freedom shows as free whatever it holds.
int State_Of(double value, bool locked) {
  if (locked) return kFree;
  if (value < 0.0) return kRigid;
  return value > 0.0 ? kSpring : kFree;
}

// The inverse of State_Of. The sign is dropped from a spring constant because a negative number
// would read back as rigid: -250 typed in is stored as 250. A spring with the constant 0 is stored
// as 0 and opens as free next time.
double Value_Of(int state, double field) {
  if (state == kRigid) return -1.0;
  return state == kSpring ? std::fabs(field) : 0.0;
}


// Returns 1 when OK has written the record, 0 for cancel or a null argument, and -1 when deletion
// was confirmed. The deletion itself is left to the caller.
int Edit_Sheet(const char* title, BondCond* support, const Punktlager_Options* options) {
  (void)kPunktlagerRegistered;
  if (!support || !options) return 0;
  Punktlager_State& st = g_punktlager;
  const unsigned flags = options->flags;
  const bool warping = !(flags & kPunktlagerNoWarping);
  const bool plane = flags & kPunktlagerPlane;
  // The plane flag wins when both are set, so at most one of the two geometry mappings below
  // applies.
  const bool spatial = !plane && (flags & kPunktlagerSpatial);
  // Without the warping row everything below it moves up by 45 pixels, the same amount by which
  // the sheet is shorter.
  const int t = warping ? 0 : -45;
  if (!st.placed) {
    st.placed = true;
    st.centre_x = NPIXEL_X / 2;
    st.centre_y = NPIXEL_Y / 2;
  }
  constexpr int kWidth = 501;
  const int height = warping ? 295 : 250;
  int x1 = st.centre_x - kWidth / 2;
  // The extra height for warping goes upwards, so the lower edge hardly moves: with warping it
  // lies at centre - 147 - 22 + 295 = centre + 126, without at centre - 125 + 250 = centre + 125.
  int y1 = st.centre_y - height / 2 - (warping ? 22 : 0);
  int x2 = x1 + kWidth, y2 = y1 + height;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);

  // The order is that of support->values: three translations, three rotations, then warping.
  // Warping must stay last, because leaving it out just shortens the loops by one.
  const Dof_Row rows[kBeamDofs] = {
      {61, {67, 68, 69}, 131, 61, {105, 82, 59}, 60, false, kPunktlagerLockTranslationX},
      {62, {70, 71, 72}, 131, 85, {105, 82, 59}, 84, false, kPunktlagerLockTranslationX << 1},
      {63, {73, 74, 75}, 131, 109, {105, 82, 59}, 108, false, kPunktlagerLockTranslationX << 2},
      {64, {76, 77, 78}, 375, 61, {349, 326, 303}, 60, true, kPunktlagerLockRotationX},
      {65, {90, 91, 92}, 375, 85, {349, 326, 303}, 84, true, kPunktlagerLockRotationX << 1},
      {66, {93, 94, 95}, 375, 109, {349, 326, 303}, 108, true, kPunktlagerLockRotationX << 2},
      {kWarpFieldId, {106, 107, 108}, 327, 158, {301, 278, 255}, 157, true, 0},
  };
  const int n_dofs = warping ? kBeamDofs : kBeamDofs - 1;
  int states[kBeamDofs];
  double fields[kBeamDofs];
  for (int i = 0; i < kBeamDofs; ++i) {
    const bool locked = rows[i].lock && (flags & rows[i].lock);
    states[i] = State_Of(support->values[i], locked);
    // Rigid and free start with 0 in the field, so the -1 that marks rigid never appears as a
    // spring constant when the user switches to spring.
    fields[i] = states[i] == kSpring ? support->values[i] : 0.0;
  }
  double offset1 = 0.0, offset2 = 0.0, angle = 0.0;
  // The record keeps the offsets in its second and third geometry values
  // and the turn of the axes in the fourth, where the engine and the
  // drawing read them.
  double* const g = support->geometry;
  // Offsets are shown in cm, a hundred times the stored value, and the angle in degrees. In the
  // plane case the two offsets change places and the angle changes sign: a stored g[2] of 0.05
  // shows as 5.00 in the first field, and a turn of pi / 6 as -30.00. The OK branch must undo
  // exactly this mapping.
  if (plane) {
    offset1 = g[2] * 100.0;
    offset2 = g[1] * 100.0;
    angle = -g[3] * 180.0 / std::numbers::pi + 0.0;  // no "-0.00"
  } else if (spatial) {
    offset1 = g[1] * 100.0;
    offset2 = g[2] * 100.0;
    angle = g[3] * 180.0 / std::numbers::pi;
  }

  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, title && *title ? title : "Punktlager", 40, 1);
  int dx = 0, dy = 0;
  // dx and dy are handed over by address here and read only after the sheet is closed, so they
  // have to live as long as the sheet does.
  Prop_Sheet_Displacement(&dx, &dy);
  pxDrawTransparentDIB("Auflager.bmp", x1 + 10, y1 + 57, x1 + 373, y1 + t + 187, 0, 0, 192, 192, 192);
  Draw_Funny_Text_to_PS(x1 + 20, y1 + 53, "VERSCHIEBUNGS-BEHINDERUNG", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 264, y1 + 53, "VERDREHUNGS-BEHINDERUNG", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 40, y1 + 140, "Federkonstanten in kN/m", 0, 2);
  Draw_Funny_Text_to_PS(x1 + 284, y1 + 140, "Federkonstanten in kNm/-", 0, 2);
  static const char* const kAxes[3] = {"X", "Y", "Z"};
  for (int i = 0; i < 3; ++i) {
    Draw_Funny_Text_to_PS(x1 + 40, y1 + rows[i].field_y + 14, kAxes[i], 0, 2);
    Draw_Funny_Text_to_PS(x1 + 284, y1 + rows[i + 3].field_y + 14, kAxes[i], 0, 2);
  }
  if (warping) {
    Draw_Funny_Text_to_PS(x1 + 20, y1 + 172, "VERWÖLBUNGS-BEHINDERUNG", 0, 2);
    Draw_Funny_Text_to_PS(x1 + 327, y1 + 190, "Federkonstante in kNm", 0, 2);
  }
  Draw_Funny_Line_to_PS(x1 + 8, y1 + t + 197, x2 - 8, y1 + t + 197, 1);
  Draw_Funny_Text_to_PS(x1 + 20, y1 + t + 220, "Exzentrizität bzgl. Systemachse", 0, 2);

  int field_handles[kBeamDofs] = {};
  for (int i = 0; i < n_dofs; ++i) {
    const Dof_Row& r = rows[i];
    const bool locked = r.lock && (flags & r.lock);
    for (int k = 0; k < 3; ++k) {
      // Counts 3, 2, 1 to match the order of button_ids and button_x.
      const int state = kFree - k;
      // The three buttons of a row share states[i], each with its own state number, which makes
      // them exclude one another.
      Add_Alternativ_Button_to_PS(x1 + r.button_x[k], y1 + r.button_y, r.button_ids[k], locked ? -1 : 1,
                                  &states[i], state, &Face(r.rotation ? 1 : 0, state).raster);
    }
    // The field can be edited only while its row is a spring. A locked row was read as free, so
    // its field is inactive without a further test.
    field_handles[i] = Add_Float_to_PS(x1 + r.field_x, y1 + r.field_y, r.field_id,
                                       states[i] == kSpring ? 1 : -1, &fields[i], "%10.2f", 10);
  }

  const char* label1 = "ú1";
  const char* label2 = "ú2";
  const char* angle_label = "Verdrehung";
  if (plane) {
    label1 = "úX";
    label2 = "úY";
    angle_label = "XY-Verdrehung";
  } else if (spatial) {
    label1 = "úY";
    label2 = "úZ";
    angle_label = "YZ-Verdrehung um (úY, úZ)";
  }
  // With neither flag the geometry fields appear inactive with zeros, and OK leaves the geometry
  // values alone.
  const bool geometry = plane || spatial;
  const int f1 = Add_Float_to_PS(x1 + 59, y1 + t + 230, 154,
                                 geometry && !(flags & kPunktlagerLockOffset1) ? 1 : -1, &offset1, "%7.2f", 7);
  Add_Aligned_Connected_Text_to_Button_of_PS(f1, label1, 1);
  const int f2 = Add_Float_to_PS(x1 + 190, y1 + t + 230, 158,
                                 geometry && !(flags & kPunktlagerLockOffset2) ? 1 : -1, &offset2, "%7.2f", 7);
  Add_Aligned_Connected_Text_to_Button_of_PS(f2, label2, 1);
  const int f3 = Add_Float_to_PS(x1 + 362, y1 + t + 230, 163,
                                 geometry && !(flags & kPunktlagerLockAngle) ? 1 : -1, &angle, "%6.2f", 6);
  Add_Aligned_Connected_Text_to_Button_of_PS(f3, angle_label, 1);
  // The units are placed from the actual right edge of each field, 4 pixels beyond it, so the
  // fields must have been added before.
  PS_Control_Info info;
  if (PS_Control(f1, &info)) Draw_Funny_Text_to_PS(info.x2 + 4, y1 + t + 244, "cm", 0, 2);
  if (PS_Control(f2, &info)) Draw_Funny_Text_to_PS(info.x2 + 4, y1 + t + 244, "cm", 0, 2);
  if (PS_Control(f3, &info)) Draw_Funny_Text_to_PS(info.x2 + 4, y1 + t + 244, "°", 0, 2);

  const int cancel = Add_Single_Button_to_PS(x1 + 20, y1 + t + 266, kCancelId, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(x1 + 455, y1 + t + 266, kOkId, 1, 0, SYMBOLIC_OK_RASTER, 0);
  // Deleting is offered only when the options carry a number of 1 or more.
  Add_Single_Button_to_PS(x1 + 165, y1 + t + 266, kDeleteId, options->number >= 1 ? 1 : -1, 0,
                          SYMBOLIC_REMOVE_RASTER, 0);
  Add_Help_to_PS(x1 + 310, y1 + t + 266, "Edit_BOND_3D");
  Set_Prop_Sheet_Edit_Float_Auto_Mode(1);
  Activate_Prop_Sheet();
  Move_Mouse_Cursor_to_Button_of_PS(cancel);

  int result = 0;
  for (;;) {
    const int id = Edit_Prop_Sheet();
    bool state_button = false;
    // After a state button, states[i] already holds the new choice, and the row's spring field is
    // switched on or off to match. The constant in fields[i] is kept, so going from spring to
    // rigid and back brings it up again.
    for (int i = 0; i < n_dofs; ++i)
      for (int id_k : rows[i].button_ids)
        if (id == id_k) {
          state_button = true;
          Change_Activity_PS(field_handles[i], states[i] == kSpring ? 1 : -1);
        }
    if (state_button) continue;
    if (id == kCancelId) {
      result = 0;
      break;
    }
    // Without warping the loop stops before the last row, so a warping value in the record
    // survives the edit unchanged.
    if (id == kOkId) {
      for (int i = 0; i < n_dofs; ++i) {
        // A locked degree of freedom shows as free but keeps what it holds.
        if (rows[i].lock && (flags & rows[i].lock)) continue;
        support->values[i] = Value_Of(states[i], fields[i]);
      }
      // Reverses the mapping made on opening, including the exchange and the sign in the plane
      // case: 5.00 in the first field goes back to g[2] as 0.05. g[0] is not touched in either
      // case.
      if (plane) {
        g[1] = offset2 / 100.0;
        g[2] = offset1 / 100.0;
        g[3] = -angle * std::numbers::pi / 180.0;
      } else if (spatial) {
        g[1] = offset1 / 100.0;
        g[2] = offset2 / 100.0;
        g[3] = angle * std::numbers::pi / 180.0;
      }
      result = 1;
      break;
    }
    if (id == kDeleteId) {
      Init_Message();
      Fill_Message("       Das ausgewählte");
      Fill_Message("       Auflager soll");
      Fill_Message("       gelöscht werden ?");
      Set_Message_Symbol(2, 1, 2, 3);
      // Any answer but yes falls through to the next round of the loop, with the sheet still open
      // and the entries intact.
      if (Answer_is_Yes(1)) {
        result = -1;
        break;
      }
    }
  }
  Undefine_Prop_Sheet();
  // Carries the displacement into the remembered centre after every way of closing, cancel
  // included, so the next sheet opens where this one was left.
  st.centre_x += dx;
  st.centre_y += dy;
  return result;
}

}  // namespace punktlager_impl

int Edit_Punktlager(const char* title, BondCond* support, const Punktlager_Options* options) {
  return punktlager_impl::Edit_Sheet(title, support, options);
}
