/*
 * Sets up and runs Qt's file dialog to choose a folder, or files or a folder. Each chooser builds
 * its dialog, lets the user or an installed answer function finish it, and writes the caller's
 * variables only once there is a choice. The answer function is a single one for the whole process
 * and takes the place of exec() in both choosers while it is set.
 */
#include "platform/ui/Selecciona_directorio.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QPushButton>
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
    // The caller's folder wins over the root; with both empty the dialog keeps Qt's default place.
    const std::string& inicio = carpeta.empty() ? raiz : carpeta;
    if (!inicio.empty())
        dialogo.setDirectory(QString::fromStdString(inicio));
    // The callback is copied into the connection, but valor is passed on as it is, so what it
    // points to must outlive the dialog. Paths longer than 1000 characters arrive cut.
    if (callback)
        QObject::connect(&dialogo, &QFileDialog::currentChanged, &dialogo,
                         [callback, valor](const QString& ruta) { callback(valor, ruta.left(1000).toStdString()); });
}

namespace {

// The result with which the folder button ends the dialog.
constexpr int Resultado_Carpeta = 2;

// The folder picked in the list, else the folder shown.
QString Carpeta_Elegida(const QFileDialog& dialogo)
{
    const QStringList elegidos = dialogo.selectedFiles();
    // A single selected entry counts only if it is a folder; a file or several entries mean the
    // folder on display.
    if (elegidos.size() == 1 && QFileInfo(elegidos.first()).isDir()) return elegidos.first();
    return dialogo.directory().absolutePath();
}

} // namespace

bool Selecciona_Ficheros_O_Carpeta(QWidget* owner, const char* titulo, const char* filtro,
                                   const char* boton_carpeta, std::string& carpeta,
                                   std::vector<std::string>& ficheros)
{
    QFileDialog dialogo(owner);
    dialogo.setWindowTitle(QString::fromUtf8(titulo ? titulo : ""));
    dialogo.setFileMode(QFileDialog::ExistingFiles);
    // This must come before the button is placed: Qt's own dialog has the button box and layout
    // searched below, which a native dialog does not offer.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setNameFilter(QString::fromUtf8(filtro ? filtro : ""));
    if (!carpeta.empty()) dialogo.setDirectory(QString::fromStdString(carpeta));
    auto* boton = new QPushButton(QString::fromUtf8(boton_carpeta ? boton_carpeta : ""), &dialogo);
    boton->setObjectName("BotonCarpeta");
    // Beside the dialog's own buttons, so that it reads as the other way to answer.
    if (auto* botones = dialogo.findChild<QDialogButtonBox*>())
        botones->addButton(boton, QDialogButtonBox::ActionRole);
    else if (auto* rejilla = qobject_cast<QGridLayout*>(dialogo.layout()))
        rejilla->addWidget(boton, rejilla->rowCount(), 0, 1, -1, Qt::AlignRight);
    QString elegida;
    QObject::connect(boton, &QPushButton::clicked, &dialogo, [&] {
        // The choice is read while the dialog still shows it, before done() closes it.
        elegida = Carpeta_Elegida(dialogo);
        // QFileDialog makes done() protected, while it is public in QDialog, hence the cast; the
        // call is virtual and still runs QFileDialog's version.
        static_cast<QDialog&>(dialogo).done(Resultado_Carpeta);
    });
    const bool aceptado = Respuesta() ? Respuesta()(dialogo) : dialogo.exec() != QDialog::Rejected;
    // The folder button is recognised by the dialog's result and not by aceptado, so a click made
    // by an answer function counts whatever that function returns. The value 2 differs from Qt's
    // Rejected (0) and Accepted (1).
    if (dialogo.result() == Resultado_Carpeta) {
        carpeta = elegida.toStdString();
        ficheros.clear();
        return true;
    }
    if (!aceptado || dialogo.selectedFiles().isEmpty()) return false;
    ficheros.clear();
    for (const QString& f : dialogo.selectedFiles()) ficheros.push_back(f.toStdString());
    // With files chosen, carpeta becomes the folder shown, so a later call with the same variable
    // starts there.
    carpeta = dialogo.directory().absolutePath().toStdString();
    return true;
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
