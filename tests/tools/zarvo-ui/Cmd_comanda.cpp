// zarvo-ui cmd ID[=TEXT] [--answer TEXT]... [--select TYPE:INDEX] FILE... [--save DIR]
// [--set SECTION/KEY=VALUE]... [--shot OUT.png]: the main form offscreen opens the files, selects an
// element when asked (TYPE track, route or waypoints, INDEX in that set; chart, INDEX among the
// charts; layer, the layer of id INDEX of the first chart's vector map), runs the
// form-level command and prints per element of the document "track NAME POINTS",
// "route NAME POINTS" or "waypoints NAME COUNT"; --save writes them as GPX
// (track-N.gpx, route-N.gpx, waypoints-N.gpx). The answers go in order to the boxes
// and dialogs the command opens: a message box takes the button named (yes, no,
// cancel, ok; none left: its escape button), another dialog gets the text in its
// first line edit shown (or as the file of a file dialog) and is accepted. Each box's
// text is written to standard error as "message TEXT". --shot writes a picture of the
// window after the command.
#include "Form_ui.h"
#include "Runner.h"
#include "Vista_mapa.h"

#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/view/Visor_zarvogps.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "maps/raster/Cache_celdas_general.h"
#include "maps/vector/Capas.h"
#include "maps/vector/Mapa_vectorial_base.h"
#include "tracks/Vol_gps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace zarvo_ui {
namespace {

constexpr const char* Uso =
    "ID[=TEXT] [--answer TEXT]... [--select TYPE:INDEX] FILE... [--save DIR] [--set SECTION/KEY=VALUE]... "
    "[--shot OUT.png]";

QMessageBox::StandardButton Boton(const std::string& nombre)
{
    if (nombre == "yes") return QMessageBox::Yes;
    if (nombre == "no") return QMessageBox::No;
    if (nombre == "cancel") return QMessageBox::Cancel;
    if (nombre == "ok") return QMessageBox::Ok;
    return QMessageBox::NoButton;
}

// Answers the modal widget on top, if any, with the next answer.
void Responde(std::deque<std::string>& respuestas)
{
    QWidget* w = QApplication::activeModalWidget();
    auto* dialogo = qobject_cast<QDialog*>(w);
    if (!dialogo) return;
    const std::string respuesta = respuestas.empty() ? "" : respuestas.front();
    if (!respuestas.empty()) respuestas.pop_front();
    if (auto* caja = qobject_cast<QMessageBox*>(dialogo)) {
        std::fprintf(stderr, "message %s\n", caja->text().toUtf8().constData());
        QAbstractButton* b = caja->button(Boton(respuesta));
        if (!b) b = caja->escapeButton();
        if (b) b->click();
        else caja->reject();
        return;
    }
    std::fprintf(stderr, "dialog %s\n", dialogo->windowTitle().toUtf8().constData());
    // A dialog of its own with a button of that answer's name (the save-changes
    // dialog's "No") gets that button clicked.
    for (QAbstractButton* b : dialogo->findChildren<QAbstractButton*>())
        if (!respuesta.empty() && b->text().remove(QLatin1Char('&')).compare(QString::fromStdString(respuesta),
                                                                             Qt::CaseInsensitive) == 0) {
            b->click();
            return;
        }
    if (auto* ficheros = qobject_cast<QFileDialog*>(dialogo)) {
        if (respuesta.empty()) return dialogo->reject();
        ficheros->selectFile(QString::fromStdString(respuesta));
    } else {
        // The first line the dialog shows: an editable list's own line too.
        for (QLineEdit* linea : dialogo->findChildren<QLineEdit*>())
            if (linea->isVisibleTo(dialogo)) {
                linea->setText(QString::fromStdString(respuesta));
                break;
            }
    }
    // The shared input dialog takes its answer in its OK button's handler.
    auto* ok = dialogo->findChild<QAbstractButton*>("BotOk");
    if (ok && dialogo->objectName() == QLatin1String("TForm_InputDialog"))
        ok->click();
    else
        dialogo->accept();
}

bool Selecciona(TVisor_ZarvoGPS& v, const std::string& que, std::string& error)
{
    const size_t dos_puntos = que.find(':');
    const std::string tipo = que.substr(0, dos_puntos);
    const int n = dos_puntos == std::string::npos ? -1 : std::atoi(que.c_str() + dos_puntos + 1);
    TElementoGPS* e = nullptr;
    if (tipo == "track" && v.Vuelos.Vuelos.Existe(n)) e = &v.Vuelos.Vuelo(n);
    else if (tipo == "route" && v.Rutas.Existe(v.Rutas.Primero() + n)) e = &v.Rutas.Ruta(v.Rutas.Primero() + n);
    else if (tipo == "waypoints" && v.Balizas.Existe(v.Balizas.Primero() + n))
        e = &v.Balizas.Balizas(v.Balizas.Primero() + n);
    else if (tipo == "chart" && v.Cjto_Charts && n < v.Cjto_Charts->Num())
        e = v.Cjto_Charts->Chart(n);
    else if (tipo == "layer" && v.Cjto_Charts && v.Cjto_Charts->Num() > 0) {
        // Layer N of the first chart's vector map.
        auto* mapa = dynamic_cast<TMapaVectorialBase*>(TCapasPolilineas::Mapa_Vectorial(v.Cjto_Charts->Chart(0)));
        e = mapa ? mapa->Capas().Busca_Capa(n) : nullptr;
    }
    if (!e || n < 0) {
        error = "nothing to select as " + que;
        return false;
    }
    v.Pon_Objeto_Seleccionado(e);
    return true;
}

bool Imprime(TElementoGPS& e, const std::string& carpeta, const char* tipo, int n, int cuenta, std::string& error)
{
    std::printf("%s %s %d\n", tipo, e.fichero.Nombre_Sin_Ext().c_str(), cuenta);
    if (carpeta.empty()) return true;
    const std::string salida = carpeta + "/" + tipo + "-" + std::to_string(n) + ".gpx";
    DString texto;
    if (e.Guarda_Como(TStringNomFitx(salida.c_str()), texto, nullptr)) return true;
    error = salida + ": " + texto.Std();
    return false;
}

bool Imprime_Documento(TVisor_ZarvoGPS& v, const std::string& carpeta, std::string& error)
{
    int n = 0;
    for (int i = 0; i < v.Vuelos.Vuelos.Num(); i++)
        if (v.Vuelos.Vuelos.Existe(i) && !Imprime(v.Vuelos.Vuelo(i), carpeta, "track", ++n, v.Vuelos.Vuelo(i).Num(), error))
            return false;
    n = 0;
    for (int i = v.Rutas.Primero(); v.Rutas.Existe(i); i++)
        if (!Imprime(v.Rutas.Ruta(i), carpeta, "route", ++n, v.Rutas.Ruta(i).Num_Balizas(), error)) return false;
    n = 0;
    for (int i = v.Balizas.Primero(); i < v.Balizas.Num(); i++) {
        if (!v.Balizas.Existe(i) || v.Balizas.Balizas(i).fichero.Es_Vacia()) continue;
        TBalizas& b = v.Balizas.Balizas(i);
        if (!Imprime(b, carpeta, "waypoints", ++n, b.Num_Balizas(), error)) return false;
    }
    return true;
}

// The view settles after the command: its repaint has run and the tiles it asked
// for are read (within a bound), as a user sees them before the next step.
void Espera_Vista(TAForm_Pentaloc& form)
{
    constexpr int Espera_Maxima_Ms = 20000;
    QElapsedTimer reloj;
    reloj.start();
    do
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    while (((form.Frame_2D && form.Frame_2D->Repintado_Pedido) || Cache_General().Pendientes() > 0) &&
           reloj.elapsed() < Espera_Maxima_Ms);
}

int Comanda(const runner::Args& args)
{
    if (args.empty()) return runner::Fail(std::string("usage: cmd ") + Uso);
    const std::string& orden = args[0];
    const size_t igual = orden.find('=');
    const int id = std::atoi(orden.substr(0, igual).c_str());
    const std::string texto = igual == std::string::npos ? "" : orden.substr(igual + 1);
    std::deque<std::string> respuestas;
    std::vector<std::string> ficheros, ajustes;
    std::string seleccion, carpeta, foto;
    for (size_t i = 1; i < args.size(); i++) {
        const std::string& a = args[i];
        if (a == "--answer" || a == "--select" || a == "--save" || a == "--set" || a == "--shot") {
            if (i + 1 >= args.size()) return runner::Fail(a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--answer") respuestas.push_back(v);
            else if (a == "--select") seleccion = v;
            else if (a == "--save") carpeta = v;
            else if (a == "--shot") foto = v;
            else ajustes.push_back(v);
        } else if (a.rfind("--", 0) == 0) {
            return runner::Fail("unknown option " + a);
        } else {
            ficheros.push_back(a);
        }
    }
    if (id <= 0) return runner::Fail(std::string("usage: cmd ") + Uso);
    std::unique_ptr<runner::TCarpetaPropia> propia;
    std::string error;
    if (!Prepara_Form(propia, error)) return runner::Fail(error);
    for (const std::string& s : ajustes)
        if (!runner::Asigna_Ajuste(s, error)) return runner::Fail(error);

    TAForm_Pentaloc form;
    if (!Arranca_Form(form, ficheros, error)) return runner::Fail(error);
    TVisor_ZarvoGPS& v = *form.Visor();
    if (!seleccion.empty() && !Selecciona(v, seleccion, error)) return runner::Fail(error);

    QTimer cajas;
    QObject::connect(&cajas, &QTimer::timeout, [&respuestas] { Responde(respuestas); });
    cajas.start(20);
    form.Ejecuta_Comanda(id, texto.empty() ? nullptr : texto.c_str(), 0);
    Espera_Vista(form);
    // The window as the command left it.
    if (!foto.empty()) {
        for (int i = 0; i < 20; i++) QApplication::processEvents();
        if (!form.grab().save(QString::fromStdString(foto), "PNG")) return runner::Fail("cannot write " + foto);
    }
    const bool ok = Imprime_Documento(v, carpeta, error);
    // The run saves nothing of what it changed: the close's questions are answered No.
    respuestas.assign(16, "no");
    form.close();
    cajas.stop();
    return ok ? 0 : runner::Fail(error);
}

const runner::Runner_Command cmd("cmd", Uso, Comanda);

} // namespace
} // namespace zarvo_ui
