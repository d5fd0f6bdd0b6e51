// The record of one national annex: its flag picture, where it came from,
// its variant and name, and one parameter set per Eurocode part. The active
// annex is one such record for the whole process (nadactive.h hands out
// pointers into it); the file loader and the conversion of old definitions
// fill others.
//
//   NadRecord              the record
//   Init_NAD_Record_Sets   every set but the EN 1991 tables to its defaults
#pragma once

#include "nad/nadec0.h"
#include "nad/nadec1.h"
#include "nad/nadec2.h"
#include "nad/nadec3.h"
#include "nad/nadec5.h"
#include "nad/nadec6.h"
#include "nad/nadec9.h"

// Room for an annex name: longer names are cut.
inline constexpr int kNadNameMax = 27;

struct NadRecord {
  int flag = -1;     // flag picture; negative: the record was never filled
  int user = -1;     // 1 loaded from a user annex file, else 0
  int variant = -1;  // from the file's header; every set receives it
  char name[kNadNameMax + 1] = {};
  EC0_Params ec0{};
  EC1_Tables ec1;
  EC2_Params ec2{};
  EC3_Params ec3{};
  EC5_Params ec5{};
  EC6_Params ec6{};
  EC9_Params ec9{};
};

// Sets the EN 1990, 1992, 1993, 1995, 1996 and 1999 sets to their defaults
// (the recommended values); the EN 1991 tables stay as they are.
void Init_NAD_Record_Sets(NadRecord* record);
