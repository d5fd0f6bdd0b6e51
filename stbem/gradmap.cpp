/*
 * Translates between positions in the concrete and steel selection lists and the fixed rows of the
 * grade tables. Steel goes through lookup tables with one line per list variant, and a second set
 * replaces variants 1, 2 and 10 when the application number calls for the Austrian lists. Concrete
 * is computed by shifting blocks of positions and does not depend on the application. Both steel
 * directions share Look_Up and its range rules. A change to a list has to be made in both
 * directions, or stored positions no longer come back as they were.
 */
#include "stbem/gradmap.h"

#include "platform/vukenv.h"

namespace {

// Covers positions and rows 0 to 18 alike, so one size serves the tables of both directions.
constexpr int kTableSize = 19;

// Steel rows by list position, positions 0..18; kinds 1 and 4 share one
// row, kind 8 and others map positions onto themselves.
constexpr int kStahlIndex[11][kTableSize] = {
    /*0*/ {0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
    /*1*/ {0, 1, 3, 3, 13, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
    /*2*/ {0, 1, 2, 3, 3, 4, 6, 13, 8, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18},
    /*3*/ {3, 1, 11, 12, 4, 13, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
    /*4*/ {0, 1, 3, 3, 13, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
    /*5*/ {4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    /*6*/ {4, 1, 13, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
    /*7*/ {0, 1, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    /*8*/ {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
    /*9*/ {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
    /*10*/ {0, 1, 2, 3, 3, 4, 6, 11, 12, 9, 13, 11, 6, 13, 14, 15, 16, 17, 18},
};
// With the Austrian lists: kinds 1, 2 and 10.
constexpr int kStahlIndexOe[3][kTableSize] = {
    {0, 1, 3, 3, 7, 9, 6, 13, 8, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18},
    {0, 1, 2, 3, 3, 4, 6, 7, 8, 9, 10, 11, 13, 13, 6, 15, 16, 17, 18},
    {0, 1, 2, 3, 3, 4, 6, 11, 12, 9, 7, 8, 9, 10, 14, 13, 16, 6, 18},
};

// Positions by steel row, rows 0..18.
constexpr int kStahlPosition[11][kTableSize] = {
    /*0*/ {0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
    /*1*/ {0, 1, 2, 2, 2, 5, 6, 3, 3, 3, 3, 11, 12, 4, 14, 15, 16, 17, 18},
    /*2*/ {0, 1, 2, 4, 5, 5, 9, 5, 6, 5, 6, 11, 12, 7, 14, 15, 16, 17, 18},
    /*3*/ {0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 6, 7, 5, 14, 15, 16, 17, 18},
    /*4*/ {0, 1, 2, 2, 2, 5, 6, 7, 8, 9, 10, 11, 12, 4, 14, 15, 16, 17, 18},
    /*5*/ {-1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1},
    /*6*/ {0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 14, 15, 16, 17, 18},
    /*7*/ {0, 1, 2, 2, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
    /*8*/ {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
    /*9*/ {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
    /*10*/ {0, 1, 2, 4, 5, 5, 12, 5, 6, 5, 6, 7, 8, 10, 14, 15, 16, 17, 18},
};
// The lines follow the order Oe_Row returns. Several rows may share a position, so not every row
// survives the round trip: for kind 1, rows 7 and 8 both give position 4, which reads back as row
// 7.
constexpr int kStahlPositionOe[3][kTableSize] = {
    {0, 1, 2, 2, 2, 5, 9, 4, 4, 5, 5, 11, 12, 7, 14, 15, 16, 17, 18},
    {0, 1, 2, 4, 5, 5, 14, 7, 8, 9, 10, 11, 12, 12, 14, 15, 16, 17, 18},
    {0, 1, 2, 4, 5, 5, 17, 10, 11, 12, 13, 7, 8, 15, 14, 15, 16, 17, 18},
};

// Row of the Austrian table of a kind, or -1 when the kind has none.
int Oe_Row(int variant) {
  switch (variant) {
    case 1: return 0;
    case 2: return 1;
    case 10: return 2;
    default: return -1;
  }
}

// The array references fix the dimensions, so a table of another shape does not compile.
int Look_Up(int value, int variant, const int (&plain)[11][kTableSize],
            const int (&oe)[3][kTableSize]) {
  // Guards the indexing below and lets a -1 for "no grade" pass through as -1.
  if (variant < 0 || variant > 10 || value < 0) return value;
  // Beyond the table the constant tails (2 of kind 0, -1 of kinds 5 and 7)
  // go on; every other row maps onto itself there.
  if (value >= kTableSize) {
    // The plain table is enough here even with the Austrian lists, whose lines all end in 18 like
    // the plain lines they replace. Value 25 gives 2 for kind 0 of the steel rows and stays 25 for
    // kind 1.
    const int tail = plain[variant][kTableSize - 1];
    return tail == kTableSize - 1 ? value : tail;
  }
  const int r = Oe_Row(variant);
  // The application is asked at each lookup and not remembered here, so a changed number takes
  // effect at once.
  if (r >= 0 && Use_Oenorm_Gueten()) return oe[r][value];
  return plain[variant][value];
}

}  // namespace

int Use_Oenorm_Gueten() {
  const int a = CurOb_Application_Number();
  return a == 32 || a == 50 || a == 56 || a == 58 ? 1 : 0;
}

int Map_Betonguete_Index(int p, int variant, int* leicht) {
  // Cleared before any return, so a flag left over from an earlier call cannot mark a normal grade
  // as lightweight.
  if (leicht) *leicht = 0;
  auto light = [&](int row) {
    if (leicht) *leicht = 1;
    return row;
  };
  switch (variant) {
    case 0:
      // Anything outside the five old grades, negative values included, falls back to row 1.
      return p >= 0 && p <= 4 ? p : 1;
    case 1:
    case 2:
      if (p >= 0 && p <= 4) return p;
      if (p >= 6 && p <= 20) return p - 1;
      // Lightweight grades reuse the rows of the normal classes, so the flag alone tells them
      // apart: position 6 gives row 5 without it, position 22 gives row 5 with it.
      if (p >= 22 && p <= 32) return light(p - 17);
      if (p >= 34) return 30;
      return p;
    case 3:
      if (p >= 0 && p <= 14) return p + 5;
      if (p >= 16 && p <= 25) return p + 4;
      if (p >= 27) return 30;
      return p;
    case 4:
      if (p >= 0 && p <= 4) return p;
      if (p >= 6 && p <= 20) return p - 1;
      if (p >= 22) return 30;
      return p;
    case 5:
      return p >= 0 && p <= 14 ? p + 5 : -1;
    case 6:
      if (p >= 0 && p <= 14) return p + 5;
      // Unlike the lists above, just the one position reads as the free definition; 17 and beyond
      // come back unchanged.
      if (p == 16) return 30;
      return p;
    case 7:
      if (p >= 0 && p <= 4) return p;
      if (p >= 6 && p <= 20) return p - 1;
      if (p >= 22 && p <= 32) return light(p - 17);
      // Positions 5 and 21 also end here as -1, where variants 1 and 2 return them unchanged.
      return -1;
    case 10:
      if (p >= 0 && p <= 4) return p;
      if (p >= 6 && p <= 20) return p - 1;
      if (p >= 22 && p <= 32) return light(p - 17);
      // The Austrian block follows the lightweight one: 34 gives row 20 and 43 gives row 29.
      if (p >= 34 && p <= 43) return p - 14;
      if (p >= 45) return 30;
      return p;
    default:
      return p;
  }
}

int Map_Stahlguete_Index(int p, int variant) {
  return Look_Up(p, variant, kStahlIndex, kStahlIndexOe);
}

int Map_Stahlguete_Position(int row, int variant) {
  return Look_Up(row, variant, kStahlPosition, kStahlPositionOe);
}

int Map_Stahlguete_Zeile(int row, int variant) { return Map_Stahlguete_Position(row, variant); }

int Map_Betonguete_Position(int g, int variant, int leicht) {
  // Has to come before the negative check, because this variant answers a negative row with 1 and
  // not with -1.
  if (variant == 0) return g >= 0 && g <= 4 ? g : 1;
  if (g < 0) return -1;
  // Undoes the two shifts of Map_Betonguete_Index: row 5 becomes position 6, or 22 with the flag
  // set.
  const int klasse = leicht ? g + 17 : g + 1;  // C or LC classes behind the old grades
  switch (variant) {
    case 1:
    case 2:
      if (g <= 4) return g;
      if (g <= 29) return klasse;
      return g == 30 ? 34 : g;
    case 3:
      if (g <= 4) return g;
      if (g <= 19) return g - 5;
      if (g <= 29) return g - 4;
      return g == 30 ? 27 : g;
    case 4:
      if (g <= 4) return g;
      // The flag is ignored, since this list has no lightweight block.
      if (g <= 29) return g + 1;
      return g == 30 ? 22 : g;
    case 5:
      return g >= 5 && g <= 29 ? g - 5 : -1;
    case 6:
      if (g <= 4) return g;
      if (g <= 29) return g - 5;
      return g == 30 ? 16 : g;
    case 7:
      if (g <= 4) return g;
      return g <= 19 ? klasse : -1;
    case 10:
      if (g <= 4) return g;
      if (g <= 19) return klasse;
      // Austrian rows take their own shift whatever the flag says: row 20 goes to 34.
      if (g <= 29) return g + 14;
      return g == 30 ? 45 : g;
    default:
      return g;
  }
}
