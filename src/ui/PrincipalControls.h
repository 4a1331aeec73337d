// Every control of the main window by its name, in its design state: what the window's
// handlers read and write, and what the desktop view mirrors.
#pragma once

#include <optional>
#include <vector>

#include "ControlPlacement.h"
#include "ControlRef.h"

namespace orvanta::ui {

// A control with its place on the window and its stop in the Tab order.
struct ControlEntry {
    ControlRef control;
    std::optional<ControlPlacement> placement;  // none for a control that is state only
    int tabStop = 0;                            // from 1 in Tab order; 0 for none
};

struct PrincipalControls {
    PrincipalControls();
    PrincipalControls(const PrincipalControls&) = delete;
    PrincipalControls& operator=(const PrincipalControls&) = delete;

    // Every control in layout order, a panel before what it holds: for views and dumps.
    const std::vector<ControlEntry>& entries() const { return entries_; }
    std::vector<Control*> all() const;
    // The controls that take the keyboard focus, in the order Tab moves it through them.
    std::vector<Control*> tabOrder() const;
    // The ten result columns, List1 first.
    ListBox* resultColumn(int column);

    // Result list area.
    Label Label4{"Label4", "Agencias:"};
    ListBox List1{"List1"};
    Label Label9{"Label9", ""};
    Label Label5{"Label5", "Marcas:"};
    ComboBox Combo1{"Combo1", false};

    // Search panel.
    Panel Picture1{"Picture1"};
    Label Label10{"Label10", "Búsquedas"};
    Label Label1{"Label1", "Texto a buscar:"};
    TextBox Text2{"Text2"};
    CommandButton Command1{"Command1", "Buscar"};
    CommandButton Command5{"Command5", "Mostrar Todos"};
    Label Label2{"Label2", "En:"};
    OptionGroup searchColumnGroup;
    OptionButton Option1{"Option1", "Nombre Agencia", searchColumnGroup};
    OptionButton Option2{"Option2", "Dirección", searchColumnGroup};
    OptionButton Option3{"Option3", "Localidad", searchColumnGroup};
    OptionButton Option4{"Option4", "Código Postal", searchColumnGroup};

    // Type filter panel.
    Panel Picture2{"Picture2"};
    Label Label11{"Label11", "Filtrado por Tipos de Agencia"};
    OptionGroup agencyTypeGroup;
    OptionButton OCualquiera{"OCualquiera", "Todos los Tipos", agencyTypeGroup};
    OptionButton OMayMin{"OMayMin", "Mayorista/Minorista", agencyTypeGroup};
    OptionButton OMin{"OMin", "Minorista", agencyTypeGroup};
    OptionButton OMay{"OMay", "Mayorista", agencyTypeGroup};
    CheckBox CBValdoria{"CBValdoria", "Con Sede Social en Com. Valdoria"};
    CheckBox CBOtras{"CBOtras", "Con Sede Social en otras CC.AA."};

    // Selected agency panel; the value labels carry placeholders until the load empties them.
    Label Label12{"Label12", "Agencia Seleccionada"};
    Label NombreAgencia{"NombreAgencia", "Nombre de la Agencia"};
    Label CI{"CI", "Código"};
    Label TipoAgencia{"TipoAgencia", "Tipo de Agencia"};
    Label TipoOficina{"TipoOficina", "Tipo de Oficina"};
    Label Direccion{"Direccion", "Dirección"};
    Label Localidad{"Localidad", "Localidad"};
    Label Label6{"Label6", "Teléfono(s):"};
    Label Telefono{"Telefono", "Teléfono"};
    Label Label7{"Label7", "Fax:"};
    Label Fax{"Fax", "Fax"};
    Label Label13{"Label13", "Web:"};
    Label Web{"Web", "Web"};
    Label Label8{"Label8", "Marcas:"};
    ComboBox Combo2{"Combo2", true};

    // Print buttons.
    CommandButton Command2{"Command2", "Imprimir Listado de Agencias"};
    CommandButton Command4{"Command4", "Imprimir Agencia Seleccionada"};

    // Hidden result columns 2 to 10.
    ListBox List2{"List2"};
    ListBox List3{"List3"};
    ListBox List4{"List4"};
    ListBox List5{"List5"};
    ListBox List6{"List6"};
    ListBox List7{"List7"};
    ListBox List8{"List8"};
    ListBox List9{"List9"};
    ListBox List10{"List10"};

  private:
    std::vector<ControlEntry> resultListArea();
    std::vector<ControlEntry> searchPanel();
    std::vector<ControlEntry> typeFilterPanel();
    std::vector<ControlEntry> selectedAgencyPanel();
    std::vector<ControlEntry> printButtonsAndHiddenColumns();

    std::vector<ControlEntry> entries_;
};

}  // namespace orvanta::ui
