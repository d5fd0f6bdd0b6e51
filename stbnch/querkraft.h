// Shear and torsion design of one reinforced-concrete section at one design
// point and load combination: stirrups, torsion reinforcement, the shear
// between web and flanges and at construction joints, to DIN 1045-1 (both
// editions), DIN-Fb 102, EN 1992-1-1 (recommended or German annex rules),
// EN 1992-2, ÖNORM B 4700 and DIN 1045 (1988). The section engines and the
// fatigue check fill one Nachweis_Eingabe, call Calc_Querkraftbemessung and
// read the results and the returned status bits back.
//
// Units of the record: cm, cm², cm²/m, kN, kNm, N/mm². A result left at -1
// was not computed.
//
//   Nachweis_Eingabe, Clear_Nachweis_Eingabe     the record and its defaults
//   Calc_Querkraftbemessung                      the design (status bits)
//   Check_Hauptdruckspannung                     principal compression of the uncracked section
//   Calc_VRds_Bewehrung                          resistance of given stirrups or joint bars
//   Calc_Schubbemessung_DIN1045, Get_Torsionsbeiwerte_Rechteck   DIN 1045 (1988)
//   Calc_Rho_w_min, Calc_Buegel_Stuetze, Calc_VRd_ct, Calc_VRd_ct_unbewehrt,
//   Get_Hauptspannungen                          auxiliary routines
#pragma once

struct Stbmat;
struct EC2_Params;

// Status bits of the design.
inline constexpr int kSchubUngueltig = 0x1;             // no valid design
inline constexpr int kSchubMindestbewehrung = 0x2;      // the minimum governs
inline constexpr int kSchubLaengszug = 0x4;             // axial tension: flattest strut limited
inline constexpr int kSchubUeberschritten = 0x8;        // shear capacity exceeded
inline constexpr int kSchubTorsionVernachlaessigt = 0x10;
inline constexpr int kSchubTorsionUnmoeglich = 0x20;
inline constexpr int kSchubInteraktion = 0x40;
inline constexpr int kSchubGurt = 0x80;
inline constexpr int kSchubRhoErhoeht = 0x100;
inline constexpr int kSchubSteilereStrebe = 0x200;
inline constexpr int kSchubPlatteOhneMindest = 0x400;
inline constexpr int kSchubOhneBuegel = 0x800;
inline constexpr int kSchubFugeAlteAusgabe = 0x1000;
inline constexpr int kSchubNullinieInnen = 0x2000;
inline constexpr int kSchubTorsionUngerissen = 0x4000;
inline constexpr int kSchubUngerissen = 0x8000;
inline constexpr int kSchubVmin = 0x10000;
inline constexpr int kSchubStrebeAngepasst = 0x20000;
inline constexpr int kSchubFugeVRdmax = 0x40000;
inline constexpr int kSchubFugeZugNull = 0x80000;

struct Nachweis_Eingabe {
  int querschnittstyp;  // 0 rectangle, 1 T, 2 I, 3 circle/ring, 4 box or trapezoid
  double b;             // web width (box: both webs)
  double b_gurt_1;      // first flange; box/trapezoid: second width
  double b_gurt_2;
  double h;
  double h_gurt_1;  // circle: outer radius R; T/I: first (top) flange thickness
  double h_gurt_2;  // circle: inner radius; I: second flange thickness
  double xi;        // x/d of the bending design, 0 none
  double z_faktor;  // z/d, below 0.001 0.9
  double d;
  double abmessung_5;  // gross area (only tested for > 0)
  double abmessung_6;  // second moment of area (only tested for > 0)
  double lage_schwerpunkt;
  double d2, d1;
  double t_wand[4];  // box: web 1, web 2, top slab, bottom slab
  double c_v;        // cover of the longitudinal bars (limit of z), 0 none
  double gurtanteil_1, gurtanteil_2;  // share of the chord force in the outstands; negative default
  double alpha;                       // inclination of the stirrups, degree
  double sigma_buegel;                // ÖNORM: stirrup stress of the strut limits
  double as_druck;                    // ÖNORM: compression reinforcement
  double n_ed;                        // tension positive
  double m_ed;
  double asl;  // longitudinal tension bars; DIN 1045 (1988): load factor in, z out
  double v_ed;
  double v_ed_z;  // rectangles: shear in the second direction
  double v_ed_red;
  double t_ed;
  double delta_x, delta_m;  // flange shear: length (m) and moment change (kNm)
  double asw_vorh;          // provided stirrups, 0 none
  Stbmat* material;
  int bauteilart;  // 0 beam, 1 slab, 2 slab with its own minimum rule
  int buegelstahl;
  int mindestbuegel;
  int zustand1_pruefen;
  int verfahren;  // negative: principal-stress check only
  int bezug_d;
  int vmin_ansetzen;
  int fuge;
  int rauigkeit;  // joint surface: 0 indented, 1 rough, 2 smooth, 3 very smooth
  int fuge_dynamisch;
  int ohne_querkraftbemessung;
  int theta_vereinfacht;
  double theta_vorgabe;
  double theta_fuge, beta_fuge, n_fuge, b_fuge;
  double k_kreis;
  double faktor_druckspannung;
  // Results.
  double asw[3];    // web; flanges 1 and 2
  double asw_t[3];  // torsion stirrups per wall
  double asl_t[3];  // torsion longitudinal bars
  double v_rd_ct[3];  // V_Rd,ct; flange strut capacities
  double rho_l[3];    // ρl in %; flange cot θ
  double delta_ftd;
  double v_rd_max;
  double theta;
  double z;
  double asw_min;
  double asw_rechnerisch;
  double v_ed_wand[3];
  double t_rd_max;
  double ausnutzung_vt[3];
  double t_eff;  // in: wall thickness (0 computed); out: used
  double z_kern;
  double fctd;
  int bereich[3];
  // Construction joint.
  double v_edi;
  double v_rdi_c;
  double theta_fuge_erg;
  double as_fuge;
  double v_rdi_max;
  double z_fuge;
  int bereich_fuge;
};

