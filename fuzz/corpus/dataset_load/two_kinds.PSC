##### PFAHL_LAST
~~~~~ Lastschema 1
~~~~~ 1678003500
 1.500000e+000  2

##### STBEM_DATA
~~~~~ Beton C30
~~~~~ 1678003600
 3.000000e+001  7

##### PFAHL_LAST
~~~~~ Lastschema 2
~~~~~ 1678003700
 2.500000e+000  3
##### Anmerkung ohne Kopf
 zweite Zeile

##### STBEM_DATA
~~~~~ Beton C25
~~~~~ 1678003800
 2.500000e+001  4

