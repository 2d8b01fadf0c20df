/*
 * Places one element on the Qt clipboard in several formats at once, and reads an element or a
 * list of file names back from it. Each operation first gets the clipboard through one helper that
 * can answer null; it then does nothing or answers no. Copying returns a mask of the formats
 * written, while pasting tries the formats in turn and stops at the first that yields an element.
 * The element factory given to the constructor serves pasting alone.
 */
#include "exchange/forms/Clipboard_zarvo.h"

#include "app/view/Servicio_gps.h"
#include "data/Elemento_gps.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QUrl>

namespace {

const char* const Formatos_GPX[] = {Formato_GPX_Tracks, Formato_GPX_Rutas, Formato_GPX_Waypoints};

QByteArray Bytes(const std::string& s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

QClipboard* Portapapeles()
{
    // QApplication::clipboard() needs a QApplication; under a plain QCoreApplication, or with no
    // application object, the cast gives null and so does this function.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::clipboard() : nullptr;
}

} // namespace

TClipboardZarvo::TClipboardZarvo(TFabricaElementos fabrica) : fabrica_(std::move(fabrica)) {}

int TClipboardZarvo::Copia_Elemento(TElementoGPS& elemento, const char* parametro)
{
    QClipboard* portapapeles = Portapapeles();
    if (!portapapeles) return 0;
    auto* datos = new QMimeData;
    int bits = 0;
    if (!elemento.fichero.Es_Vacia() && elemento.fichero.Existe()) {
        datos->setUrls({QUrl::fromLocalFile(QString::fromUtf8(elemento.fichero.c_str()))});
        bits |= Portapapeles_Fichero;
    }
    DString nombre;
    elemento.Retorna_Nombre(nombre);
    if (nombre.Es_Vacia()) nombre = elemento.fichero.Nombre();
    if (!nombre.Es_Vacia()) {
        datos->setText(QString::fromUtf8(nombre.c_str()));
        bits |= Portapapeles_Texto;
    }
    bool con_datos = false;
    // con_datos is read on the next line to decide Portapapeles_Datos, so the record has to be
    // built before the mask.
    datos->setData(Formato_Propio_Portapapeles, Bytes(Registro_Propio(elemento, con_datos, parametro)));
    bits |= Portapapeles_Propio | (con_datos ? Portapapeles_Datos : 0);
    if (const char* formato = Formato_GPX_de_Tipo(elemento.Tipo())) {
        const std::string gpx = Registro_GPX(elemento);
        // An empty GPX text adds neither the format nor its bit, so the mask tells what was really
        // placed.
        if (!gpx.empty()) {
            datos->setData(formato, Bytes(gpx));
            bits |= Portapapeles_GPX;
        }
    }
    // The clipboard takes ownership of datos here, so it is not deleted; its former contents are
    // replaced as a whole.
    portapapeles->setMimeData(datos);
    return bits;
}

// Qt keeps no order of the formats: the own record goes first, then GPX, then files.
void TClipboardZarvo::Pega_Elemento(std::unique_ptr<TElementoGPS>& elemento, std::vector<TStringNomFitx>& ficheros)
{
    // Cleared first, so each return without an element leaves null.
    elemento.reset();
    QClipboard* portapapeles = Portapapeles();
    const QMimeData* datos = portapapeles ? portapapeles->mimeData() : nullptr;
    if (!datos) return;
    if (datos->hasFormat(Formato_Propio_Portapapeles)) {
        const QByteArray b = datos->data(Formato_Propio_Portapapeles);
        elemento = Lee_Registro_Propio(std::string(b.constData(), size_t(b.size())), fabrica_);
        if (elemento) return;
    }
    for (const char* formato : Formatos_GPX) {
        if (!datos->hasFormat(formato)) continue;
        const QByteArray b = datos->data(formato);
        elemento = Lee_Registro_GPX(std::string(b.constData(), size_t(b.size())), formato, fabrica_);
        if (elemento) return;
    }
    // Reached only when no record gave an element. Names are appended to ficheros, which is not
    // emptied here, and URLs of other schemes are skipped.
    for (const QUrl& url : datos->urls())
        if (url.isLocalFile()) ficheros.emplace_back(DString(url.toLocalFile().toUtf8().constData()));
}

bool TClipboardZarvo::Hay_Datos_Pegables()
{
    QClipboard* portapapeles = Portapapeles();
    const QMimeData* datos = portapapeles ? portapapeles->mimeData() : nullptr;
    if (!datos) return false;
    for (const char* formato : Formatos_GPX)
        if (datos->hasFormat(formato)) return true;
    return datos->hasFormat(Formato_Propio_Portapapeles) || datos->hasUrls() || datos->hasText() ||
           datos->hasHtml();
}

bool TClipboardZarvo::Hay_Texto()
{
    QClipboard* portapapeles = Portapapeles();
    return portapapeles && portapapeles->mimeData() && portapapeles->mimeData()->hasText();
}

void Instala_Clipboard_Zarvo()
{
    // Static, so the address handed over below stays valid after this function returns.
    static TClipboardZarvo clipboard;
    Instala_Servicio_Portapapeles(&clipboard);
}
