/*
 * Finds a control's spoken name by a front-to-back search of a small fixed table.
 */
#include "AccessibleNames.h"

#include <utility>

namespace orvanta::gui {

namespace {

// Names without the colon that the visible headings end in.
constexpr std::pair<std::string_view, const char*> accessibleNames[] = {
    {"Text2", "Texto a buscar"},
    {"List1", "Agencias"},
    {"Combo1", "Marcas"},
    {"Combo2", "Marcas de la agencia"},
    {"NombreAgencia", "Nombre de la agencia"},
    {"CI", "Código"},
    {"TipoAgencia", "Tipo de agencia"},
    {"TipoOficina", "Oficina"},
    {"Direccion", "Dirección"},
    {"Localidad", "Localidad"},
    {"Telefono", "Teléfonos"},
    {"Fax", "Fax"},
    {"Web", "Web"},
};

}  // namespace

QString accessibleNameOf(std::string_view control) {
    for (const auto& [name, accessibleName] : accessibleNames) {
        // Compares the whole name, case included: "List10" does not match the "List1" row and gets
        // an empty text.
        if (name == control) {
            // The table holds UTF-8, where the "ó" of "Código" takes two bytes.
            return QString::fromUtf8(accessibleName);
        }
    }
    return {};
}

}  // namespace orvanta::gui
