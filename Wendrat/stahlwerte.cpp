/*
 * Looks up f_u for a steel or aluminium grade; a negative steel grade selects the caller's fuk.
 */
#include "Wendrat/verbindung_intern.h"
#include "tarvextr/profiles/alguete.h"
#include "tarvextr/profiles/stguete.h"

namespace vm_intern {

double Stahl_fu(int stahlguete, double fuk) {
  return stahlguete < 0 ? fuk : Get_Stahlguete_Record(stahlguete)->fu;
}

double Alu_fu(int aluguete) { return Get_Aluguete_Fu(aluguete); }

}  // namespace vm_intern
