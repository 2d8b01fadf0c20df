#pragma once
// The viewer of associated pictures as the main form reaches it: the view's request
// to show the picture attached to an element (or a given picture file) goes to it
// when the default player does not take it. The photo forms install it at start.

#include <functional>

class QWidget;
class TElementoGPS;

using TMuestraAsociado = std::function<void(QWidget* principal, TElementoGPS* elemento, const char* fichero)>;

// Installs the viewer (empty: none).
void Instala_Visor_Asociados(TMuestraAsociado muestra);
// Shows through the installed viewer; false when none is installed.
bool Muestra_Imagen_Asociada(QWidget* principal, TElementoGPS* elemento, const char* fichero);

// The photos wizard for a track and a photo group (command 2303).
using TWizardFotos = std::function<void(QWidget* principal, TElementoGPS* track, TElementoGPS* grupo)>;
void Instala_Wizard_Fotos(TWizardFotos wizard);
