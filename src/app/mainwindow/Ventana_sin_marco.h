#pragma once
// What the frameless picture windows (splash, about box) share: dragging the window
// by its picture, link labels opened with the desktop, and the file that turns
// their blended look off.

#include <QObject>
#include <QPoint>

#include <functional>

class QLabel;
class QString;
class QWidget;

// An underlined label with the hand cursor, blue unless a colour (a style-sheet
// colour) is given for a dark background; a click runs the action.
QLabel* Crea_Enlace(QWidget* padre, std::function<void()> accion, const char* color = "blue");
// Opens the address with the desktop; a failure goes to the trace log.
void Abre_Enlace(const QString& direccion);
// True when "noblend.dat" in the program folder turns the blended look off.
bool Blend_Desactivado();

// Moves a frameless window while the mouse drags one of its controls (the picture
// that stands for its caption); other controls keep their own clicks.
class TArrastreVentana : public QObject {
public:
    // The window moves with drags that start on the handle; both are not owned.
    TArrastreVentana(QWidget* ventana, QWidget* asa);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* ventana_;
    QPoint desde_;
    bool arrastrando_ = false;
};
