// The number helpers of the string-helper module: bit flags kept in an int
// (option words, state words of the dialogs) and angles in degrees brought
// into one turn. Pure functions apart from the flags changed in place.
//
//   Test_Bit, Set_Bit, Clear_Bit, Put_Bit   one bit of an int, bit numbers mod 32
//   Normalize_Degrees_360                    angle in [0, 360)
//   Normalize_Degrees_180                    angle in [-180, 180)
//   Exchange_Doubles                         swaps two doubles
#pragma once

// 1 when bit (taken modulo 32) is set in flags, else 0.
int Test_Bit(int flags, unsigned bit);
// Sets bit (modulo 32) in *flags; returns 1.
int Set_Bit(int* flags, unsigned bit);
// Clears bit (modulo 32) in *flags; returns 1.
int Clear_Bit(int* flags, unsigned bit);
// Sets bit (modulo 32) in *flags when on is non-zero, else clears it; returns
// the new flags.
int Put_Bit(int on, int* flags, unsigned bit);

// angle brought into [0, 360).
double Normalize_Degrees_360(double angle);
// angle brought into [-180, 180).
double Normalize_Degrees_180(double angle);

// Exchanges *a and *b.
void Exchange_Doubles(double* a, double* b);
