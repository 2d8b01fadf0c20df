#pragma once
// Heading and angle helpers: headings run clockwise from north, mathematical angles
// counter-clockwise from the x axis; all in radians.

// pi/2 - angle: a heading as a mathematical angle, and back.
double Rumbo_a_AnguloMat(double angulo);
// a - b brought into [-pi, pi].
double Dif_Angulos(double a, double b);
// The angle brought into [0, 2 pi].
double Normaliza_Angulo_2PI(double angulo);
