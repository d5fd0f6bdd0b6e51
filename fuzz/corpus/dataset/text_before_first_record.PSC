Kopfzeile ohne Satz
##### STBEM_DATA
~~~~~ alt
~~~~~ 1678003600
 1.0 1

##### PFAHL_LAST
~~~~~ nur zwei Zeilen
