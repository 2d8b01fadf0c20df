#pragma once
// Prototype mode: a program-wide flag, off unless a start-up option switches it on.
// It shows developer aids such as the paint timing of the map view.

bool Modo_Prototipo();
void Pon_Modo_Prototipo(bool activo);
