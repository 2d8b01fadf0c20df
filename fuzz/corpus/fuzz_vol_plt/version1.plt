OziExplorer Track Point File Version 1.0
WGS84
Altitude is in Feet
Reserved 3
0,2,255,a,b,1,0,0,0
2
 47.1, 3.2,1
47.2,3.3
