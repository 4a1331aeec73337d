#include "ResourceShortage.h"

#include "data/text/Utf8.h"

namespace orvanta {

std::string noSystemResourcesMessage(std::string_view fileName) {
    // A file name comes from outside: shown well-formed and of a sensible length.
    return "No hay recursos del sistema suficientes para leer el archivo «" +
           displayableExcerpt(fileName, 120) + "».";
}

}  // namespace orvanta
