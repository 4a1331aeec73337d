#include "PrincipalControls.h"

namespace orvanta::ui {

PrincipalControls::PrincipalControls() {
    for (int column = 2; column <= 10; ++column) {
        resultColumn(column)->setVisible(false);
    }
    Command2.setEnabled(false);
    Command4.setEnabled(false);
}

std::vector<Control*> PrincipalControls::all() {
    return {&Label4,      &List1,         &Label9,   &Label5,      &Combo1,      &Picture1,
            &Label10,     &Label1,        &Text2,    &Command1,    &Command5,    &Label2,
            &Option1,     &Option2,       &Option3,  &Option4,     &Picture2,    &Label11,
            &OCualquiera, &OMayMin,       &OMin,     &OMay,        &CBValdoria,  &CBOtras,
            &Label12,     &NombreAgencia, &CI,       &TipoAgencia, &TipoOficina, &Direccion,
            &Localidad,   &Label6,        &Telefono, &Label7,      &Fax,         &Label13,
            &Web,         &Label8,        &Combo2,   &Command2,    &Command4,    &List2,
            &List3,       &List4,         &List5,    &List6,       &List7,       &List8,
            &List9,       &List10};
}

ListBox* PrincipalControls::resultColumn(int column) {
    ListBox* columns[] = {&List1, &List2, &List3, &List4, &List5,
                          &List6, &List7, &List8, &List9, &List10};
    return column >= 1 && column <= 10 ? columns[column - 1] : nullptr;
}

}  // namespace orvanta::ui
