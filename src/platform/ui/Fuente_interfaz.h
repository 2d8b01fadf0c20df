#pragma once
// The interface font of forms and the growing of a form to fit a control.

class QString;
class QWidget;

namespace ui {

// The face and character height in pixels that forms take when they name none
// (an empty face: the desktop's font).
void Pon_Fuente_Interfaz(const char* cara, int alto_px);

// The installed family that fontconfig chooses for the face (a metric-compatible
// substitute when the face itself is missing); the face itself when fontconfig
// offers nothing.
QString Familia_Instalada(const char* cara);

// Gives the form and its controls the face (null: the interface font) at the
// character height in pixels (0 or less: the face's usual height).
void Ajusta_Fuentes_Form(QWidget* form, const char* cara = nullptr, int alto_px = 0);

// Grows the form so that the control, with the margins below and to its right,
// fits in it; never shrinks it.
void Ajusta_Form_a_Control(QWidget* form, const QWidget* control, int margen_abajo, int margen_derecha);

} // namespace ui
