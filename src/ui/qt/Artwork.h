// The pictures and texts compiled into the program, by resource path.
#pragma once

#include <QString>

namespace orvanta::gui::artwork {

inline const QString background = QStringLiteral(":/orvanta/fondo.png");
inline const QString searchPanel = QStringLiteral(":/orvanta/panel_busquedas.png");
inline const QString typePanel = QStringLiteral(":/orvanta/panel_tipos.png");
inline const QString credits = QStringLiteral(":/orvanta/presentacion.png");
inline const QString helpBackground = QStringLiteral(":/orvanta/fondo_ayuda.png");
inline const QString icon = QStringLiteral(":/orvanta/orvanta.png");
inline const QString helpText = QStringLiteral(":/orvanta/ayuda.txt");

}  // namespace orvanta::gui::artwork
