#!/usr/bin/env bash
# Installs what is missing, builds, and starts qznomina on the embedded default
# (SQLite files in the data folder). The working folder holds Sistemas.ini.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/setup.sh"

WORK="${QZNOMINA_HOME:-$HOME/qznomina}"
mkdir -p "$WORK/datos"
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
