/*
 * Looks up the icon theme's small image for a file's MIME type and copies its pixels into the
 * caller's vector. The theme is set up once per process, on the first call; each call then tries
 * icon names from specific to general and converts the first one found.
 */
#include "platform/shell/Iconos_fichero.h"

#include "platform/gdi/Gdi_objetos.h"

#include <QIcon>
#include <QImage>
#include <QMimeDatabase>
#include <QPixmap>
#include <QStandardPaths>

namespace shell {

bool Icono_Pequenyo_Fichero(const char* fichero, int& ancho, int& alto, std::vector<uint32_t>& argb)
{
    // Must come first: QPixmap and the icon theme work only with a GUI application object.
    gdi::Asegura_Aplicacion();
    // Without a desktop session neither the theme nor its folders are known: the
    // icon folders of the XDG data folders and the stock theme stand in.
    static const bool tema = [] {
        // Appends the missing folders only, so those Qt already knows keep their precedence.
        QStringList carpetas = QIcon::themeSearchPaths();
        for (const QString& c :
             QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory))
            if (!carpetas.contains(c)) carpetas.append(c);
        QIcon::setThemeSearchPaths(carpetas);
        if (QIcon::themeName().isEmpty()) QIcon::setThemeName(QStringLiteral("Adwaita"));
        return true;
    }();
    (void)tema;
    const QMimeType tipo = QMimeDatabase().mimeTypeForFile(QString::fromUtf8(fichero ? fichero : ""));
    // For application/pdf the first name is "application-pdf"; the generic name covers themes that
    // lack it.
    QIcon icono = QIcon::fromTheme(tipo.iconName());
    if (icono.isNull()) icono = QIcon::fromTheme(tipo.genericIconName());
    if (icono.isNull()) icono = QIcon::fromTheme(QStringLiteral("text-x-generic"));
    if (icono.isNull()) return false;
    const QImage imagen = icono.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    if (imagen.isNull()) return false;
    // The pixmap may be smaller than the 16 x 16 asked for, so callers must use these sizes.
    ancho = imagen.width();
    alto = imagen.height();
    argb.resize(size_t(ancho) * size_t(alto));
    for (int y = 0; y < alto; y++) {
        const uint32_t* fila = reinterpret_cast<const uint32_t*>(imagen.constScanLine(y));
        // Rows are packed without gaps: with ancho 16, row 2 starts at element 32.
        std::copy(fila, fila + ancho, argb.begin() + ptrdiff_t(y) * ancho);
    }
    return true;
}

} // namespace shell
