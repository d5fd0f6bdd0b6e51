// Objects a verification can be restricted to, per object kind, and the
// check of a stored selection against them. Nothing in this program
// registers objects, so the tables stay empty.
//
//   Pruefe_Objektliste    a selection list checked against the objects
#pragma once

// A selection list is an owned array (new[]): the count n, then n numbers.
// Keeps the numbers of the list that are objects of the kind, in the order
// of the kind's objects; frees the list. NULL when none is left.
int* Pruefe_Objektliste(int* liste, int kind);
