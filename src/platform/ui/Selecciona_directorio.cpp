#include "platform/ui/Selecciona_directorio.h"

#include <QFileDialog>
#include <QUrl>

namespace ui {

namespace {

std::function<bool(QFileDialog&)>& Respuesta()
{
    static std::function<bool(QFileDialog&)> r;
    return r;
}

} // namespace

void Pon_Respuesta_Directorio(std::function<bool(QFileDialog&)> respuesta)
{
    Respuesta() = std::move(respuesta);
}

void Prepara_Dialogo_Directorio(QFileDialog& dialogo, const char* titulo, const std::string& carpeta,
                                const std::string& raiz, TCallbackDirectorio callback, void* valor)
{
    dialogo.setWindowTitle(QString::fromUtf8(titulo ? titulo : ""));
    dialogo.setFileMode(QFileDialog::Directory);
    // The program's own dialog: the selection is reported as the user moves.
    dialogo.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (!raiz.empty())
        dialogo.setSidebarUrls({QUrl::fromLocalFile(QString::fromStdString(raiz))});
    const std::string& inicio = carpeta.empty() ? raiz : carpeta;
    if (!inicio.empty())
        dialogo.setDirectory(QString::fromStdString(inicio));
    if (callback)
        QObject::connect(&dialogo, &QFileDialog::currentChanged, &dialogo,
                         [callback, valor](const QString& ruta) { callback(valor, ruta.left(1000).toStdString()); });
}

bool Selecciona_Directorio(QWidget* owner, const char* titulo, std::string& carpeta, const std::string& raiz,
                           TCallbackDirectorio callback, void* valor)
{
    QFileDialog dialogo(owner);
    Prepara_Dialogo_Directorio(dialogo, titulo, carpeta, raiz, std::move(callback), valor);
    const bool ok = Respuesta() ? Respuesta()(dialogo) : dialogo.exec() == QDialog::Accepted;
    if (!ok || dialogo.selectedFiles().isEmpty())
        return false;
    carpeta = dialogo.selectedFiles().first().toStdString();
    return true;
}

} // namespace ui
