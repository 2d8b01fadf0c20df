// zarvo-ui dialog input | check | radios | list | time: the shared questions.
#include "Dialogo_ui.h"

#include "app/mainwindow/Unit_form_inputdialog.h"
#include "app/mainwindow/Unit_form_messagebox_check.h"
#include "app/mainwindow/Unit_form_pregunta_radios.h"
#include "app/mainwindow/Unit_form_preguntar_hora.h"
#include "app/mainwindow/Unit_form_preguntar_lista.h"
#include "base/Idioma_zarvogps.h"

#include <cstdio>

namespace {

using zarvo_ui::Opciones_Dialogo;

// Runs each shared question dialog from command line options and prints its answer as one line.
// Each handler checks its numbers or date first, failing before any dialog is made, then fills the
// dialog from the options and prints what came back. A cancelled question is a normal result and
// still returns 0. The objects at the end tie each dialog name to its usage text, its options
// without a value and its handler.
Vector<DString> Vector_De(const std::string& lista)
{
    Vector<DString> v;
    for (const std::string& s : zarvo_ui::Lista(lista)) v.Anyadir(DString(s.c_str()));
    return v;
}

int Input(const Opciones_Dialogo& o)
{
    // Carries the initial text in and the answer out, so it must be a variable and not a
    // temporary.
    DString respuesta(o.Valor("--text").c_str());
    const Vector<DString> opciones = Vector_De(o.Valor("--options"));
    // Without --options a null pointer is passed, which keeps "no list" distinct from an empty
    // list.
    const bool ok = Pregunta_Texto(o.Valor("--prompt").c_str(), o.Valor("--title").c_str(), respuesta,
                                   o.Tiene("--options") ? &opciones : nullptr, o.Tiene("--multiline"),
                                   o.Tiene("--password"), o.Tiene("--empty"));
    if (ok)
        std::printf("ok %s\n", respuesta.c_str());
    else
        std::printf("cancel\n");
    return 0;
}

int Check(const Opciones_Dialogo& o)
{
    int estilo = 0, again = 1;
    if (!o.Entero("--style", estilo) || !o.Entero("--again", again) || again < 0 || again > 1)
        return runner::Fail("--style takes a number, --again 0 or 1");
    // Goes in as the initial state of the check and is printed again after the call, next to the
    // result.
    bool otra_vez = again == 1;
    const int r = Form_MessageBox_Check().Muestra(o.Valor("--text").c_str(), IdiomaGPS.Texto(1), estilo, otra_vez,
                                                  o.Tiene("--large"));
    std::printf("result %d again %d\n", r, otra_vez ? 1 : 0);
    return 0;
}

int Radios(const Opciones_Dialogo& o)
{
    // Starts at -1, no position in the list; the same variable takes the initial choice in and the
    // chosen one out.
    int indice = -1;
    if (!o.Entero("--index", indice)) return runner::Fail("--index takes a number");
    TForm_Pregunta_Radios form;
    if (form.Pregunta(Vector_De(o.Valor("--options")), indice, o.Valor("--title").c_str(),
                      o.Valor("--group").c_str()))
        std::printf("ok %d\n", indice);
    else
        std::printf("cancel\n");
    return 0;
}

int List(const Opciones_Dialogo& o)
{
    int indice = -1;
    if (!o.Entero("--index", indice)) return runner::Fail("--index takes a number");
    TForm_Preguntar_Lista form;
    // Unlike Radios, this prints the returned index directly, with no separate cancel line.
    std::printf("index %d\n", form.Pregunta(Vector_De(o.Valor("--items")), o.Valor("--prompt").c_str(), indice,
                                            o.Valor("--title").c_str()));
    return 0;
}

// YYYY-MM-DDTHH:MM:SS, a valid date and time of day.
bool Lee_Instante(const std::string& texto, TTempsLocal& t)
{
    int a, m, d, h, mi, s;
    char fin;
    // The final %c catches trailing text: "2024-02-10T10:00:00" converts 6 fields, while the same
    // text with a "Z" converts 7 and is refused.
    if (std::sscanf(texto.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &a, &m, &d, &h, &mi, &s, &fin) != 6) return false;
    // The month is tested before Dias_Mes is called, so that call only receives 1 to 12.
    // 2024-02-30 fails on the day, and a seconds value of 60 is refused. t is written only after
    // these tests pass.
    if (m < 1 || m > 12 || d < 1 || d > TTemps::Dias_Mes(m, a) || h > 23 || mi > 59 || s > 59) return false;
    t = TTempsLocal(a, m, d, h, mi, s);
    return true;
}

int Time(const Opciones_Dialogo& o)
{
    TTempsLocal t;
    if (!Lee_Instante(o.Valor("--at"), t)) return runner::Fail("--at takes YYYY-MM-DDTHH:MM:SS");
    TForm_Preguntar_Hora form;
    // The cast drops any fraction of a second and gives %02d the int it requires.
    if (form.Pregunta(t, o.Valor("--title").c_str()))
        std::printf("ok %04d-%02d-%02dT%02d:%02d:%02d\n", t.Anyo, t.Mes, t.Dia, t.Hora, t.Minuto, int(t.Segundos));
    else
        std::printf("cancel\n");
    return 0;
}

// The set names the options that stand alone. --options is also tested with Tiene, but it takes a
// value and so stays out of the set.
zarvo_ui::Tipo_Dialogo input("input", "--prompt P --title T [--text INITIAL] [--options A,B] [--multiline] [--password] [--empty]",
                             {"--multiline", "--password", "--empty"}, Input);
zarvo_ui::Tipo_Dialogo check("check", "--text T --style N [--again 0|1] [--large]", {"--large"}, Check);
zarvo_ui::Tipo_Dialogo radios("radios", "--options A,B,C [--index I] [--title T] [--group G]", {}, Radios);
zarvo_ui::Tipo_Dialogo list("list", "--items A,B [--index I] [--prompt P] [--title T]", {}, List);
zarvo_ui::Tipo_Dialogo time("time", "--at YYYY-MM-DDTHH:MM:SS [--title T]", {}, Time);

} // namespace
