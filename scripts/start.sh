#!/usr/bin/env bash
# Installs what is missing, builds, and starts qznomina on the embedded default
# (SQLite files in the data folder). The working folder holds Sistemas.ini.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/setup.sh" qznomina

WORK="${QZNOMINA_HOME:-$HOME/qznomina}"
# The data folder, its databases and Sistemas.ini (which holds the first password)
# are the owner's alone.
umask 077
mkdir -p "$WORK/datos"
chmod 700 "$WORK" "$WORK/datos"
if [ ! -f "$WORK/Sistemas.ini" ]; then
  cat > "$WORK/Sistemas.ini" <<INI
[Sistemas]
RutaDatos=$WORK/datos
TipoNomina=1

[Instalacion]
UsuarioInicial=ADMIN
ClaveInicial=ADMIN
INI
  echo "Carpeta de trabajo creada: $WORK (usuario inicial ADMIN, clave ADMIN)"
fi
cd "$WORK"
exec "$ROOT/build/src/app/qznomina"
