#pragma once
// The forms that can be made by class name ("TForm_Dialog_Coords", ...): each
// form's source file registers its class name and factory with a static
// TRegistro_Form. Runners make the forms through Crea_Form to show and drive
// them; a library of forms is linked whole into such a runner so that its
// registrations are kept.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace ui {

// What the runner gives the form it makes: the position (lon, lat in degrees;
// tiene_pos false when none was given) and the files to open, in order.
struct TContexto_Form {
    bool tiene_pos = false;
    double lon = 0, lat = 0;
    std::vector<std::string> abiertos;
    // The data element a form shows, by its child indexes from the document root
    // ("2/0/5"), and the form's own options ("--type 5" gives type → "5", a flag
    // "--any" gives any → "").
    std::string elemento;
    std::map<std::string, std::string> opciones;
    // A second element (--element2 PATH), a point index (--point N, -1: none), a
    // file the edited element is saved to afterwards (--save PATH) and whether a
    // table prints its header and rows (--print-rows).
    std::string elemento2;
    int punto = -1;
    std::string guardar;
    bool imprime_filas = false;
};

// A form made by its factory. The widget is owned by this object (deleted with
// it unless it has a parent); Respuesta gives the lines that tell the form's
// answer after it closed (e.g. "position: LON LAT"), none by default.
class TForm_Creado {
public:
    explicit TForm_Creado(QWidget* widget) : widget_(widget) {}
    virtual ~TForm_Creado();
    TForm_Creado(const TForm_Creado&) = delete;
    TForm_Creado& operator=(const TForm_Creado&) = delete;

    QWidget* Widget() const { return widget_; }
    virtual std::vector<std::string> Respuesta() const { return {}; }
    // True when the form shows the context's element: the runner then takes the
    // element path as the form's, not as a path of child widgets.
    virtual bool Muestra_Elemento() const { return false; }
    // A form's own action VERB:ARG: -1 when it has no such verb, 0 failed (with the
    // error), 1 done.
    virtual int Accion(const std::string& verbo, const std::string& arg, std::string& error)
    {
        (void)verbo;
        (void)arg;
        (void)error;
        return -1;
    }

private:
    QWidget* widget_;
};

// Makes the form; null with the error when it cannot be made from the context.
using TFabrica_Form = std::function<std::unique_ptr<TForm_Creado>(const TContexto_Form& contexto, std::string& error)>;

// The registration: a static object of the form's source file.
struct TRegistro_Form {
    TRegistro_Form(const char* clase, TFabrica_Form fabrica);
};

// The registered class names, sorted.
std::vector<std::string> Nombres_Forms();

// Makes the form of that class; null with the error when the class is not
// registered or the factory failed.
std::unique_ptr<TForm_Creado> Crea_Form(const std::string& clase, const TContexto_Form& contexto, std::string& error);

} // namespace ui
