// Hand-over of the beam model to the continuous-beam solver: one routine per
// section, load and spring of the model, each taking it in the model's terms
// (axis positions in metres, the eleven components of a calculation load, a
// relative position inside a section) and turning it into the record that
// the solver and the element library work on — a Grb_Load for every load,
// a Grb_Spring for every spring and bedding item — before calling the
// solver's definition.
//
// Records are sized from the engine dimension n at build time, so the engine
// set-up (Grb_Init) comes first. The solver's entries share a record through
// its reference count; the element library attaches its own work copy (same
// kind and size) to every entry. A record that no solver entry took is
// freed again at once.
//
// Positions are compared on the solver's grid step eps: distributed items
// shorter than 3 eps are not handed over, two positions within eps coincide.
//
// Records:  Grb_Load, Grb_Spring, Grb_New_Load, Grb_New_Spring,
//           Grb_Unref_Load, Grb_Unref_Spring
// Sections: Grb_Define_Section
// Loads:    Grb_Define_Einzellast, Grb_Define_Stuev, Grb_Define_Sprung,
//           Grb_Define_Trapezlast, Grb_Define_Eigengewicht,
//           Grb_Define_Temperatur, Grb_Define_Streckenlast
// Springs:  Grb_Define_Section_Springs, Grb_Define_Bettung,
//           Grb_Define_Punktfeder, Grb_Define_Kopplungsfeder
#pragma once

struct BeamMember;
struct Bettung_Item;
struct Kopplungsfeder_Item;
struct Punktfeder_Item;

// Load kinds.
inline constexpr int kGrbLoadSingle = 1;       // force or moment at a point
inline constexpr int kGrbLoadLinear = 2;       // distributed, linear from start to end
inline constexpr int kGrbLoadTemperature = 3;  // uniform part and gradients
inline constexpr int kGrbLoadStuev = 4;        // imposed support displacement
inline constexpr int kGrbLoadJump = 5;         // imposed jump at a point
inline constexpr int kGrbLoadPredeformation = 6;
inline constexpr int kGrbLoadSelfWeight = 10;  // weights per volume

// The solver's load record; the 2n + 6 doubles its pointers lead into follow
// the head in the same block. Values are in engine positions.
struct Grb_Load {
  int state;        // work copies: 0 to be prepared, 1 prepared
  int kind;
  int references;   // solver entries using the record
  double* start;    // n values at the start
  double* end;      // n values at the end
  double* start_offset;  // (x, y, z) of the point of application at the start
  double* end_offset;
  double start_extra, end_extra;  // work copies: warping ordinates of the point
};

// Spring kinds.
inline constexpr int kGrbSpringInside = 1;       // point spring inside a section
inline constexpr int kGrbSpringAtEnd = 2;        // point spring at a section's end
inline constexpr int kGrbSpringDistributed = 3;  // bedding

inline constexpr int kGrbSpringTransformKey = 40;
inline constexpr int kGrbSpringGeometry = 15;
inline constexpr int kGrbSpringGroupWords = 18;  // a bedding's two point groups

// The solver's spring record; its 14 n^2 + 2n doubles and the transform key
// follow the head. What a re-preparation and the assembly read comes first,
// so that they touch few cache lines of it.
struct Grb_Spring {
  int state;        // 0 new, 1 prepared, 2 to be prepared again
  int kind;
  int references;
  int integrated;   // work copies: element_stiffness holds the current preparation
  void* item;       // Punktfeder_Item, Bettung_Item or Kopplungsfeder_Item
  double* start_values;       // n stiffness values at the start
  double* end_values;         // n at the end
  double* start_matrix;       // n x n transformed stiffness at the start
  double* end_matrix;         // n x n at the end
  double* element_stiffness;  // 2n x 2n: integrated over the interval
  double* point_transform;    // 2n x 2n: spring transform (point springs: n x n)
  double* third;              // 2n x 2n
  // Work copies: what point_transform was built from. A new preparation
  // with the same geometry (the bedding adaptation changes values only)
  // keeps the transform.
  int transform_valid;
  // Beddings: the element set-up count, layout generation and bedding
  // geometry (end points, directions, fractions) the key was recorded with;
  // a re-preparation that finds them unchanged keeps the transform unbuilt.
  int geometry_valid;
  int geometry_layout;
  unsigned geometry_setups;
  double geometry[kGrbSpringGeometry];
  // Work copies: point_transform's blocks for the two ends are identity
  // matrices (a bedding on the axis, not turned).
  int transform_identity;
  // Beddings: what the last preparation read (item, its type and both point
  // groups, the interval, its fractions, the member, the element set-up
  // count and the layout generation); a preparation that finds them all
  // unchanged keeps what that one formed.
  int inputs_valid;
  int inputs_type;
  int inputs_layout;
  unsigned inputs_setups;
  const void* inputs_item;
  const void* inputs_interval;
  const void* inputs_member;
  double inputs_ra, inputs_re;
  unsigned long long inputs_groups[kGrbSpringGroupWords];
  double* transform_key;      // kGrbSpringTransformKey values
};

// A zeroed record of the kind for the current n (state 0, no references).
// Out of memory ends the process.
Grb_Load* Grb_New_Load(int kind);
Grb_Spring* Grb_New_Spring(int kind, void* item);
// Lower the reference count and free the record at 0 or below; null is
// ignored.
void Grb_Unref_Load(Grb_Load* load);
void Grb_Unref_Spring(Grb_Spring* spring);

// The section from xa to xe gets the member; the solver's result.
int Grb_Define_Section(double xa, double xe, BeamMember* member);

// Point loads: values[11] by component, offset[3] or null (zeros). The
// solver's result; 0 when nothing was handed over.
int Grb_Define_Einzellast(void* loadcase, double x, int side, const double* values,
                          const double* offset);
int Grb_Define_Stuev(void* loadcase, double x, const double* values, const double* offset);
int Grb_Define_Sprung(void* loadcase, double x, int side, const double* values,
                      const double* offset);
// Distributed loads, only when |xe - xa| > 3 eps (else 0, nothing built).
int Grb_Define_Trapezlast(void* loadcase, double xa, double xe, const double* start_values,
                          const double* start_offset, const double* end_values,
                          const double* end_offset);
int Grb_Define_Eigengewicht(void* loadcase, double xa, double xe, const double* values);
int Grb_Define_Temperatur(void* loadcase, double xa, double xe, const double* start_values,
                          const double* end_values);
int Grb_Define_Streckenlast(void* loadcase, double xa, double xe, const double* start_values,
                            const double* start_offset, const double* end_values,
                            const double* end_offset);

// Every bedding, point spring and coupling spring of the member's
// attachment for the section from xa to xe. Returns the number of springs
// the solver took.
int Grb_Define_Section_Springs(double xa, double xe, BeamMember* member);
// One item of a section from xa to xe. The solver's result; 0 when nothing
// was handed over.
int Grb_Define_Bettung(Bettung_Item* item, double xa, double xe);
int Grb_Define_Punktfeder(Punktfeder_Item* item, double xa, double xe);
int Grb_Define_Kopplungsfeder(Kopplungsfeder_Item* item, double xa, double xe);
