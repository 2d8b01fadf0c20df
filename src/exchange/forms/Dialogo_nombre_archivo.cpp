/*
 * Sets up a file dialog for one request and turns its outcome into a chosen name. Prepara has to
 * succeed first, because it fills the request data, makes the dialog and keeps the filter texts
 * that Lee_Resultado later searches. The own dialog also gets pointers to fields of this object,
 * through which it reports a link address or an "open all" wildcard. Lee_Resultado then picks
 * among three sources: the accepted files, the address or the wildcard.
 */
#include "exchange/forms/Dialogo_nombre_archivo.h"

#include "app/mainwindow/Unit_form_inputdialog.h"
#include "app/settings/Config.h"
#include "base/Ficheros_sistema.h"
#include "exchange/forms/Intercambio_forms.h"
#include "exchange/forms/Unit_zarvo_open_dialog.h"

#include <QApplication>

namespace {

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
    // indice counts from 1, so entry 2 selects filtros[1]; an index outside the list leaves the
    // dialog's own selection.
    if (d.indice >= 1 && d.indice <= filtros.size()) dialogo.selectNameFilter(filtros[d.indice - 1]);
    dialogo.setDirectory(QString::fromUtf8(d.carpeta.c_str()));
    dialogo.selectFile(QString::fromUtf8(d.nombre.c_str()));
    return filtros;
}

} // namespace

bool TDialogoNombreArchivo::Prepara(int tipo, int modo, const TStringNomFitx& nombre, const char* titulo,
                                    const char* carpeta, const int* codigo, TPintorMiniatura* pintor, bool* opcion,
                                    QWidget* padre)
{
    if (!padre) padre = QApplication::activeWindow();
    if (!Prepara_Dialogo(tipo, modo, nombre, titulo, carpeta, codigo, d_)) return false;
    tipo_ = tipo;
    modo_ = modo;
    // Saving never shows a preview, and neither does opening when Preview_Open is off; without a
    // configuration the painter stays. This comes before Usa_Dialogo_Propio, which takes the
    // painter into account.
    if (d_.guardar || (ConfigGPS && !ConfigGPS->Preview_Open)) pintor = nullptr;
    if (!d_.guardar && Usa_Dialogo_Propio(tipo, pintor)) {
        auto propio = std::make_unique<TZarvoOpenDialog>(padre);
        recientes_ = Lista_Reciente_Dialogo(tipo);
        propio->Lista_Recientes = recientes_;
        propio->Pintor = pintor;
        if (opcion) *opcion = false;
        propio->Opcion = opcion;
        propio->Filtro = d_.filtro;
        if (Tiene_Enlaces_Mapas(tipo)) {
            // The dialog writes into fields of this object, so the object must stay in place while
            // the dialog runs.
            propio->Direccion = &direccion_;
            propio->Pregunta_Direccion = Pregunta_URL_Mapa;
            todos_ = TZarvoOpenDialog::Todos_Si;
            propio->Estado_Todos = &todos_;
            propio->Nombre_Comodin = &comodin_;
        }
        // The typed pointer is taken before the move, which empties propio.
        propio_ = propio.get();
        duenyo_ = std::move(propio);
    } else duenyo_ = std::make_unique<QFileDialog>(padre);
    dialogo_ = duenyo_.get();
    filtros_ = Prepara_Qt(*dialogo_, d_, modo);
    return true;
}

bool TDialogoNombreArchivo::Lee_Resultado(bool aceptado, TStringNomFitx& nombre, Vector<DString>* lista, int* codigo)
{
    const QStringList ficheros = dialogo_->selectedFiles();
    aceptado = aceptado && !ficheros.isEmpty();
    const bool con_direccion = !aceptado && !direccion_.Es_Vacia();
    // An address or a wildcard counts only when no file was accepted, and the address wins over
    // the wildcard.
    const bool con_todos = !aceptado && todos_ == TZarvoOpenDialog::Todos_Usado;
    if (!aceptado && !con_direccion && !con_todos) return false;
    const DString elegido = con_direccion ? direccion_
                            : con_todos   ? comodin_
                                          : DString(ficheros.front().toUtf8().constData());
    // indexOf gives -1 for a filter that is not in the list, so indice is then 0; the second
    // filter gives 2.
    const int indice = int(filtros_.indexOf(dialogo_->selectedNameFilter())) + 1;
    nombre = con_direccion ? TStringNomFitx(elegido) : Completa_Nombre(d_, elegido, indice, codigo);
    Registra_Eleccion(tipo_, nombre, recientes_, indice);
    if (modo_ != Abrir_Varios || !lista) return true;
    if (con_direccion) {
        lista->Anyadir(direccion_);
        return true;
    }
    if (con_todos) {
        Vector<TStringNomFitx> encontrados;
        Lista_Ficheros_Recursivo(comodin_, encontrados);
        for (int i = 0; i < encontrados.Num(); i++) lista->Anyadir(encontrados[i]);
        // A wildcard that finds no file leaves an empty list empty and answers false, although
        // nombre is already set.
        return lista->Num() > 0;
    }
    for (const QString& f : ficheros) {
        const DString uno(f.toUtf8().constData());
        // The file equal to nombre has already gone through Registra_Eleccion, so the folder is
        // stored here for the others.
        if (uno != nombre) Guarda_Carpeta_Reciente(uno);
        lista->Anyadir(uno);
    }
    return true;
}
