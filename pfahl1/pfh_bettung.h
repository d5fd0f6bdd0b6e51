// The pile as a beam on bedding springs: its section's length, the bedding
// items of its attachment (from the soil's stiffness moduli, a parabolic law
// or a bedding table), the head and foot conditions, the system direction
// handed to the beam engine, and the working copy of the bedding that the
// calculation run defines the springs from and the bedding check lowers.
// Positions t are distances from the head along the axis (m), levels z point
// downwards.
//
//   Set_Pfahl_Laenge, Get_Pfahlachse_Hoehe, Get_Pfahlachse_Abstand
//   Build_Pfahl_Bettung, Define_Bettung_Intervall
//   Set_Pfahl_Lager, Set_Systemrichtung, Get_Pfahl_Systemrichtung,
//   Update_Pfahl_System
//   Save_Bettung, Restore_Bettung, Get_Bettung_Kopie_Count, Get_Bettung_Kopie
//   Get_Bettungsmodul_At
//   Get_Bettungsansatz_Count, Get_Bettungsansatz, Get_Bettungsansatz_At
//   Pfh_Detailpunkt_Hooks, Set_Pfh_Detailpunkt_Hooks, Set_Detailpunkt
#pragma once

struct BodenProfil;
struct Bettung_Item;
struct PfahlDaten;

// The pile section's length := distance head-foot (nothing without section).
void Set_Pfahl_Laenge(const PfahlDaten* pile);
// z of the axis point at distance t from the head of the current pile.
double Get_Pfahlachse_Hoehe(double t);
// Signed axis distance from the head to the axis' crossing with the level z:
// positive when that point lies deeper than the head.
double Get_Pfahlachse_Abstand(double z);

// Replaces the pile section's attachment by one with the bedding items;
// warns when the bedded length is below half the shaft diameter.
void Build_Pfahl_Bettung(const PfahlDaten* pile, const BodenProfil* soil);
// Adds the items of one interval t_a..t_b (direction 2: against x, 3:
// against y) with the spring value running linearly from k_a to k_b, in
// pieces of about `step`.
void Define_Bettung_Intervall(int direction, double t_a, double t_b, double k_a, double k_b,
                              double step);

// Foot condition (vertical and twist rigid, with foot_fixed also both
// horizontal shifts) and head condition from the pile's head supports.
void Set_Pfahl_Lager(const PfahlDaten* pile);
// Sets the frame's self-weight setting (bexalib/framelink.h) from the pile's axis: mode 3 with
// the unit gravity vector in the load library's pile X, Y, Z (engine
// components w, v and minus u: (-dy, -dx, -dz) / L for the axis d = foot -
// head of length L, so the weight acts towards the foot with cos and across
// the axis with sin of the inclination); (0, 0, -1) for a vertical pile.
void Set_Systemrichtung(const PfahlDaten* pile);
// The self-weight setting (Get_Self_Weight_Setting of the frame link): its
// mode and vector.
int Get_Pfahl_Systemrichtung(double vector[3]);

// Renumbers the chain and keeps the loads' sections inside it; with flag
// not 0 also marks system and results changed and redraws everything.
void Update_Pfahl_System(int flag);

// Working copy := every bedding item of the attachment; refreshes the
// engine's springs.
void Save_Bettung();
// Copies the attachment's items again into the working copy (same count);
// refreshes the engine's springs.
void Restore_Bettung();
int Get_Bettung_Kopie_Count();
// Item i of the working copy; null outside. The moduli below are summed
// again after this call: write through the pointer before asking them.
Bettung_Item* Get_Bettung_Kopie(int i);

// Bedding moduli (kN/m³) at position t summed over the working copy; at a
// boundary `below` takes the item that begins there, else the one that ends.
void Get_Bettungsmodul_At(double t, int below, double* ks_x, double* ks_y);
// The section's own bedding items, as the approach built them (the working
// copy may since have been lowered by the bedding check): count, item i
// (null outside), and the moduli at t summed over them as above.
int Get_Bettungsansatz_Count();
const Bettung_Item* Get_Bettungsansatz(int i);
void Get_Bettungsansatz_At(double t, int below, double* ks_x, double* ks_y);

// The frame's detail points as the pile sets them; the frame installs them
// (pfahl1 does not call the frame). Without them nothing is rebuilt.
struct Pfh_Detailpunkt_Hooks {
  void (*free_all)();
  void (*add)(int member, int from_end, double distance);
};
void Set_Pfh_Detailpunkt_Hooks(const Pfh_Detailpunkt_Hooks* hooks);
// Makes the level z the only detail verification point of the current
// parameters (its axis distance and z) and rebuilds the frame's detail
// points from them.
void Set_Detailpunkt(double z);
