// The point support sheet ("Punktlager"): edits one support condition
// (BondCond) in place, for one support ("Auflager A") or for several
// supports unified ("%d Auflager vereinheitlichen", the caller copies the
// result). Each of the seven degrees of freedom is free, held by a spring
// or rigid; the offsets of the support point and the turn of its axes are
// edited in the plane or spatial view.
//
//   Punktlager_Options, Edit_Punktlager
#pragma once

struct BondCond;

// Flags of the options.
inline constexpr unsigned kPunktlagerPlane = 0x1;    // offsets úX, úY, angle XY
inline constexpr unsigned kPunktlagerSpatial = 0x2;  // offsets úY, úZ, angle YZ
inline constexpr unsigned kPunktlagerLockOffset1 = 0x100;
inline constexpr unsigned kPunktlagerLockOffset2 = 0x200;
inline constexpr unsigned kPunktlagerLockAngle = 0x400;
// Translations X, Y, Z: 0x1000 << i; rotations about X, Y, Z: 0x8000 << i.
inline constexpr unsigned kPunktlagerLockTranslationX = 0x1000;
inline constexpr unsigned kPunktlagerLockRotationX = 0x8000;
inline constexpr unsigned kPunktlagerNoWarping = 0x40000;

// What the sheet is told besides its title and support.
struct Punktlager_Options {
  double reference;  // carried for the caller
  int number;        // the support's number; 0 when several are unified
  unsigned flags;    // the section commands pass 0x40001
};

// Shows the sheet ("Punktlager" without a title). 1 after OK (values and, in
// the plane or spatial view, offsets and angle written), 0 after cancel, -1
// when deleting the support was confirmed (record unchanged; the caller
// removes it). 0 for a null support or options.
int Edit_Punktlager(const char* title, BondCond* support, const Punktlager_Options* options);