// Zeroes the record and sets the defaults (alpha 90, sigma_buegel 300,
// beta_fuge 1, k_kreis 1, faktor_druckspannung 1, vmin_ansetzen 1,
// rauigkeit 2). Returns the record.
Nachweis_Eingabe* Clear_Nachweis_Eingabe(Nachweis_Eingabe* e);

// modus 0 DIN 1045 (1988), any other the newer codes. Returns the OR of the
// status bits, 0 for a design without remarks; 0x1 (0x9, 0x21, 0x69) for
// invalid input with nothing computed, 0x29 for a steel that cannot be
// stirrups.
int Calc_Querkraftbemessung(int modus, Nachweis_Eingabe* e);
// The limit of plain concrete after a design of `e` from the input
// `eingabe`: without stirrups a shear force above V_Rd,ct fails as beyond
// the capacity (0x9, else 0). When the design stopped before V_Rd,ct
// (struts exceeded), V_Rd,ct is found without the shear force so that the
// failure names it.
int Check_Querkraft_Unbewehrt(const Nachweis_Eingabe& eingabe, Nachweis_Eingabe& e);
// The principal compression of the uncracked section against its limit:
// 0 held, 9 exceeded (v_rd_max the limit, delta_ftd the stress).
int Check_Hauptdruckspannung(Nachweis_Eingabe* e);
// Resistance of a reinforcement a (cm²/m) after a design: modus 0 V_Rd,s of
// stirrups (kN), else of bars crossing the joint (N/mm). -1 for the old
// codes, ÖNORM and unknown steels; 0 for a = 0.
double Calc_VRds_Bewehrung(Nachweis_Eingabe* e, double a, int modus);

// The design of DIN 1045 (1988), reached through Calc_Querkraftbemessung(0).
int Calc_Schubbemessung_DIN1045(Nachweis_Eingabe* e);
// Torsion constants of a rectangle, b the smaller and h the larger side.
void Get_Torsionsbeiwerte_Rechteck(double b, double h, double* w_t, double* i_t);

// Minimum ratio of shear reinforcement for the material norm index (0 DIN
// 1045 (1988), 3 ÖNORM, 4 and 21 EN 1992, others DIN 1045-1).
double Calc_Rho_w_min(int norm, double fck, double fctm, double fy, const EC2_Params* params);
// Minimum ties of a column (cm²/m).
double Calc_Buegel_Stuetze(double ds_l, int buendel, double b, double h, int querschnittstyp,
                           double abstand);
// V_Rd,ct of a cracked section (d, b_w mm, a_sl mm², sigma_cp N/mm²), in
// N·faktor/1000; flags gets 0x10000 when v_min governs (may be null).
double Calc_VRd_ct(const Stbmat* material, int vmin_ansetzen, double d, double b_w, double a_sl,
                   double sigma_cp, double faktor, int* flags);
// V_Rd,ct of a section without longitudinal bars into v_rd_ct: 0, 0x2000
// (compression zone used) or 9.
int Calc_VRd_ct_unbewehrt(Nachweis_Eingabe* e);
// Principal stresses of the uncracked section: largest σ1, the largest sum
// S, τmax and smallest σ2. 0 computed, 1 for the box.
int Get_Hauptspannungen(int typ, double h, double b, double h_f, double b_f, double h_f2,
                        double b_f2, double n, double m, double v, double* sigma1, double* s,
                        double* tau_max, double* sigma2);
