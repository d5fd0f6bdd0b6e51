/*
 * Holds the defaults, copying and file storage of two option records, and derives from the
 * compaction record the pressures and depth a calculation uses. Writing puts out a record comment
 * and a version, then the fields one by one, then closes the structure. Reading opens the
 * structure with the same version and takes the fields in the same order, so writer and reader
 * must change together.
 */
#include "geotech/erddruck_optionen.h"

#include "itools/rounding.h"
#include "itools/typdata.h"

namespace {

constexpr double kOptionenVersion = 1.0;

// Taking the value by copy gives the field writer an address it can use, even for members of a
// const record.
int Optionen_W_I(int v) { return Write_Typed_Field(&v, 'i'); }
int Optionen_W_D(double v) { return Write_Typed_Field(&v, 'd'); }

}  // namespace

Verdichtung_Optionen* Init_Verdichtung_Optionen(Verdichtung_Optionen* r) {
  *r = Verdichtung_Optionen{0, 1.0, 1, 25.0, 2.0, 40.0};
  return r;
}

void Copy_Verdichtung_Optionen(Verdichtung_Optionen* d, const Verdichtung_Optionen* s) { *d = *s; }

int Free_Verdichtung_Optionen(Verdichtung_Optionen*) { return 0; }

int Write_Verdichtung_Optionen(const Verdichtung_Optionen* r) {
  // The chain stops at the first call that reports failure, and the function then returns 1
  // without closing the structure.
  if (Write_Record_Comment("ERDDR_VERDICHTUNG") || Write_Structure_Version(kOptionenVersion)) return 1;
  if (Optionen_W_I(r->Art) || Optionen_W_D(r->Verdichtungsklasse) || Optionen_W_I(r->Beiwert_Verfahren) ||
      Optionen_W_D(r->e_Verdichtung_aktiv) || Optionen_W_D(r->Tiefe_Verdichtung) ||
      Optionen_W_D(r->e_Verdichtung_Ruhe))
    return 1;
  return End_Write_Structure();
}

int Read_Verdichtung_Optionen(Verdichtung_Optionen* r) {
  if (Begin_Read_Structure(kOptionenVersion) != 0) {
    // The structure is closed on every way out of the reader, including a failed opening.
    End_Read_Structure();
    return 1;
  }
  // A failed field returns at once; the fields before it keep their values.
  const int art = Read_Plain_Int_Field();
  r->Art = art;
  if (Read_Typed_Field(&r->Verdichtungsklasse, 'd', kOptionenVersion, 0) ||
      Read_Typed_Field(&r->Beiwert_Verfahren, 'i', kOptionenVersion, 0) ||
      Read_Typed_Field(&r->e_Verdichtung_aktiv, 'd', kOptionenVersion, 0) ||
      Read_Typed_Field(&r->Tiefe_Verdichtung, 'd', kOptionenVersion, 0) ||
      Read_Typed_Field(&r->e_Verdichtung_Ruhe, 'd', kOptionenVersion, 0)) {
    End_Read_Structure();
    return 1;
  }
  End_Read_Structure();
  return 0;
}

Umlagerung_Optionen* Init_Umlagerung_Optionen(Umlagerung_Optionen* r) {
  *r = Umlagerung_Optionen{0, 0.5};
  return r;
}

void Copy_Umlagerung_Optionen(Umlagerung_Optionen* d, const Umlagerung_Optionen* s) { *d = *s; }

int Free_Umlagerung_Optionen(Umlagerung_Optionen*) { return 0; }

int Write_Umlagerung_Optionen(const Umlagerung_Optionen* r) {
  if (Write_Record_Comment("ERDDR_UMLAGERUNG") || Write_Structure_Version(kOptionenVersion)) return 1;
  if (Optionen_W_I(r->Art) || Optionen_W_D(r->Faktor)) return 1;
  return End_Write_Structure();
}

int Read_Umlagerung_Optionen(Umlagerung_Optionen* r) {
  if (Begin_Read_Structure(kOptionenVersion) != 0) {
    End_Read_Structure();
    return 1;
  }
  r->Art = Read_Plain_Int_Field();
  if (Read_Typed_Field(&r->Faktor, 'd', kOptionenVersion, 0)) {
    End_Read_Structure();
    return 1;
  }
  End_Read_Structure();
  return 0;
}

void Get_Verdichtung_Werte(double lambda, const Verdichtung_Optionen* o, double* e_aktiv, double* tiefe,
                           double* e_ruhe) {
  double a, t, r;
  if (o->Art == 0) {
    a = 25.0;
    t = 2.0;
    // Each class above 1 lowers the value by 10: class 2 gives 40 - 10 · (2 - 1) = 30.
    r = 40.0 - 10.0 * (o->Verdichtungsklasse - 1.0);
  } else if (o->Art == 2) {
    a = o->e_Verdichtung_aktiv;
    t = o->Tiefe_Verdichtung;
    r = o->e_Verdichtung_Ruhe;
  } else {
    a = 15.0;
    t = 2.0;
    r = 15.0;
  }
  // Comparing at two decimals absorbs small deviations in lambda: 0.996 still counts as 1, and
  // 0.254 still counts as 0.25. Strictly between the two limits all three values stay in force.
  if (Round_Value(lambda - 1.0, 2) == 0.0) {
    r = -1.0;
  } else if (Round_Value(lambda - 0.25, 2) <= 0.0) {
    a = -1.0;
    t = -1.0;
  }
  // Each output pointer may be null if the caller doesn't need that value.
  if (e_aktiv) *e_aktiv = a;
  if (tiefe) *tiefe = t;
  if (e_ruhe) *e_ruhe = r;
}
