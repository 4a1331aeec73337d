#!/usr/bin/env bash
# Screenshots to look at after a change to the windows: at scale 1 and 2, the splash, the
# main window with an agency whose name, address, telephone and web address are longer than
# their labels, and the Help window.
#
#   xvfb-review-shots.sh BUILD_DIR OUT_DIR
#
# BUILD_DIR holds a build with the program and orvanta-mkmdb. Writes into OUT_DIR
# splash-N.png, main-N.png and help-N.png for N = 1 and 2.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR OUT_DIR" >&2
    exit 2
fi
build=$(realpath "$1")
out=$(realpath -m "$2")
here=$(dirname "$(realpath "$0")")
mkdir -p "$out"
directory=$(mktemp -d)
trap 'rm -rf "$directory"' EXIT

cat >"$directory/Agencias.csv" <<'CSV'
DSAGENCIA:text(255),CDSIGLA:text(10),CDAGENCIA:long,CDSUCUR:long,FECHA_ALTA:date,TPAGENCIA:text(2),DSTPAGENCI:text(50),CAL1:text(255),CDPOSTAL:text(10),DSMUNI:text(100),TELEFONO:text(100),FAX:text(50),PAGINA_WEB:text(255),IT_AGENCIA:text(2),IT_REGVOL:text(1)
"Mérida del Guadiana, Sociedad Cooperativa de Viajes y Turismo Internacional de la Comunidad de Valdoria",RUDAX,1007,0,2020-01-15 00:00:00,MI,Minorista,"Avenida de José Fernández López, 12, Edificio Los Arcos, planta baja, local 4",06800,Mérida,924311018 / 673 187 655,924 311 019,www.meridadelguadiana-viajes-y-turismo.example,NO,S
Viajes Sol,RUDAX,1001,0,2019-03-01 00:00:00,MI,Minorista,"Calle Mayor, 1",06001,Badajoz,924 111 111,924 111 112,www.viajessol.example,NO,S
GARCIA TOURS,MAD,2002,0,2018-05-20 00:00:00,MA,Mayorista,"Gran Vía, 20",28013,Madrid,91 333 33 33,,,NO,S
CSV
cat >"$directory/MARCAS.csv" <<'CSV'
DSMARCA:text(100),CDSIGLA:text(10),CDAGENCIA:long
Sol Express,RUDAX,1007
Iberia Tours,RUDAX,1007
Nieve,RUDAX,1001
CSV
"$build/bin/orvanta-mkmdb" "$directory/Agencias.mdb" "$directory/Agencias.csv" \
    "$directory/MARCAS.csv"

for scale in 1 2; do
    # A name search that lists the long agency first, which is then selected.
    "$here/xvfb-screenshot.sh" --scale "$scale" --splash "$out/splash-$scale.png" \
        --help-window "$out/help-$scale.png" "$build/bin/orvanta" "$directory" \
        "$out/main-$scale.png" Sociedad
done
