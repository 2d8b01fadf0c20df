#include "exchange/forms/Intercambio_forms.h"

#include "app/mainwindow/Unit_form_inputdialog.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_intercambio.h"
#include "base/Ficheros_sistema.h"
#include "base/Idioma_zarvogps.h"
#include "data/Elemento_gps.h"
#include "exchange/Nombre_archivo.h"
#include "exchange/forms/Unit_zarvo_open_dialog.h"
#include "platform/ui/Caja_mensaje.h"

#include <QApplication>
#include <QStringList>

#include <filesystem>
#include <memory>

namespace {

constexpr int Linea_Pregunta_URL = 111;
constexpr int Linea_Titulo = 1;

QFileDialog::FileMode Modo_Fichero(int modo)
{
    if (modo == Abrir_Varios) return QFileDialog::ExistingFiles;
    if (modo == Guardar || modo == Guardar_Aviso) return QFileDialog::AnyFile;
    return QFileDialog::ExistingFile;
}

// The dialog's name filters, the entry selected, the folder, the name field and the title.
QStringList Prepara_Qt(QFileDialog& dialogo, const TDialogoPreparado& d, int modo)
{
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(d.guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo.setFileMode(Modo_Fichero(modo));
    dialogo.setOption(QFileDialog::DontConfirmOverwrite, modo != Guardar_Aviso);
    dialogo.setWindowTitle(QString::fromUtf8(d.titulo.c_str()));
    QStringList filtros;
    for (const std::string& f : Filtros_Qt(d.filtro)) filtros << QString::fromStdString(f);
    dialogo.setNameFilters(filtros);
    if (d.indice >= 1 && d.indice <= filtros.size()) dialogo.selectNameFilter(filtros[d.indice - 1]);
    dialogo.setDirectory(QString::fromUtf8(d.carpeta.c_str()));
    dialogo.selectFile(QString::fromUtf8(d.nombre.c_str()));
    return filtros;
}

class TIntercambioForms final : public TServicioIntercambio {
public:
    bool Pregunta_Nombre_Archivo(int tipo, DString& nombre, int modo, const char* titulo, Vector<DString>* lista,
                                 TPintorMiniatura* pintor, bool* zoom) override
    {
        TStringNomFitx fichero(nombre);
        const bool elegido =
            Pregunta_Nombre_Archivo_Dialogo(tipo, fichero, modo, titulo, lista, nullptr, nullptr, pintor, zoom);
        nombre = fichero;
        return elegido;
    }
    // Save As asks in the dialog of the element's kind, warning before it
    // overwrites a file.
    bool Pregunta_Nombre_Guardar(TElementoGPS& elemento, int formato, TStringNomFitx& nombre) override
    {
        nombre = elemento.Retorna_Nombre_Guardar();
        const int tipo = formato >= 0 ? formato : Tipo_Dialogo_Elemento(elemento);
        return Pregunta_Nombre_Archivo_Dialogo(tipo, nombre, Guardar_Aviso, Titulo_Guardar(elemento));
    }

private:
    static const char* Titulo_Guardar(TElementoGPS& elemento)
    {
        switch (elemento.Tipo()) {
        case Tipo_Track: return IdiomaVuelos.Texto(8);
        case Tipo_Ruta: return IdiomaRutas.Texto(30);
        case Tipo_Balizas: return IdiomaMenu.Texto(16);
        default: return "";
        }
    }
};

TIntercambioForms intercambio;

} // namespace

bool Pregunta_Nombre_Archivo_Dialogo(int tipo, TStringNomFitx& nombre, int modo, const char* titulo,
                                     Vector<DString>* lista, const char* carpeta, int* codigo,
                                     TPintorMiniatura* pintor, bool* opcion)
{
    TDialogoPreparado d;
    if (!Prepara_Dialogo(tipo, modo, nombre, titulo, carpeta, codigo, d)) {
        ui::Caja_Mensaje("", "Unknown extension ", 0);
        return false;
    }
    if (d.guardar || (ConfigGPS && !ConfigGPS->Preview_Open)) pintor = nullptr;
    std::unique_ptr<QFileDialog> dialogo;
    TConfigRecent* recientes = nullptr;
    DString direccion, comodin;
    int todos = TZarvoOpenDialog::Todos_No;
    if (!d.guardar && Usa_Dialogo_Propio(tipo, pintor)) {
        auto propio = std::make_unique<TZarvoOpenDialog>(QApplication::activeWindow());
        recientes = Lista_Reciente_Dialogo(tipo);
        propio->Lista_Recientes = recientes;
        propio->Pintor = pintor;
        if (opcion) *opcion = false;
        propio->Opcion = opcion;
        propio->Filtro = d.filtro;
        if (Tiene_Enlaces_Mapas(tipo)) {
            propio->Direccion = &direccion;
            propio->Pregunta_Direccion = Pregunta_URL_Mapa;
            todos = TZarvoOpenDialog::Todos_Si;
            propio->Estado_Todos = &todos;
            propio->Nombre_Comodin = &comodin;
        }
        dialogo = std::move(propio);
    } else dialogo = std::make_unique<QFileDialog>(QApplication::activeWindow());
    const QStringList filtros = Prepara_Qt(*dialogo, d, modo);

    const bool aceptado = dialogo->exec() == QDialog::Accepted && !dialogo->selectedFiles().isEmpty();
    const bool con_direccion = !aceptado && !direccion.Es_Vacia();
    const bool con_todos = !aceptado && todos == TZarvoOpenDialog::Todos_Usado;
    if (!aceptado && !con_direccion && !con_todos) return false;
    const QStringList ficheros = dialogo->selectedFiles();
    const DString elegido = con_direccion ? direccion
                            : con_todos   ? comodin
                                          : DString(ficheros.front().toUtf8().constData());
    const int indice = int(filtros.indexOf(dialogo->selectedNameFilter())) + 1;
    nombre = con_direccion ? TStringNomFitx(elegido) : Completa_Nombre(d, elegido, indice, codigo);
    Registra_Eleccion(tipo, nombre, recientes, indice);
    if (modo != Abrir_Varios || !lista) return true;
    if (con_direccion) {
        lista->Anyadir(direccion);
        return true;
    }
    if (con_todos) {
        Vector<TStringNomFitx> encontrados;
        Lista_Ficheros_Recursivo(comodin, encontrados);
        for (int i = 0; i < encontrados.Num(); i++) lista->Anyadir(encontrados[i]);
        return lista->Num() > 0;
    }
    for (const QString& f : ficheros) {
        const DString uno(f.toUtf8().constData());
        if (uno != nombre) Guarda_Carpeta_Reciente(uno);
        lista->Anyadir(uno);
    }
    return true;
}

bool Pregunta_URL_Mapa(DString& direccion)
{
    Vector<DString> opciones;
    if (ConfigGPS) {
        TConfigRecent& recientes = ConfigGPS->Recent_Url_Maps;
        for (int i = 0; i < recientes.Num_Entradas(); i++)
            if (recientes.Existe_Reciente(i)) opciones.Anyadir(recientes.Entrada(i));
        if (opciones.Num() == 0) opciones.Anyadir(DString(ConfigGPS->Default_Url_Map.c_str()));
    }
    return Pregunta_Texto(IdiomaMapas.Texto(Linea_Pregunta_URL), IdiomaGPS.Texto(Linea_Titulo), direccion, &opciones,
                          false, false, false);
}

void Instala_Exchange_Forms()
{
    std::error_code ec;
    const std::filesystem::path actual = std::filesystem::current_path(ec);
    if (!ec) Pon_Carpeta_Defecto(actual.string().c_str());
    Instala_Servicio_Intercambio(&intercambio);
}
